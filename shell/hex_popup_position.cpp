// Where a popup of the map opens for a hex: at the corner option byte 11 chooses, kept on the
// screen. With no map view on screen the popup is centred over the main frame instead.
#include "rules/dialogs/hex_popup_position.h"

#include "platform/win_window.h"
#include "shell/dialog_helpers.h"
#include "shell/hex_screen_point.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "shell/window_placement.h"

POINT GetHexPopupPos(int x, int y, int width, int height, int beside) {
    HexPopupInput in;
    if (!GetHexScreenPoint(x, y, &in.hex, &in.cellSize)) {
        RECT frame{};
        if (HWND main = GetMainFrame()) GetWindowRect(main, &frame);
        return {frame.left + CenteredStart(frame.right - frame.left, width),
                frame.top + CenteredStart(frame.bottom - frame.top, height)};
    }
    in.popup = {width, height};
    in.corner = GetOptionFlags()[kOptPosStatus];
    in.beside = beside != 0;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    return ComputeHexPopupPos(in);
}
