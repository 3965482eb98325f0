#pragma once
// Placing dialogs: centring on the screen and laying a dialog out again from its template.
#include "platform/win_messages.h"
#include "platform/win_types.h"
#include "platform/win_window.h"

// Where a span of size starts when centred on a screen span: (screen - size) / 2, or 0 when
// the screen is not larger.
int CenteredStart(int screen, int size);

// Centres the dialog by its client size; the window gets the dialog frame and caption around it.
void CenterDialog(HWND dialog);
// Gives the dialog a client area of width x height, then centres it.
void CenterDialogAtClientSize(HWND dialog, int width, int height);
// Centres the window at the given outer size (no frame added).
void CenterWindowSize(HWND hwnd, int width, int height);

// Template units to pixels as the network and battle dialogs lay themselves out: x and width
// by 62 / 40, y and height by 140 / 80.
RECT ScaleTemplateRect(const RECT& units);
// Moves and sizes the dialog and each of its controls to the template's rectangles scaled as
// above (the dialog's height adds a caption) and gives them the user-interface font.
// 0 when the template does not exist.
int LayoutDialogFromTemplate(HWND dialog, int template_id);

// Draws the plain hex picture (bitmap 155, black corners left out) at (x, y).
void DrawBlankHex(HDC dc, int x, int y);

// The About box (dialog 114), run between the tool and command windows' disabling and enabling.
void ShowAbout(HWND owner);

// The state a dialog keeps in its user data: the parameter of WM_INITDIALOG becomes it.
template <class State>
State* DialogStateOf(HWND dialog, UINT msg, LPARAM lparam) {
    if (msg == WM_INITDIALOG) SetWindowLong(dialog, GWL_USERDATA, lparam);
    return reinterpret_cast<State*>(GetWindowLong(dialog, GWL_USERDATA));
}
