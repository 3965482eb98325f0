/*
 * Shows the scenarios as one picture cut into rows of equal height and lets the user pick one with
 * the mouse. The dialog procedure passes each mouse event to OnMouse, which turns the position
 * into a row, asks OnScenarioMouse what to do and then redraws, chooses or cancels.
 * OnScenarioMouse works only on the state it is given and touches no window. The pictures and the
 * state live in gPictures from WM_INITDIALOG to WM_DESTROY.
 */
#include "shell/scenario_list.h"

#include <memory>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/blitters.h"
#include "display/dib_image.h"
#include "display/shape_helpers.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "scenario/scenario_titles.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/file_paths.h"
#include "shell/game_start_flow.h"
#include "shell/message_boxes.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kScenarioListDialog = 10015;
constexpr int kBitmapLoadError = 111; // 22011 "ビットマップをロードできません。"
constexpr int kDialogMargin = 6;

// The two pictures of the open list: the untouched source and the one shown, made from it.
struct ScenarioPictures {
    DibImage source{"title2.bmp"};
    std::unique_ptr<DibImage> display;
    ScenarioListState state;
    int RowHeight() const { return source.GetHeight() / kScenarioCount; }
};

// The source and a copy of it to show; false when the picture has no rows.
bool LoadPictures(HWND dialog, ScenarioPictures& p) {
    // A picture with fewer pixel lines than there are scenarios has a row height of 0 and is
    // refused, since no row could be drawn or hit.
    if (!p.source.IsValid() || p.RowHeight() == 0) return false;
    RGBQUAD table[256] = {};
    p.source.GetPaletteEntries(0, 256, table);
    p.display = std::make_unique<DibImage>(dialog, p.source.GetWidth(), p.source.GetHeight(), table);
    if (!p.display->IsValid()) return false;
    // kNoRow makes this a plain copy of the source, which fills the new image before the first
    // paint.
    DrawScenarioRow(dialog, p.display.get(), &p.source, kNoRow, false);
    return true;
}
std::unique_ptr<ScenarioPictures> gPictures;

void Choose(HWND dialog, int row) {
    // The number and the path are set before the dialog ends, so they are in place when
    // ShowScenarioList answers 1.
    SetScenarioNumber(row);
    SetCurrentFilePath(GetMapFolder() + GetScenarioTitle(row) + ".vez");
    EndDialog(dialog, 1);
}

void OnMouse(HWND dialog, ScenarioMouse event, LPARAM lparam) {
    ScenarioPictures& p = *gPictures;
    const int row = ScenarioRowAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), p.source.GetWidth(), p.RowHeight());
    switch (OnScenarioMouse(p.state, event, row)) {
    case ScenarioListAnswer::kRedraw:
        DrawScenarioRow(dialog, p.display.get(), &p.source, p.state.shownRow, p.state.pressedLook);
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
        break;
    case ScenarioListAnswer::kChoose: Choose(dialog, row); break;
    case ScenarioListAnswer::kCancel: EndDialog(dialog, 0); break;
    case ScenarioListAnswer::kNothing: break;
    }
}

INT_PTR ScenarioListDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        gPictures = std::make_unique<ScenarioPictures>();
        if (!LoadPictures(dialog, *gPictures)) {
            // The message box runs its own message loop, so the dialog may be asked to paint while
            // no display image exists; WM_PAINT tests for that.
            ShowErrorBox(nullptr, kBitmapLoadError);
            EndDialog(dialog, 0);
            return FALSE;
        }
        CenterWindowSize(dialog, gPictures->source.GetWidth() + kDialogMargin, gPictures->source.GetHeight() + kDialogMargin);
        return FALSE;
    case WM_MOUSEMOVE: OnMouse(dialog, ScenarioMouse::kMove, lparam); return TRUE;
    case WM_LBUTTONDOWN: OnMouse(dialog, ScenarioMouse::kLeftDown, lparam); return TRUE;
    case WM_LBUTTONUP: OnMouse(dialog, ScenarioMouse::kLeftUp, lparam); return TRUE;
    case WM_RBUTTONUP: OnMouse(dialog, ScenarioMouse::kRightUp, lparam); return TRUE;
    case WM_PAINT:
        if (gPictures && gPictures->display) PaintFromBitmap(dialog, gPictures->display->GetBitmap(), nullptr);
        return TRUE;
    case WM_ERASEBKGND: return TRUE;
    case WM_DESTROY: gPictures.reset(); return TRUE;
    default: return FALSE;
    }
}

} // namespace

int ScenarioRowAt(int x, int y, int width, int rowHeight) {
    // Pixel lines left over when the height does not divide evenly belong to no row. With rows 30
    // high, y = 59 is row 1 and y = 60 is row 2.
    if (rowHeight <= 0 || x < 0 || x >= width || y < 0 || y >= kScenarioCount * rowHeight) return kNoRow;
    return y / rowHeight;
}

ScenarioListAnswer OnScenarioMouse(ScenarioListState& state, ScenarioMouse event, int row) {
    switch (event) {
    case ScenarioMouse::kMove:
        // Moving within the shown row changes nothing, which saves a redraw for each mouse message
        // and keeps the pressed look.
        if (row == state.shownRow) return ScenarioListAnswer::kNothing;
        state.shownRow = row;
        // Only the look is cleared here, pressedRow stays: dragging off the pressed row, back onto
        // it and releasing still chooses it.
        state.pressedLook = false;
        return ScenarioListAnswer::kRedraw;
    case ScenarioMouse::kLeftDown:
        state.pressedRow = row;
        state.shownRow = row;
        state.pressedLook = row != kNoRow;
        return ScenarioListAnswer::kRedraw;
    case ScenarioMouse::kLeftUp: {
        const int pressed = state.pressedRow;
        state.pressedRow = kNoRow;
        // Press and release must be on the same row. The kNoRow test keeps a click outside all
        // rows from counting as a choice. A release on another row shows that row pressed until
        // the pointer leaves it.
        if (row != kNoRow && row == pressed) return ScenarioListAnswer::kChoose;
        state.shownRow = row;
        state.pressedLook = row != kNoRow;
        return ScenarioListAnswer::kRedraw;
    }
    case ScenarioMouse::kRightUp: return ScenarioListAnswer::kCancel;
    }
    return ScenarioListAnswer::kNothing;
}

void DrawScenarioRow(HWND window, DibImage* display, DibImage* source, int row, bool pressed) {
    const int w = source->GetWidth();
    const int h = source->GetHeight() / kScenarioCount;
    // The whole source is copied first, which removes the highlight of the row shown before.
    CopyDIBRect(display, 0, 0, w, source->GetHeight(), source, 0, 0);
    if (row == kNoRow || h == 0) return;
    const int y0 = row * h;
    if (!pressed) {
        // Two frames, one inside the other, make a red border 2 pixels wide.
        FrameRectOnDib(window, display, 0, y0, w - 2, y0 + h - 1, RGB(255, 0, 0));
        FrameRectOnDib(window, display, 1, y0 + 1, w - 3, y0 + h - 2, RGB(255, 0, 0));
        return;
    }
    // The row's picture is moved 2 pixels right and down and cut by as much, so it stays inside
    // the row. Dark lines at the top and left and light ones at the bottom and right make it look
    // pushed in.
    CopyDIBRect(display, 2, y0 + 2, w - 2, h - 2, source, 0, y0);
    DrawLineOnDib(window, display, 0, y0 + h, w - 2, y0 + h, PS_SOLID, 2, RGB(223, 223, 223));
    DrawLineOnDib(window, display, w - 2, y0 + 1, w - 2, y0 + h - 1, PS_SOLID, 2, RGB(223, 223, 223));
    DrawLineOnDib(window, display, 0, y0, w - 2, y0, PS_SOLID, 3, RGB(0, 0, 0));
    DrawLineOnDib(window, display, 0, y0 + 1, 0, y0 + h - 2, PS_SOLID, 4, RGB(0, 0, 0));
}

int ShowScenarioList(HWND owner) {
    EnableToolAndCommand(0, 1);
    const INT_PTR answer = DialogBox(GetAppInstance(), MAKEINTRESOURCE(kScenarioListDialog), owner, ScenarioListDlgProc);
    EnableToolAndCommand(1, 1);
    // Anything but 1 counts as no choice, including the -1 that DialogBox returns when the dialog
    // cannot be created.
    return answer == 1 ? 1 : 0;
}
