// The hex animations of the map: a blink (the hex inverted and restored) and the hex cursor of a
// stray shot, shown at once on the canvas and paced by the platform clock.
#include "display/back_buffer.h"
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/map_view_windows.h"
#include "platform/dc.h"
#include "platform/win_present.h"
#include "platform/win_window.h"
#include "rules/battle_display.h"
#include "rules/hex_blink.h"
#include "rules/map_view.h"

namespace {
constexpr DWORD kBlinkWait = 100;
constexpr DWORD kCursorWait = 100;

void ToggleHex(HWND canvas, POINT hex) {
    HDC dc = GetDC(canvas);
    InvertHexMark(dc, hex.x, hex.y);
    ReleaseDC(canvas, dc);
    RepaintViewHex(hex.x, hex.y);
}

// The view hex of map hex (x, y), centred first when it is out of view.
POINT ViewHexBroughtIntoView(int x, int y) {
    if (!IsHexInView(x, y)) CenterViewOnHex(x, y, 0);
    const ViewGeometry& g = GetViewGeometry();
    return POINT{x - g.originColumn, y - g.originRow};
}
} // namespace

void BlinkHex(int x, int y, int count) {
    HWND canvas = GetViewCanvas();
    if (canvas == nullptr || GetBackBufferBits() == nullptr) return;
    const POINT hex = ViewHexBroughtIntoView(x, y);
    MapViewWindows& w = ViewWindows();
    w.animating = 1; // the inverted pixels are undone in place: no scroll may move them meanwhile
    for (int i = 0; i < count; ++i) {
        PresentAndWait(canvas, kBlinkWait);
        ToggleHex(canvas, hex);
        PresentAndWait(canvas, kBlinkWait);
        ToggleHex(canvas, hex);
    }
    PresentWindowNow(canvas);
    w.animating = 0;
}

void ShowHexCursor(int x, int y) {
    HWND canvas = GetViewCanvas();
    if (canvas == nullptr || GetBackBufferBits() == nullptr) return;
    const POINT hex = ViewHexBroughtIntoView(x, y);
    DrawHexCursorMark(hex.x, hex.y);
    RepaintViewHex(hex.x, hex.y);
    PresentAndWait(canvas, kCursorWait);
}
