/*
 * Lets a person pick the party that the acting party boards. ChooseCarrier runs the modal dialog,
 * and on opening FillCarrierList turns the party and the site of the move's start cell into list
 * rows. A row carries tab-separated text for drawing and a packed CarrierRowItem as item data,
 * which supplies the icon, the text colour and the right to be chosen. Eligibility is judged once,
 * when the row is added, so the game state behind it must not change while the dialog is open. The
 * choice travels back through EndDialog as a party index.
 */
#include "rules/dialogs/carrier_dialog.h"

#include <cstdio>
#include <string>

#include "display/category_icons.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/action_predicates.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/move_state.h"
#include "rules/rule_dialogs.h"

namespace {

constexpr int kCarrierList = 24006;
constexpr int kOkButton = 20001;
constexpr int kCancelButton = 20002;
constexpr UINT kRowHeight = 18;
// A COLORREF holds blue in its high byte, so this is red 0x96, green 0xE0, blue 0xFF, a light
// blue. By the same order 0x0000FF below is pure red.
constexpr COLORREF kSelectedRow = 0xFFE096;
constexpr COLORREF kOtherRow = RGB(255, 255, 255);
constexpr COLORREF kEligibleText = RGB(0, 0, 0);
constexpr COLORREF kIneligibleText = 0x0000FF;
constexpr int kTextHeight = 13;
constexpr int kFirstColumn = 16;
// Distances from one column to the next: with the first at 16, the four columns start at 16, 142,
// 170 and 198 from the row's left edge.
constexpr int kColumnSteps[] = {126, 28, 28};
constexpr size_t kColumnsScanned = 40;
constexpr int kSitePlaces = 16;

// The parties the carrier holds, the acting party left out when it is aboard already.
int CountOtherCargo(const PartyRecord& carrier, uint16_t actingParty) {
    // Goes through all kMaxCargo places and counts those ViewParty accepts, so gaps in the cargo
    // list do no harm.
    int count = 0;
    for (int i = 0; i < kMaxCargo; ++i) {
        const uint16_t cargo = carrier.cargo[i];
        if (cargo != actingParty && ViewParty(cargo)) ++count;
    }
    return count;
}

// The trailing tab does not change the drawing: the fourth column ends at the tab or at the
// terminator, and the drawing loop stops after four columns.
void AddRow(HWND list, uint16_t candidate, uint16_t actingParty, bool trailingTab) {
    const PartyView view = ViewParty(candidate);
    if (!view) return;
    const PartyRecord* c = view.record;
    const WeaponRecord& weapon = *view.weapon;
    char load[32];
    if (weapon.capacity == 0)
        std::snprintf(load, sizeof load, "%5s", " ");
    else
        std::snprintf(load, sizeof load, "%d/%d", CountOtherCargo(*c, actingParty), weapon.capacity);
    const std::string acted = Utf8ToCp932((c->status & kPartyActed) ? "済" : "未");
    char text[128];
    std::snprintf(text, sizeof text, trailingTab ? "%s\t%d\t%s\t%s\t" : "%s\t%d\t%s\t%s", RecordName(c->name).c_str(),
                  c->strength, acted.c_str(), load);
    const CarrierRowItem item{candidate, weapon.classCode, static_cast<uint8_t>(CanBoardCarrier(actingParty, candidate) ? 1 : 0),
                              static_cast<uint8_t>(GetPartyNation(candidate))};
    const LRESULT row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // A negative row is the list box's error answer, and there is then no row to attach data to.
    if (row >= 0) SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(PackCarrierRowItem(item)));
}

// With no selection LB_GETCURSEL answers -1, so `any` must be tested before the returned item
// means anything.
CarrierRowItem SelectedRow(HWND dialog, bool* any) {
    HWND list = GetDlgItem(dialog, kCarrierList);
    const LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
    *any = row >= 0;
    if (!*any) return {};
    return UnpackCarrierRowItem(static_cast<uintptr_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
}

void ChooseSelected(HWND dialog) {
    bool any = false;
    const CarrierRowItem item = SelectedRow(dialog, &any);
    // Checked here too because a double click arrives without passing the OK button, which is
    // disabled for ineligible rows.
    if (any && item.eligible) EndDialog(dialog, item.party);
}

INT_PTR PlaceOnDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG: {
        CenterRuleDialog(dialog);
        int x = 0;
        int y = 0;
        // The acting party may already have been written into the command hex, so the candidates
        // come from the start cell that the move state supplies.
        const CellRecord cell = GetMoveStartCell(&x, &y);
        HWND list = GetDlgItem(dialog, kCarrierList);
        const int first = FillCarrierList(list, cell, GetCommandState().actingParty);
        if (first >= 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(first), 0);
        EnableWindow(GetDlgItem(dialog, kOkButton), first >= 0);
        return TRUE;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)->itemHeight = kRowHeight;
        return TRUE;
    case WM_DRAWITEM:
        DrawCarrierRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id == kCarrierList && HIWORD(wparam) == LBN_SELCHANGE) {
            bool any = false;
            const CarrierRowItem item = SelectedRow(dialog, &any);
            EnableWindow(GetDlgItem(dialog, kOkButton), any && item.eligible);
        } else if ((id == kCarrierList && HIWORD(wparam) == LBN_DBLCLK) || id == kOkButton) {
            ChooseSelected(dialog);
        } else if (id == kCancelButton || id == IDCANCEL) {
            EndDialog(dialog, kDialogCancelled);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

// Bits 0 to 15 hold the party, 16 to 31 the class code, 32 to 39 the eligible flag and 40 to 47
// the nation, which needs a 64-bit uintptr_t. Party 5, class 3, eligible 1 and nation 2 give
// 0x020100030005. UnpackCarrierRowItem must use the same shifts.
uintptr_t PackCarrierRowItem(const CarrierRowItem& item) {
    return uintptr_t{item.party} | uintptr_t{item.classCode} << 16 | uintptr_t{item.eligible} << 32 |
           uintptr_t{item.nation} << 40;
}

CarrierRowItem UnpackCarrierRowItem(uintptr_t data) {
    return {static_cast<uint16_t>(data), static_cast<uint16_t>(data >> 16), static_cast<uint8_t>(data >> 32),
            static_cast<uint8_t>(data >> 40)};
}

int FillCarrierList(HWND list, const CellRecord& cell, uint16_t actingParty) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    if (cell.party != kNoIndex && cell.party != actingParty) AddRow(list, cell.party, actingParty, true);
    if (cell.site < kSiteCount) {
        const SiteRecord& site = GetSiteTable()[cell.site];
        for (int i = 0; i < kSitePlaces; ++i) {
            const uint16_t party = site.parties[i];
            if (party != kNoIndex) AddRow(list, party, actingParty, false);
        }
    }
    // Searches the finished list instead of noting rows while adding, since AddRow can skip a
    // party and the answer must be a real row index. -1 means that no row may be chosen.
    const LRESULT rows = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < rows; ++row) {
        if (UnpackCarrierRowItem(static_cast<uintptr_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0))).eligible)
            return static_cast<int>(row);
    }
    return -1;
}

void DrawCarrierRow(const DRAWITEMSTRUCT& item) {
    // An item id of -1 means an empty list. DrawFocusRect works by XOR, so the same call draws the
    // focus frame and, on the next focus change, removes it.
    if (item.itemID == static_cast<UINT>(-1) || item.itemAction == ODA_FOCUS) {
        DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const CarrierRowItem row = UnpackCarrierRowItem(item.itemData);
    HBRUSH background = CreateSolidBrush((item.itemState & ODS_SELECTED) ? kSelectedRow : kOtherRow);
    FillRect(item.hDC, &item.rcItem, background);
    DeleteObject(background);
    DrawCategoryIcon(item.hDC, item.rcItem.left, item.rcItem.top + 1, row.classCode, row.nation);
    SetTextColor(item.hDC, row.eligible ? kEligibleText : kIneligibleText);

    char text[128] = {};
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    int x = item.rcItem.left + kFirstColumn;
    size_t start = 0;
    int column = 0;
    // Cuts the text at its tabs. For "A", tab, "7", tab and so on, the first tab at i = 1 yields
    // "A" and sets start to 2, and the next at i = 3 yields "7". The scan limit acts as an end
    // too, so a longer text is cut after 40 bytes.
    for (size_t i = 0; i <= kColumnsScanned && column < 4; ++i) {
        const bool end = i == kColumnsScanned || text[i] == '\0';
        if (!end && text[i] != '\t') continue;
        const std::string cell(text + start, i - start);
        disptext(item.hDC, x, item.rcItem.top + 2, cell.c_str(), kTextHeight, 0, 1);
        // There are three steps for four columns, so the last column must not index the table.
        if (column < 3) x += kColumnSteps[column];
        ++column;
        start = i + 1;
        if (end) break;
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

uint16_t ChooseCarrier() {
    const INT_PTR answer = RunRuleDialog("PlaceOnDialogBox", PlaceOnDlgProc, 0);
    // Party 0 is a valid answer, so only the range decides. A negative result from a dialog that
    // failed to open counts as cancelled.
    return answer >= 0 && answer < kPartyCount ? static_cast<uint16_t>(answer) : kDialogCancelled;
}
