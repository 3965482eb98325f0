#include "panels/party_details.h"

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kOk = 20001;

struct DetailsDialog {
    uint16_t party = 0xFFFF;
    HBITMAP page = nullptr;
    HPALETTE palette = nullptr;
    int width = 0;
    int height = 0;
};

void DrawPartyDetails(HDC dc, uint16_t party) {
    for (const DetailsText& t : BuildPartyDetailsTexts(party)) {
        if (t.inBox)
            DrawTextInRect(dc, t.place.left, t.place.top, t.place.right, t.place.bottom, t.text.c_str(), t.height, 1,
                           t.color, DT_CENTER);
        else
            DrawTextAt(dc, t.place.left, t.place.top, t.text.c_str(), t.height, 1, t.color);
    }
    const PartyRecord& p = GetPartyTable()[party];
    SelectGamePalette(dc);
    DrawCategoryIcon(dc, 121, 67, GetWeaponTable()[p.weapon].classCode, GetPartyNation(party));
    const RECT column = CurrentLoadoutColumn(p.loadout);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, column.left, column.top, column.right - column.left, column.bottom - column.top, PATINVERT);
    SelectObject(dc, previous);
}

void Init(HWND dialog, DetailsDialog* d) {
    SetWindowLong(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(d));
    d->page = LoadBitmapResource(kPartyDetailsPicture, &d->palette);
    BITMAP info{};
    if (d->page && GetObject(d->page, sizeof(info), &info)) {
        d->width = info.bmWidth;
        d->height = info.bmHeight;
    }
    const int width = d->width + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = d->height + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    MoveWindow(GetDlgItem(dialog, kOk), 394, d->height - 30, 80, 24, TRUE);
    CenterWindowOnScreen(dialog, width, height, SWP_NOZORDER);
}

INT_PTR PartyDetailsDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* d = reinterpret_cast<DetailsDialog*>(GetWindowLong(dialog, GWL_USERDATA));
    switch (msg) {
    case WM_INITDIALOG:
        Init(dialog, reinterpret_cast<DetailsDialog*>(lparam));
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(dialog, &ps);
        if (d && d->page) BlitBitmapColored(dc, 0, 0, d->page, 0, 0xBFBFBF);
        if (d) DrawPartyDetails(dc, d->party);
        EndPaint(dialog, &ps);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == kOk || LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (d && d->page) DeleteBitmapAndPalette(d->page, d->palette);
        if (d) d->page = nullptr;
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
