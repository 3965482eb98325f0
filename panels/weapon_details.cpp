/*
 * Runs a modal page for one weapon and lets its button switch the weapon shown. ShowWeaponDetails
 * keeps a WeaponDialog on its stack and hands its address to the dialog procedure, which stores it
 * in the window's user data at WM_INITDIALOG and reads it back on later messages. Painting builds
 * the texts afresh from `shown`, so a button click just changes the state and invalidates the
 * window. The page bitmap and palette are opened at initialisation and released at WM_DESTROY.
 */
#include "panels/weapon_details.h"

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "panels/details_dialog.h"
#include "panels/details_page.h"
#include "panels/party_view.h"
#include "platform/dc.h"
#include "platform/gdi_blit.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "rules/weapon_access.h"
#include "shell/child_windows.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kTransforms = 0x02;

struct WeaponDialog {
    // `opened` keeps its first value as the way back; `shown` is what the page prints and moves
    // with the form button.
    uint16_t opened = 0xFFFF;
    uint16_t shown = 0xFFFF;
    // Turns between 0 and 1 with each click and picks the button's bitmap set; the texts follow
    // `shown`.
    int form = 0;
    HBITMAP page = nullptr;
    HPALETTE palette = nullptr;
};

void Paint(HWND dialog, const WeaponDialog& d) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    DrawDetailsPage(dc, d.page, d.shown, BuildWeaponDetailsTexts(d.shown));
    SelectGamePalette(dc);
    // Drawn after the page picture, which would otherwise cover it.
    if (const WeaponRecord* w = FindWeapon(d.shown)) DrawCategoryIcon(dc, 121, 65, w->classCode, 0);
    EndPaint(dialog, &ps);
}

void Init(HWND dialog, WeaponDialog* d) {
    SetWindowLong(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(d));
    const WeaponRecord* w = FindWeapon(d->opened);
    EnableWindow(GetDlgItem(dialog, kFormButton), w && (w->ability & kTransforms) ? TRUE : FALSE);
    const SIZE size = OpenDetailsPage(dialog, kWeaponDetailsPicture, SIZE{497, 400}, &d->page, &d->palette);
    // Placed from the page's height: at 400 the top is 372, so the 20-pixel button ends 8 pixels
    // above the bottom.
    MoveWindow(GetDlgItem(dialog, kFormButton), 314, size.cy - 28, 60, 20, TRUE);
}

void DrawFormButton(const DRAWITEMSTRUCT& item, int form) {
    HPALETTE palette = nullptr;
    HBITMAP bitmap = LoadBitmapResource(FormButtonBitmap(form, item.itemState), &palette);
    if (bitmap == nullptr) return;
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SelectGamePalette(item.hDC);
    StretchBlt(item.hDC, 0, 0, item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, memory, 0, 0,
               60, 20, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteBitmapAndPalette(bitmap, palette);
}

INT_PTR WeaponDetailsDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Null until WM_INITDIALOG has stored it; a dialog gets messages before that, hence the tests
    // below.
    auto* d = reinterpret_cast<WeaponDialog*>(GetWindowLong(dialog, GWL_USERDATA));
    switch (msg) {
    case WM_INITDIALOG:
        Init(dialog, reinterpret_cast<WeaponDialog*>(lparam));
        return TRUE;
    case WM_PAINT:
        if (d) Paint(dialog, *d);
        return TRUE;
    case WM_DRAWITEM:
        if (d && wparam == kFormButton) DrawFormButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), d->form);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == kFormButton && d) {
            d->form = !d->form;
            d->shown = OtherWeaponForm(d->shown, d->opened);
            InvalidateRect(dialog, nullptr, FALSE);
            InvalidateRect(GetDlgItem(dialog, kFormButton), nullptr, FALSE);
            return TRUE;
        }
        return EndDetailsOnOk(dialog, wparam) ? TRUE : FALSE;
    case WM_DESTROY:
        if (d) CloseDetailsPage(&d->page, d->palette);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

std::vector<DetailsText> BuildWeaponDetailsTexts(uint16_t index) {
    const WeaponRecord* w = FindWeapon(index);
    if (w == nullptr) return {};
    DetailsPage page;
    AddWeaponSentences(page, *w, index, 67, 104, 124);
    page.Box(DetailsNumber(w->price), 311, 104, 363, 121);
    // With no initial loadout found, movement and fuel both print as 0.
    const LoadoutRecord* loadout = FindLoadout(w, w->initialLoadout);
    page.Box(DetailsNumber(loadout ? loadout->move : 0), 311, 124, 363, 138,
             PartyValueColor(index, kValueCrossing, kDetailsTextColor));
    page.Box(DetailsNumber(loadout ? loadout->fuel : 0), 407, 124, 459, 138);
    AddArmamentGrid(page, *w, 248, 1, 329);
    return page.Take();
}

// Both lookups must succeed: if A turns into B and B into A, clicks go A, B, A; if B names no
// valid weapon, the second click falls back to `opened`.
uint16_t OtherWeaponForm(uint16_t shown, uint16_t opened) {
    const WeaponRecord* w = FindWeapon(shown);
    return w && FindWeapon(w->transformsInto) ? w->transformsInto : opened;
}

// A flag of 0 with the button pressed gives 8972 + 1 = 8973; if it is also disabled, 8974.
int FormButtonBitmap(int formFlag, UINT itemState) {
    const int base = formFlag ? 8969 : 8972;
    if (itemState & ODS_DISABLED) return base + 2;
    return (itemState & ODS_SELECTED) ? base + 1 : base;
}

int ShowWeaponDetails(HWND owner, uint16_t weapon) {
    if (FindWeapon(weapon) == nullptr) return 0;
    // Can live on the stack because DialogBoxParam returns after the dialog has closed.
    WeaponDialog dialog;
    dialog.opened = dialog.shown = weapon;
    // Over another modal dialog (the production dialog) the main frame is disabled already, and
    // that dialog has disabled the tool and command windows itself.
    HWND frame = GetChildWindow(WIN_MAIN);
    // Decided once before the dialog runs, so the disabling and enabling calls stay paired.
    const bool bracket = frame == nullptr || IsWindowEnabled(frame);
    if (bracket) EnableToolAndCommand(0, 1);
    DialogBoxParam(GetAppInstance(), "WeaponDetailsInfoDialogBox", owner, WeaponDetailsDlgProc,
                   reinterpret_cast<LPARAM>(&dialog));
    if (bracket) EnableToolAndCommand(1, 1);
    return 0;
}
