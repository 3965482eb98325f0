// The map canvas: shows the back buffer through the game palette, turns left clicks into the
// move state machine's steps and production, right drags into scrolling and a right press in
// the action phase into one cancel step.
#include <algorithm>
#include <cstdio>

#include "display/back_buffer.h"
#include "display/canvas_copy.h"
#include "display/current_hex.h"
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/map_view_steps.h"
#include "display/map_view_windows.h"
#include "display/palettes.h"
#include "display/party_popup.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_buttons.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/dialogs/production_dialog.h"
#include "rules/flow_flags.h"
#include "rules/hex_blink.h"
#include "rules/map_redraw.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/music.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/party_range.h"
#include "rules/sighting.h"
#include "rules/site_parties.h"
#include "rules/target_marks.h"
#include "rules/window_refresh.h"
#include "shell/child_windows.h"
#include "shell/main_frame.h"
#include "shell/net_wait_dialog.h"
#include "shell/tool_window.h"

namespace {
constexpr int kActionPhase = 5;
constexpr int kProductionPhase = 6;
constexpr int kDragCursor = 115;

MapViewWindows& W() { return ViewWindows(); }
// The popup shown last: its entries are the item data of the menu's owner-drawn items and give
// the party of the command that follows.
PartyPopup gPopup;

// Without a map header the phase is 0, which matches neither phase tested below, so clicks give no
// orders.
int Phase() {
    const MapHeader* header = GetMapHeader();
    return header != nullptr ? header->phase : 0;
}

// ClearReachMarks is given the grid, so it runs before the grid itself is cleared.
void ClearReach() {
    ClearReachMarks(GetReachGrid());
    ClearReachGrid(GetReachGrid());
}

// The back buffer is composed here, not when a redraw is asked for: the flag set by RedrawViewMap
// or RedrawViewHexRect is used up by the next paint. With the flag clear, a paint merely copies
// the existing buffer, as after the window was uncovered.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    SelectGamePalette(dc);
    MapViewWindows& w = W();
    if (w.recompose) ComposeBackBuffer();
    w.recompose = 0;
    if (w.backBuffer != nullptr) ShowBackBuffer(hwnd, dc, w.backBuffer, ps.rcPaint);
    EndPaint(hwnd, &ps);
}

void UpdateCoordinateLabel(int px, int py) {
    MapViewWindows& w = W();
    int c = 0;
    int r = 0;
    POINT hex{-1, -1};
    if (HexFromViewPixel(px, py, &c, &r)) {
        const ViewGeometry& g = GetViewGeometry();
        hex = POINT{c + g.originColumn, r + g.originRow};
    }
    // Mouse moves arrive far more often than the hex changes, so the label is written only for a
    // new hex. Off the map the hex is (-1, -1), shown as dashes; hex (5, 12) reads "X:05 Y:12".
    if (hex.x == w.shownHex.x && hex.y == w.shownHex.y) return;
    w.shownHex = hex;
    char text[32];
    if (hex.x < 0) std::snprintf(text, sizeof text, "X:-- Y:--");
    else std::snprintf(text, sizeof text, "X:%02d Y:%02d", static_cast<int>(hex.x), static_cast<int>(hex.y));
    if (w.coordinates != nullptr) SetWindowText(w.coordinates, text);
}

// A network game: only the nation played here moves, and not while a machine is busy or the
// phase end waits.
bool NetworkAllowsClick(int x, int y) {
    if (IsSingleGame()) return true;
    const MapHeader* header = GetMapHeader();
    // The hex still blinks and the child windows are refreshed, so a player who is not on the move
    // can look at a hex but gives no order.
    if (header == nullptr || !IsHumanNation(header->nationOnMove)) {
        BlinkHex(x, y, 1);
        RefreshChildren();
        return false;
    }
    if (IsNetBusy()) {
        ShowNetWaitDialog(GetMainFrame());
        return false;
    }
    return !IsPhaseEndPending();
}

// With nothing selected, the click first settles which party is meant, perhaps through the popup.
// Then three steps are tried in order, each only when the one before it refuses: pick the party,
// choose its target, confirm the target. The order lets one kind of click drive the whole move.
void ActionPhaseClick(int x, int y) {
    uint16_t party = GetCurrentParty();
    if (GetCommandState().selection == kSelectNothing) {
        BlinkHex(x, y, 1);
        // Made before the popup is built, because the popup takes this party as one of its inputs.
        const uint16_t siteParty = CreateSiteParty(x, y, party, GetCurrentHexSite());
        if (BuildPartyPopup(party, siteParty, &gPopup)) {
            TrackPartyPopup(gPopup, W().canvas, W().clickScreen.x, W().clickScreen.y);
            RefreshChildren();
            return; // the popup's command goes on with the party chosen
        }
        // No hex party but a site-bound one: that one; else the current party (the hex's, or
        // the single party inside the site the popup's build made current).
        if (party == kNoIndex && siteParty != kNoIndex) SetCurrentParty(siteParty);
        // Read again, since the current party may have changed after the first read.
        party = GetCurrentParty();
        RefreshChildren();
    }
    if (SelectMoveParty(party, x, y)) {
        CalcPartyMoveRange(party, x, y);
        RedrawViewMap();
        ShowCommandWindow(1);
    } else if (SelectMoveTarget(party, x, y)) {
        // The command window stays for an order still open (a walk waiting to be confirmed);
        // an order the click finished (an attack, a stopped walk) leaves no party to command.
        ShowCommandWindow(GetCommandState().selection != kSelectNothing ? 1 : 0);
    } else if (ConfirmMoveTarget(party, x, y)) {
        // The order is confirmed, so the reach is cleared before the redraw that would otherwise
        // still show it.
        ClearReach();
        ShowCommandWindow(0);
        RedrawViewMap();
    }
}

// The party chosen in the popup is picked for moving on the current hex.
void PopupCommand(UINT id) {
    // The id is looked up before the menus are dropped. kNoIndex ends the command with the current
    // party and the reach unchanged.
    const uint16_t party = PickPopupParty(gPopup, id);
    gPopup.menus.clear();
    if (party == kNoIndex) return;
    ClearReach();
    SetCurrentParty(party);
    // The hex packs x in the low 16 bits and y in the high 16: 0x0005000C is x 12, y 5.
    const uint32_t hex = GetCurrentHex();
    const int x = static_cast<int>(hex & 0xFFFF);
    const int y = static_cast<int>(hex >> 16);
    if (SelectMoveParty(party, x, y)) {
        ShowCommandWindow(1);
        CalcPartyMoveRange(party, x, y);
    }
    RedrawViewMap();
    RefreshChildren();
}

// Stores the screen position for the popup, finds the hex and acts by phase. The current hex is
// set before the network test, so a refused click still moves it. In phases other than action and
// production nothing more happens.
void LeftClick(HWND hwnd, int px, int py) {
    if (IsComputerActing()) return;
    MapViewWindows& w = W();
    w.clickScreen = POINT{px, py};
    ClientToScreen(hwnd, &w.clickScreen);
    int c = 0;
    int r = 0;
    if (!HexFromViewPixel(px, py, &c, &r)) return;
    const ViewGeometry& g = GetViewGeometry();
    const int x = c + g.originColumn;
    const int y = r + g.originRow;
    SetCurrentHex(x, y, 0);
    if (!NetworkAllowsClick(x, y)) return;
    if (Phase() == kActionPhase) {
        ActionPhaseClick(x, y);
    } else if (Phase() == kProductionPhase) {
        BlinkHex(x, y, 1);
        RefreshChildren();
        const uint16_t site = GetCurrentHexSite();
        // A result other than 1 opens no dialog.
        if (CanSelProduction(site) == 1) SelProductionDialogBox(GetMainFrame(), site);
    }
}

// Reached from the button's release and from a move without the button; the flag lets the capture
// and the cursor be given back only once per drag.
void EndDrag() {
    MapViewWindows& w = W();
    if (!w.dragging) return;
    w.dragging = 0;
    w.anchor = POINT{-1, -1};
    ReleaseCapture();
    SetCursor(w.savedCursor);
}

void RightPress(HWND hwnd, int px, int py) {
    MapViewWindows& w = W();
    // A second press during a drag must not come in here: it would save the drag cursor as the one
    // to restore.
    if (!w.dragging) {
        w.dragging = 1;
        w.anchor = POINT{px, py};
        SetCapture(hwnd);
        HCURSOR hand = LoadCursor(nullptr, MAKEINTRESOURCE(kDragCursor));
        w.savedCursor = SetCursor(hand != nullptr ? hand : LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW)));
    }
    // These tests stop only the cancel step; the drag has already begun, so the map can be
    // scrolled while the computer acts or the network is busy.
    if (IsComputerActing() || (!IsSingleGame() && IsNetBusy())) return;
    if (Phase() == kActionPhase) SendChildMessage(WIN_COMMAND, WM_COMMAND, IDC_CMD_CANCEL, 0);
}

void MouseMove(HWND, WPARAM keys, int px, int py) {
    UpdateCoordinateLabel(px, py);
    MapViewWindows& w = W();
    if (!w.dragging) return;
    // The release may have gone unseen, so a move without the right button ends the drag.
    if (!(keys & MK_RBUTTON)) {
        EndDrag();
        return;
    }
    // The anchor moves only when a scroll is sent, so small movements add up until DragScrollCode
    // returns a code. Both axes keep their own distance, and a diagonal drag can send two scrolls.
    if (const int code = DragScrollCode(px, w.anchor.x); code >= 0) {
        SendMessage(w.frame, WM_HSCROLL, static_cast<WPARAM>(code), 0);
        w.anchor.x = px;
    }
    if (const int code = DragScrollCode(py, w.anchor.y); code >= 0) {
        SendMessage(w.frame, WM_VSCROLL, static_cast<WPARAM>(code), 0);
        w.anchor.y = py;
    }
}

void OnCreate() {
    W().recompose = 1;
    ComputeSighting();
    ClearReach();
    ComputeSighting();
    ClearTargetMarks();
    StopMusic();
    LoadNationMusic();
    ResumeMusic();
}

// The canvas copy is forgotten before the back buffer is freed. Clearing the canvas handle makes
// later redraw calls return at once.
void OnDestroy() {
    MapViewWindows& w = W();
    gPopup.menus.clear();
    StopMusic();
    ForgetCanvasCopy();
    FreeBackBuffer(w.backBuffer);
    FreeViewImages();
    w.backBuffer = nullptr;
    w.canvas = nullptr;
}
} // namespace

// Marks the buffer for composing and paints before returning, so callers see the new state on
// screen at once. The area is the view's extent, which can be smaller than the canvas.
void RedrawViewMap() {
    MapViewWindows& w = W();
    if (w.canvas == nullptr) return;
    w.recompose = 1;
    const ViewGeometry& g = GetViewGeometry();
    const RECT extent{0, 0, g.extentWidth, g.extentHeight};
    InvalidateRect(w.canvas, &extent, FALSE);
    UpdateWindow(w.canvas);
}

// Takes map hexes, unlike RepaintViewHex, and recomposes the whole buffer though only the
// rectangle is shown. Each row counts a full cell height: three rows of 32-pixel cells invalidate
// 96 pixels, where the 24-pixel pitch needs 80.
void RedrawViewHexRect(int x, int y, int columns, int rows) {
    MapViewWindows& w = W();
    if (w.canvas == nullptr) return;
    w.recompose = 1;
    int px = 0;
    int py = 0;
    HexToViewPixel(x, y, &px, &py);
    const int s = GetViewCellSize();
    const RECT area{px, py, px + columns * s, py + rows * s};
    InvalidateRect(w.canvas, &area, TRUE);
    UpdateWindow(w.canvas);
}

// Does not ask for composing, so it suits changes already drawn into the back buffer; a
// composition still pending is done by the same paint.
void RedrawViewRect(const RECT& rect) {
    MapViewWindows& w = W();
    if (w.canvas == nullptr) return;
    InvalidateRect(w.canvas, &rect, FALSE);
    UpdateWindow(w.canvas);
}

void RepaintViewHex(int vx, int vy) {
    int px = 0;
    int py = 0;
    HexToPixel(vx, vy, &px, &py);
    const int s = GetViewCellSize();
    RedrawViewRect(RECT{px, py, px + s, py + s});
}

LRESULT ViewMapWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    const int px = static_cast<short>(LOWORD(lparam));
    const int py = static_cast<short>(HIWORD(lparam));
    switch (msg) {
    case WM_CREATE:
        // Set before OnCreate, because the redraw functions do nothing while the handle is null
        // and CreateWindowEx has not returned yet.
        W().canvas = hwnd;
        OnCreate();
        return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_SIZE:
        ForgetCanvasCopy();
        // A size of 0, as when minimized, becomes 1, so the buffer is never asked for with an
        // empty side.
        W().backBuffer = CreateBackBuffer(std::max(1, static_cast<int>(LOWORD(lparam))),
                                          std::max(1, static_cast<int>(HIWORD(lparam))));
        RedrawViewMap();
        return 0;
    // Reports the background as erased, so the canvas does not flash blank before the buffer is
    // copied, even when an invalidation asks for erasing.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN: LeftClick(hwnd, px, py); return 0;
    case WM_RBUTTONDOWN: RightPress(hwnd, px, py); return 0;
    case WM_MOUSEMOVE: MouseMove(hwnd, wparam, px, py); return 0;
    case WM_RBUTTONUP: EndDrag(); return 0;
    // The popup is tracked with the canvas as its window, so its measure, draw and command
    // messages arrive here.
    case WM_MEASUREITEM: MeasurePartyMenuItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)); return 1;
    case WM_DRAWITEM: DrawPartyMenuItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return 1;
    case WM_COMMAND: PopupCommand(LOWORD(wparam)); return 0;
    // The canvas takes the focus on a click; the frame handles the arrow keys.
    case WM_KEYDOWN:
    case WM_KEYUP: return SendMessage(W().frame, msg, wparam, lparam);
    default: break;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}
