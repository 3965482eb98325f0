// Bringing a hex into the map view: centring, the flash of a hex the person is shown, and where a
// hex stands on the screen for the popups beside it.
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/map_view_windows.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/hex_blink.h"
#include "rules/map_view.h"
#include "shell/child_windows.h"
#include "shell/hex_screen_point.h"

void CenterViewOnHex(int x, int y, int force) {
    if (IsHexInView(x, y) && !force) return;
    int column = 0;
    int row = 0;
    CenteredOrigin(x, y, &column, &row);
    SetViewOrigin(column, row);
    NotifyViewMoved();
}

void FlashHexOnMap(int x, int y, int force) {
    HWND frame = GetViewFrame();
    if (frame == nullptr) return;
    if (HWND mdi = GetMdiClientWindow()) SendMessage(mdi, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
    CenterViewOnHex(x, y, force);
    BlinkHex(x, y, 2);
}

bool GetHexScreenPoint(int x, int y, POINT* at, int* cellSize) {
    HWND canvas = GetViewCanvas();
    if (canvas == nullptr || !IsWindowVisible(canvas)) return false;
    int px = 0;
    int py = 0;
    HexToViewPixel(x, y, &px, &py);
    POINT point{px, py};
    ClientToScreen(canvas, &point);
    if (at != nullptr) *at = point;
    if (cellSize != nullptr) *cellSize = GetViewCellSize();
    return true;
}
