// The map hex under the mouse.
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "platform/win_window.h"

// Writes x and y only along with a return of 1. No canvas, a failed cursor query, a cursor outside
// the client area or a hex off the map leaves both untouched.
int GetHexUnderMouse(int* x, int* y) {
    HWND canvas = GetViewCanvas();
    POINT at{};
    if (canvas == nullptr || !GetCursorPos(&at) || !ScreenToClient(canvas, &at)) return 0;
    RECT client{};
    GetClientRect(canvas, &client);
    if (at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom) return 0;
    int c = 0;
    int r = 0;
    if (!HexFromViewPixel(at.x, at.y, &c, &r)) return 0;
    *x = c + GetViewGeometry().originColumn;
    *y = r + GetViewGeometry().originRow;
    return 1;
}
