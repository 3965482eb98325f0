// A person's click on a hex of the map view.
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/map_view.h"

// Sends the canvas a left button press and release at the middle of the hex, as a mouse would.
// Centring comes first because it can move the view and so change the hex's pixel.
void ClickViewHex(int x, int y) {
    HWND canvas = GetViewCanvas();
    if (canvas == nullptr) return;
    CenterViewOnHex(x, y, 0);
    int px = 0;
    int py = 0;
    HexToViewPixel(x, y, &px, &py);
    const int s = GetViewCellSize();
    const LPARAM at = MAKELPARAM(px + s / 2, py + s / 2);
    SendMessage(canvas, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(canvas, WM_LBUTTONUP, 0, at);
}
