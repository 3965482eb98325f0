// The map view frame: an MDI child holding the canvas, the scroll bars, the corner box and the
// coordinate and message labels; it snaps to whole cells, scrolls, zooms and keeps its place.
#include <algorithm>

#include "display/back_buffer.h"
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/map_view_steps.h"
#include "display/map_view_windows.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/win_controls.h"
#include "platform/win_mdi.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "rules/net_mode.h"
#include "rules/map_redraw.h"
#include "rules/message_line.h"
#include "rules/party_sound.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/private_messages.h"
#include "shell/status_label.h"
#include "shell/tool_window.h"
#include "shell/window_points.h"

namespace {
constexpr int kCoordinateChars = 12;
constexpr int kMessageChars = 24;
constexpr int kMessageFontHeight = 14;
constexpr int kActionPhase = 5;
constexpr int kCancelCommand = 20051;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The handles are valid only while the frame exists, but the title and the message text stay here
// between frames, so they can be set before a frame is made.
MapViewWindows gWindows;
// The label's own window procedure, saved when CreateChildren replaces it; MessageLabelProc needs
// it for everything except painting.
WNDPROC gLabelProc = nullptr;

int AverageCharWidth(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    TEXTMETRICA metrics{};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(hwnd, dc);
    // The layout multiplies by this width, so a failed measurement gives 8 rather than collapsing
    // both labels to nothing.
    return metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 8;
}

// The message line: only its own text at (2, 1) in the gothic face and its colour.
LRESULT MessageLabelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg != WM_PAINT) return CallWindowProc(gLabelProc, hwnd, msg, wparam, lparam);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    DrawTextAt(dc, 2, 1, gWindows.messageText.c_str(), kMessageFontHeight, 1, GetNationColor(gWindows.messageColour));
    EndPaint(hwnd, &ps);
    return 0;
}

// Children start with no size; LayoutChildren gives them their places once the frame receives a
// size.
HWND MakeChild(const char* cls, DWORD style, HWND parent) {
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
}

void CreateChildren(HWND frame) {
    MapViewWindows& w = gWindows;
    w.canvas = MakeChild(kViewMapClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, frame);
    w.vbar = MakeChild("SCROLLBAR", SBS_VERT | SBS_RIGHTALIGN, frame);
    w.hbar = MakeChild("SCROLLBAR", SBS_HORZ | SBS_BOTTOMALIGN, frame);
    w.coordinates = MakeChild(kStatusBarClass, WS_CLIPSIBLINGS | WS_BORDER, frame);
    w.message = MakeChild(kStatusBarClass, WS_CLIPSIBLINGS | WS_BORDER, frame);
    w.corner = MakeChild("STATIC", SS_WHITERECT, frame);
    if (w.message != nullptr)
        gLabelProc = reinterpret_cast<WNDPROC>(SetWindowLong(w.message, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLabelProc)));
    SetWindowText(w.coordinates, "X:-- Y:--");
    // A provisional range: LayoutChildren replaces it with the largest origin the geometry allows.
    for (HWND bar : {w.vbar, w.hbar}) {
        SetScrollRange(bar, SB_CTL, 0, kMapGrid, FALSE);
        SetScrollPos(bar, SB_CTL, 0, FALSE);
    }
}

void LayoutChildren(int width, int height) {
    MapViewWindows& w = gWindows;
    const int v = GetSystemMetrics(SM_CXVSCROLL);
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    const int c = AverageCharWidth(w.frame);
    int messageWidth = kMessageChars * c;
    // Below 60 characters the message label gives way first, so the horizontal bar keeps 24
    // characters less the corner. With 8-pixel characters and a width of 400 the message gets 400
    // - 288 = 112 pixels instead of 192. Below 36 characters it is gone and the bar itself
    // shrinks.
    if (width < 60 * c) messageWidth = std::max(0, width - 36 * c);
    const int left = kCoordinateChars * c;
    MoveWindow(w.canvas, 0, 0, width - v, height - h, TRUE);
    MoveWindow(w.vbar, width - v, 0, v, height - h, TRUE);
    MoveWindow(w.hbar, left + messageWidth, height - h, std::max(0, width - left - messageWidth - v), h, TRUE);
    MoveWindow(w.coordinates, 0, height - h, left, h, TRUE);
    MoveWindow(w.message, left, height - h, messageWidth, h, TRUE);
    MoveWindow(w.corner, width - v, height - h, v, h, TRUE);
    // The ranges have to be right before a caller sets the positions, because a scroll bar limits
    // its position to its range.
    const ViewGeometry& g = GetViewGeometry();
    SetScrollRange(w.hbar, SB_CTL, 0, g.maxOriginColumn, FALSE);
    SetScrollRange(w.vbar, SB_CTL, 0, g.maxOriginRow, FALSE);
}

// Snaps the frame to whole cells for a client area of width x height.
void SnapFrame(HWND frame, int width, int height) {
    MapViewWindows& w = gWindows;
    const int v = GetSystemMetrics(SM_CXVSCROLL);
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    const int frameWidths = 2 * GetSystemMetrics(SM_CXFRAME);
    const int frameHeights = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    // The frame stays inside the MDI client whatever size it was given (a restored point, the
    // default size): its scroll bars and labels remain on screen.
    RECT client{};
    if (HWND mdi = GetParent(frame)) GetClientRect(mdi, &client);
    // (Less the half cell and the corner band the snap may add.)
    const int s = GetViewCellSize();
    // SnapCanvas rounds down to pairs of cells and then adds half a cell, so that half is held
    // back here. With a client 800 wide, frame edges of 8 in total and 32-pixel cells, the width
    // becomes 792 - 16 = 776, and the snapped frame can at most reach 800 again.
    if (client.right > 0 && width > client.right - frameWidths) width = client.right - frameWidths - s / 2;
    if (client.bottom > 0 && height > client.bottom - frameHeights) height = client.bottom - frameHeights - s / 4;
    const CanvasSnap snap = SnapCanvas(width - v, height - h, s);
    SetVisibleCells(snap.columns, snap.rows);
    // MoveWindow below sends WM_SIZE straight back into OnSize. The flag makes that nested call
    // only lay out the children; without it the snap would call itself again.
    if (!w.sizing) {
        w.sizing = 1;
        RECT place{};
        GetWindowRect(frame, &place);
        // GetWindowRect answers in screen coordinates, but a child window is moved in those of its
        // parent.
        POINT topLeft{place.left, place.top};
        ScreenToClient(GetParent(frame), &topLeft);
        // The platform's frames have fixed sizes, so the client area is exactly the snapped one.
        const int frameWidth = snap.usableWidth + v + frameWidths;
        const int frameHeight = snap.usableHeight + h + frameHeights;
        if (frameWidth != place.right - place.left || frameHeight != place.bottom - place.top)
            MoveWindow(frame, topLeft.x, topLeft.y, frameWidth, frameHeight, TRUE);
        w.sizing = 0;
    }
    // Needed even after the nested layout, since a frame that already had the snapped size was not
    // moved and got no WM_SIZE.
    LayoutChildren(snap.usableWidth + v, snap.usableHeight + h);
    const ViewGeometry& g = GetViewGeometry();
    SetScrollPos(w.hbar, SB_CTL, g.originColumn, TRUE);
    SetScrollPos(w.vbar, SB_CTL, g.originRow, TRUE);
}

// Only an ordinary resize from outside snaps the frame and tells the HQ map. Minimising leaves the
// geometry alone and sets a flag, so that the next size of another kind switches the search
// buttons back on.
void OnSize(HWND frame, WPARAM kind, LPARAM lparam) {
    MapViewWindows& w = gWindows;
    if (kind == SIZE_MINIMIZED) {
        EnableSearchButtons(0);
        w.minimised = 1;
        return;
    }
    if (w.minimised) EnableSearchButtons(1);
    w.minimised = 0;
    if (kind == SIZE_MAXIMIZED || w.sizing) {
        if (w.sizing) LayoutChildren(LOWORD(lparam), HIWORD(lparam));
        return;
    }
    SnapFrame(frame, LOWORD(lparam), HIWORD(lparam));
    NotifyViewMoved();
}

// Windows can send this message before WM_CREATE, when gWindows.frame is still null, so the client
// comes from the MDI window itself. Without one the client size is 0 x 0, and FrameTrackLimits
// then answers the minimum for both limits.
void OnGetMinMaxInfo(MINMAXINFO* info) {
    RECT client{};
    if (HWND mdi = GetMdiClientWindow()) GetClientRect(mdi, &client);
    const ViewGeometry& g = GetViewGeometry();
    const TrackLimits limits =
        FrameTrackLimits(g.cellSize, g.mapPixelWidth, g.mapPixelHeight, client.right, client.bottom);
    info->ptMinTrackSize = POINT{limits.minimum.cx, limits.minimum.cy};
    info->ptMaxTrackSize = POINT{limits.maximum.cx, limits.maximum.cy};
}

// A maximise only moves the frame to the client's top-left with the client's width.
void OnMaximise(HWND frame) {
    // The frame is never put into the maximised state: it is restored if iconic and then given the
    // client's size. Its WM_SIZE therefore takes the ordinary path through SnapFrame, which trims
    // it to whole cells.
    if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
    RECT client{};
    GetClientRect(GetMdiClientWindow(), &client);
    MoveWindow(frame, 0, 0, client.right, client.bottom, TRUE);
}

// The arrow keys are posted as scroll messages, so keyboard and scroll bars share ScrollViewAxis
// and its limits. Releasing a key posts SB_ENDSCROLL, which has a step of 0 and moves nothing.
void OnKey(HWND frame, UINT msg, WPARAM key) {
    const WORD down = msg == WM_KEYDOWN;
    switch (key) {
    case VK_LEFT: PostMessage(frame, WM_HSCROLL, down ? SB_LINEUP : SB_ENDSCROLL, 0); break;
    case VK_RIGHT: PostMessage(frame, WM_HSCROLL, down ? SB_LINEDOWN : SB_ENDSCROLL, 0); break;
    case VK_UP: PostMessage(frame, WM_VSCROLL, down ? SB_LINEUP : SB_ENDSCROLL, 0); break;
    case VK_DOWN: PostMessage(frame, WM_VSCROLL, down ? SB_LINEDOWN : SB_ENDSCROLL, 0); break;
    default: break;
    }
}

void OnDestroy(HWND frame) {
    PlayPartySound(0, 0); // stops it and forgets its weapon
    CloseGameWindows();
    // The place has to be stored while the window still exists. An iconic frame records just its
    // state, which CreateViewFrame reads to start the next one minimised.
    if (IsIconic(frame)) SetWindowPointState(WIN_VIEW, WINSTATE_ICONIC);
    else SaveWindowPoint(WIN_VIEW);
    // Leaving is done once here (the canvas goes with the frame), and only in a network game.
    if (!IsSingleGame() && GetGameFlowParts().leaveNetGame) GetGameFlowParts().leaveNetGame();
    // Cleared handles are what the title, scroll and message functions test for, so later calls
    // store their values and leave the dead windows alone.
    gWindows.frame = nullptr;
    gWindows.vbar = gWindows.hbar = gWindows.coordinates = gWindows.message = gWindows.corner = nullptr;
}
} // namespace

MapViewWindows& ViewWindows() { return gWindows; }
HWND GetViewFrame() { return gWindows.frame; }
HWND GetViewCanvas() { return gWindows.canvas; }

void SetViewFrameTitle(const char* title) {
    gWindows.title = title != nullptr ? title : "";
    if (gWindows.frame != nullptr) SetWindowText(gWindows.frame, gWindows.title.c_str()); // an open frame at once
}

void NotifyViewMoved() {
    if (IsChildWindow(WIN_HQ)) SendChildMessage(WIN_HQ, TKWM_VIEW_MOVED, 0, 0);
}

void ScrollViewAxis(HWND, int vertical, int code, int thumb) {
    MapViewWindows& w = gWindows;
    HWND bar = vertical ? w.vbar : w.hbar;
    // Scrolling is refused while an animation runs, so the origin does not shift under it.
    if (bar == nullptr || w.animating) return;
    int min = 0;
    int max = 0;
    GetScrollRange(bar, SB_CTL, &min, &max);
    const int position = GetScrollPos(bar, SB_CTL);
    const int next = ScrollStepPosition(code, thumb, position, min, max);
    if (next == position) return;
    SetScrollPos(bar, SB_CTL, next, TRUE);
    // Read back from the bar, so that the origin agrees with what the bar really holds. The other
    // axis keeps its stored origin.
    const int stored = GetScrollPos(bar, SB_CTL);
    const ViewGeometry& g = GetViewGeometry();
    if (vertical) SetViewOrigin(g.originColumn, stored);
    else SetViewOrigin(stored, g.originRow);
    NotifyViewMoved();
}

void SetViewOrigin(int column, int row) {
    // The origin is stored before the composing, which receives no position of its own. Without a
    // back buffer the call ends after the scroll bars, and nothing is drawn.
    StoreViewOrigin(column, row);
    MapViewWindows& w = gWindows;
    if (w.hbar != nullptr) SetScrollPos(w.hbar, SB_CTL, column, TRUE);
    if (w.vbar != nullptr) SetScrollPos(w.vbar, SB_CTL, row, TRUE);
    if (GetBackBufferBits() != nullptr) {
        ComposeBackBuffer();
        RedrawViewMap();
    }
}

void SetViewGeometry(int cellSize) {
    const MapHeader* header = GetMapHeader();
    // Without a map header the geometry is set up for a map of size 0.
    InitViewGeometry(header != nullptr ? header->mapSize : 0, cellSize);
}

void SetViewZoom(int flag) {
    const ViewGeometry& old = GetViewGeometry();
    // `old` refers to the live geometry, which InitViewGeometry is about to rewrite, so origin and
    // extent are copied out first.
    const int column = old.originColumn;
    const int row = old.originRow;
    const int extentWidth = old.extentWidth;
    const int extentHeight = old.extentHeight;
    InitViewGeometry(old.mapSize, flag ? 32 : 16);
    StoreViewOrigin(column, row);
    RebuildMapImage(GetCellTable());
    const ViewGeometry& g = GetViewGeometry();
    // The visible extent keeps its pixel size across the zoom but may not exceed the map, which is
    // smaller at 16-pixel cells: 1200 pixels on a map 1032 wide become 1032.
    SetCanvasExtent(std::min(extentWidth, g.mapPixelWidth), std::min(extentHeight, g.mapPixelHeight));
    ShowZoomButton(flag);
    MapViewWindows& w = gWindows;
    if (w.frame != nullptr) {
        const int v = GetSystemMetrics(SM_CXVSCROLL);
        const int h = GetSystemMetrics(SM_CYHSCROLL);
        const int fw = 2 * GetSystemMetrics(SM_CXFRAME);
        const int fh = 2 * GetSystemMetrics(SM_CYFRAME);
        int width = g.extentWidth + fw + v;
        int height = GetSystemMetrics(SM_CYCAPTION) + g.extentHeight + fh + h;
        RECT client{};
        GetClientRect(GetMdiClientWindow(), &client);
        // If either side does not fit, both are taken from the client area. The size is only a
        // proposal: the WM_SIZE it causes lets SnapFrame trim it to whole cells.
        if (width >= client.right || height >= client.bottom) {
            width = client.right - v - fw;
            height = client.bottom - h - fh;
        }
        SetWindowPos(w.frame, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Taken after the resize, which may have stored a new count of visible cells. The old origin
    // can lie too far on for the new zoom: column 50 with a largest origin of 40 becomes 40.
    const ViewGeometry& now = GetViewGeometry();
    SetViewOrigin(std::min(now.originColumn, now.maxOriginColumn), std::min(now.originRow, now.maxOriginRow));
    NotifyViewMoved();
}

void ToggleViewZoom() { SetViewZoom(GetViewZoom() ? 0 : 1); }

void CancelCommandSteps() {
    const MapHeader* header = GetMapHeader();
    if (IsComputerActing() || header == nullptr || header->phase != kActionPhase) return;
    for (int i = 0; i < 3; ++i) SendChildMessage(WIN_COMMAND, WM_COMMAND, kCancelCommand, 0);
}

// The text arrives as UTF-8 and is kept as CP932, the form MessageLabelProc draws; null becomes a
// single space. It is stored even when there is no label, and UpdateWindow paints at once instead
// of waiting for the message loop.
void SetMessageLine(const char* text, int colour) {
    MapViewWindows& w = gWindows;
    w.messageText = text != nullptr ? Utf8ToCp932(text) : std::string(" ");
    w.messageColour = colour;
    if (w.message != nullptr) {
        InvalidateRect(w.message, nullptr, TRUE);
        UpdateWindow(w.message);
    }
}
const char* GetMessageLineText() { return gWindows.messageText.c_str(); }
int GetMessageLineColour() { return gWindows.messageColour; }

HWND CreateViewFrame(HWND mdiClient) {
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (GetWindowPointState(WIN_VIEW) == WINSTATE_ICONIC) style |= WS_MINIMIZE;
    // A default size of its own, which the stored size replaces.
    HWND frame = CreateMDIWindow(kViewFrameClass, gWindows.title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                 kDefaultWidth, kDefaultHeight, mdiClient, nullptr, 0);
    // WM_CREATE has already run inside CreateMDIWindow, so the children exist and the stored place
    // is restored by now. A minimised frame is shown without being activated.
    if (frame != nullptr) ShowWindow(frame, (style & WS_MINIMIZE) ? SW_SHOWMINNOACTIVE : SW_SHOW);
    return frame;
}

LRESULT ViewFrameWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        // Stored first, because LayoutChildren measures characters on this handle.
        // RestoreWindowPoint comes last, so that a resize it causes finds the children in place.
        gWindows.frame = hwnd;
        PlayPartySound(0, 0);
        RebuildMapImage(GetCellTable());
        CreateChildren(hwnd);
        RestoreWindowPoint(hwnd, WIN_VIEW);
        return 0;
    // Destroy and size messages go on to DefMDIChildProc after their own handling; the MDI default
    // relies on WM_SIZE to keep its child windows in order.
    case WM_DESTROY: OnDestroy(hwnd); break;
    case WM_SIZE: OnSize(hwnd, wparam, lparam); break;
    // Closing the frame means closing the game, so the request goes to the main frame and the
    // default handling, which would destroy the window, is skipped.
    case WM_CLOSE: SendMessage(GetMainFrame(), WM_COMMAND, IDM_CLOSE_GAME, 0); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lparam)); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: OnKey(hwnd, msg, wparam); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The thumb position is the signed high word; scroll codes that carry none ignore it.
        ScrollViewAxis(hwnd, msg == WM_VSCROLL, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the system command itself, so they are masked off
        // before comparing.
        if ((wparam & 0xFFF0) == SC_MAXIMIZE) {
            OnMaximise(hwnd);
            return 0;
        }
        break;
    case TKWM_SET_ORIGIN: SetViewOrigin(LOWORD(lparam), HIWORD(lparam)); return 0;
    default: break;
    }
    return DefMDIChildProc(hwnd, msg, wparam, lparam);
}
