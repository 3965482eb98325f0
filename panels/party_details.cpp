/*
 * Shows one party in a modal, read-only dialog. ShowPartyDetails checks the table and the indices,
 * keeps the dialog's state on its own stack and passes its address as the init parameter. Init
 * stores that address in the window's user data, where the later messages find it. Each paint
 * reads the party table afresh and draws the page with its texts, then the class icon, then the
 * inverted loadout column.
 */
#include "panels/party_details.h"

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "panels/details_dialog.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/startup_checks.h"

namespace {

struct DetailsDialog {
    uint16_t party = 0xFFFF;
    HBITMAP page = nullptr;
    HPALETTE palette = nullptr;
};

// Indexes the party and weapon tables without a test, so the caller must have checked both
// indices.
void DrawPartyDetails(HDC dc, HBITMAP page, uint16_t party) {
    const PartyRecord& p = GetPartyTable()[party];
    DrawDetailsPage(dc, page, p.weapon, BuildPartyDetailsTexts(party));
    SelectGamePalette(dc);
    DrawCategoryIcon(dc, 121, 67, GetWeaponTable()[p.weapon].classCode, GetPartyNation(party));
    const RECT column = CurrentLoadoutColumn(p.loadout);
    // With a white brush PATINVERT inverts what is already there, so this step has to follow the
    // page and its texts.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, column.left, column.top, column.right - column.left, column.bottom - column.top, PATINVERT);
    SelectObject(dc, previous);
}

void Init(HWND dialog, DetailsDialog* d) {
    SetWindowLong(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(d));
    OpenDetailsPage(dialog, kPartyDetailsPicture, SIZE{489, 436}, &d->page, &d->palette);
}

INT_PTR PartyDetailsDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Null for messages that arrive before WM_INITDIALOG, which is why painting and destroying
    // test it.
    auto* d = reinterpret_cast<DetailsDialog*>(GetWindowLong(dialog, GWL_USERDATA));
    switch (msg) {
    case WM_INITDIALOG:
        Init(dialog, reinterpret_cast<DetailsDialog*>(lparam));
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(dialog, &ps);
        if (d) DrawPartyDetails(dc, d->page, d->party);
        EndPaint(dialog, &ps);
        return TRUE;
    }
    case WM_COMMAND:
        return EndDetailsOnOk(dialog, wparam) ? TRUE : FALSE;
    case WM_DESTROY:
        if (d) CloseDetailsPage(&d->page, d->palette);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int ShowPartyDetails(HWND owner, uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    if (parties == nullptr || party >= kPartyCount || parties[party].weapon >= kWeaponCount) return 0;
    DetailsDialog details;
    details.party = party;
    EnableToolAndCommand(0, 1);
    DialogBoxParam(GetAppInstance(), "PartyDetailsDialogBox", owner, PartyDetailsDlgProc,
                   reinterpret_cast<LPARAM>(&details));
    EnableToolAndCommand(1, 1);
    return 0;
}
