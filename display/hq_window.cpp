/*
 * Shows the overview picture in a popup and scrolls the map view by a dragged rectangle. The
 * handlers share one HqState: the picture is rebuilt on creation, a mode change or a refresh,
 * while painting just copies it and frames the viewport. A drag changes only the stored rectangle;
 * the release turns it back into an origin and sends that to the view frame. In the other
 * direction, TKWM_VIEW_MOVED takes the rectangle from the view geometry again.
 */
#include "display/hq_window.h"

#include "display/bitmap_helpers.h"
#include "display/bitmap_resources.h"
#include "display/bmp_reader.h"
#include "display/device_bitmaps.h"
#include "display/hex_geometry.h"
#include "display/hq_map.h"
#include "display/map_view.h"
#include "display/palettes.h"
#include "display/view_nation.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/private_messages.h"
#include "shell/window_docking.h"
#include "shell/window_points.h"

namespace {
constexpr UINT kTitleString = 4;
constexpr int kModes = 3;
constexpr int kButtonPicture = 5095; // + 3 pressed, + 6 disabled
constexpr int kButtonTop = 200;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 20;
constexpr int kButtonLeft[kModes] = {12, 68, 124};
constexpr int kMapBottom = 195;

// Outlives the window: WM_DESTROY drops the picture but leaves the mode and the strip, so a
// reopened window starts in the last mode without reading the strip again.
struct HqState {
    HWND window = nullptr;
    PackedDibPtr strip;
    HBITMAP picture = nullptr;
    int mode = 1;
    int dragging = 0;
    int docking = 0;
    RECT viewport{};
};
HqState& S() {
    static HqState s;
    return s;
}

// Loads the strip on first need. After a failed load the pointer stays null, DrawHqPicture then
// returns null, and the next redraw tries again.
const PackedDib* Strip() {
    HqState& s = S();
    if (s.strip == nullptr) {
        if (const auto data = FindBitmapResource("HQTERA.BMP")) s.strip = ReadDibFromMemory(data->data(), data->size());
    }
    return s.strip.get();
}

// The old bitmap is deleted first, so after a failure the handle is null and Paint skips the copy.
// Cells and view nation are read here, so a change in either shows only after another call.
void RedrawPicture() {
    HqState& s = S();
    if (s.picture != nullptr) DeleteObject(s.picture);
    s.picture = nullptr;
    const PackedDibPtr picture = DrawHqPicture(Strip(), GetCellTable(), s.mode, GetViewNation());
    if (picture != nullptr) s.picture = CreateBitmapFromDib(picture.get(), GetGamePalette(), DIB_RGB_COLORS);
}

void ViewportFromView() {
    const ViewGeometry& g = GetViewGeometry();
    S().viewport = HqViewport(g.originColumn, g.originRow, g.visibleColumns, g.visibleRows);
}

// The area ends at row 196, above the buttons at row 200, so dragging the rectangle does not
// repaint them.
void RepaintMap(HWND hwnd) {
    const RECT area{0, 0, kHqClientWidth, kMapBottom + 1};
    InvalidateRect(hwnd, &area, FALSE);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    SelectGamePalette(dc);
    HBRUSH border = CreateSolidBrush(PALETTEINDEX(kHqBorderIndex));
    // The window class has no background brush, so these bands fill the space around the picture.
    // The left, top and right bands overlap the picture by one pixel, which is why the picture is
    // drawn after them and the viewport frame last.
    const RECT borders[] = {{0, 0, 4, kHqClientHeight}, {0, 0, kHqClientWidth, 4},
                            {kHqClientWidth - 6, 0, kHqClientWidth, kHqClientHeight},
                            {0, kMapBottom, kHqClientWidth, kHqClientHeight}};
    for (const RECT& r : borders) FillRect(dc, &r, border);
    DeleteObject(border);
    if (S().picture != nullptr) BlitBitmapPart(dc, kHqMapLeft, kHqMapTop, S().picture, 0, 0, kHqPictureSize, kHqPictureSize);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FrameRect(dc, &S().viewport, white);
    DeleteObject(white);
    EndPaint(hwnd, &ps);
}

// The picture number follows from the control id: button 3151 uses 8246 normally, 8249 pressed and
// 8252 disabled. Disabled wins over pressed, and the current mode's button stays drawn as pressed.
void DrawButton(const DRAWITEMSTRUCT* item) {
    const int id = static_cast<int>(item->CtlID);
    if (id < kHqModeButtonFirst || id >= kHqModeButtonFirst + kModes) return;
    int picture = id + kButtonPicture;
    if (item->itemState & ODS_DISABLED) picture += 6;
    else if (id - kHqModeButtonFirst + 1 == S().mode || (item->itemState & ODS_SELECTED)) picture += 3;
    HPALETTE palette = nullptr;
    HBITMAP bitmap = LoadBitmapResource(picture, &palette);
    if (bitmap == nullptr) return;
    SelectGamePalette(item->hDC);
    BlitBitmapPart(item->hDC, item->rcItem.left, item->rcItem.top, bitmap, 0, 0, kButtonWidth, kButtonHeight);
    DeleteBitmapAndPalette(bitmap, palette);
}

// The viewport centred on the pressed or dragged place.
void PlaceViewport(HWND hwnd, int x, int y) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // Under capture the mouse can leave the window; the rectangle then stays at its last place.
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return;
    const ViewGeometry& g = GetViewGeometry();
    const POINT origin = HqDragOrigin(x, y, g.visibleColumns, g.visibleRows, g.maxOriginColumn, g.maxOriginRow);
    S().viewport = HqViewport(origin.x, origin.y, g.visibleColumns, g.visibleRows);
    RepaintMap(hwnd);
}

void OnCreate(HWND hwnd) {
    HqState& s = S();
    s.window = hwnd;
    s.dragging = 0;
    ViewportFromView();
    for (int i = 0; i < kModes; ++i)
        CreateWindowEx(0, "button", "Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kButtonLeft[i], kButtonTop,
                       kButtonWidth, kButtonHeight, hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(kHqModeButtonFirst + i)),
                       nullptr, nullptr);
    RedrawPicture();
    SetChildWindow(WIN_HQ, hwnd);
    RestoreWindowPoint(hwnd, WIN_HQ);
    s.docking = 0;
}

// A move made by DockWindow sends WM_MOVE again before this call ends; the docking flag makes that
// nested call return at once.
void OnMove(HWND hwnd) {
    HqState& s = S();
    if (s.docking) return;
    s.docking = 1;
    RECT place{};
    GetWindowRect(hwnd, &place);
    DockWindow(hwnd, POINT{place.left, place.top});
    s.docking = 0;
}

// Recovers the origin from the rectangle: left 69 gives (69 - 3) / 3 = 22. A release outside the
// client area still sends the last place shown. Without a drag in progress the release is ignored.
void OnRelease(HWND hwnd, int x, int y) {
    HqState& s = S();
    if (!s.dragging) return;
    PlaceViewport(hwnd, x, y);
    const int column = (s.viewport.left - kHqMapLeft) / kHqCell;
    const int row = (s.viewport.top - kHqMapTop) / kHqCell;
    if (HWND view = GetViewFrame()) SendMessage(view, TKWM_SET_ORIGIN, 0, MAKELPARAM(column, row));
    s.dragging = 0;
    ReleaseCapture();
}
} // namespace

int GetHqMode() { return S().mode; }

int RegisterHqWindowClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = HqWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.lpszClassName = kHqWindowClass;
    return RegisterClass(&wc) != 0 ? 1 : 0;
}

// The frame is enlarged by the borders and title so that the client area comes out at 200 x 224,
// which the fixed button and picture positions rely on. OnCreate runs inside CreateWindowEx and
// restores the position, so (0, 0) is just a start value.
HWND CreateHqMapWindow(HWND owner) {
    char title[64] = "";
    LoadString(nullptr, kTitleString, title, sizeof title);
    const DWORD style = WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_CLIPSIBLINGS | WS_VISIBLE;
    RECT frame{0, 0, kHqClientWidth, kHqClientHeight};
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowEx(0, kHqWindowClass, title, style, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                          owner, nullptr, nullptr, nullptr);
}

LRESULT HqWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Signed, because captured mouse positions left of or above the window are negative.
    const int x = static_cast<short>(LOWORD(lparam));
    const int y = static_cast<short>(HIWORD(lparam));
    HqState& s = S();
    switch (msg) {
    case WM_CREATE: OnCreate(hwnd); return 0;
    case WM_DESTROY:
        // Runs while the window still exists, before its state is cleared.
        SaveWindowPoint(WIN_HQ);
        if (s.picture != nullptr) DeleteObject(s.picture);
        s.picture = nullptr;
        s.window = nullptr;
        return 0;
    case WM_MOVE: OnMove(hwnd); return 0;
    // Closing goes through the main frame's menu command; DefWindowProc would destroy the window
    // directly.
    case WM_CLOSE: SendMessage(GetMainFrame(), WM_COMMAND, IDM_HQ_WINDOW, 0); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_COMMAND: {
        // Ids 3150 to 3152 become modes 1 to 3; other ids go to DefWindowProc.
        const int mode = LOWORD(wparam) - kHqModeButtonFirst + 1;
        if (mode < 1 || mode > kModes) break;
        if (mode != s.mode) {
            s.mode = mode;
            RedrawPicture();
            // The pressed look follows the mode, so the button left and the button chosen both
            // need redrawing.
            for (int i = 0; i < kModes; ++i) InvalidateRect(GetDlgItem(hwnd, kHqModeButtonFirst + i), nullptr, FALSE);
        }
        RepaintMap(hwnd);
        return 0;
    }
    case WM_DRAWITEM: DrawButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return 1;
    case TKWM_REFRESH:
        RedrawPicture();
        RepaintMap(hwnd);
        return 0;
    // The cells have not changed, so the rectangle alone is renewed and the picture is kept.
    case TKWM_VIEW_MOVED:
        ViewportFromView();
        RepaintMap(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        if (s.dragging || !IsOnHqMap(x, y)) return 0;
        s.dragging = 1;
        // Capture brings the moves and the release here even when they happen outside the window;
        // without it a drag could miss its end.
        SetCapture(hwnd);
        PlaceViewport(hwnd, x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (s.dragging && (wparam & MK_LBUTTON)) PlaceViewport(hwnd, x, y);
        return 0;
    case WM_LBUTTONUP: OnRelease(hwnd, x, y); return 0;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}
