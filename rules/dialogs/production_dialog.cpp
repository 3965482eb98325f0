// The production dialog: the site's stock (list 24004) beside the weapons it can produce (list
// 24005), purchases added and removed within the funds, the site's room and the nation's 200
// records, OK creating the parties and Cancel putting funds and rate back. All bookkeeping is
// the production session's; this file only shows it and passes the person's choices on.
#include "rules/dialogs/production_dialog.h"

#include <cstdio>
#include <string>

#include "display/category_icons.h"
#include "display/product_rows.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/dialogs/detail_windows.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/map_redraw.h"
#include "rules/nation_predicates.h"
#include "rules/player_windows.h"
#include "rules/production.h"
#include "rules/weapon_access.h"
#include "rules/window_refresh.h"

namespace {

constexpr int kAirButton = 26006;
constexpr int kArmyButton = 26004;
constexpr int kNavyButton = 26005;
constexpr int kStockList = kProductTypeListId;
constexpr int kCandidateList = kProductCandidateListId;
constexpr int kAddButton = kProductAddButtonId;
constexpr int kRemoveButton = kProductDeleteButtonId;
constexpr int kDetailsButton = 20013;
constexpr int kOkButton = 20001;
constexpr int kCancelButton = 20002;
constexpr int kSiteTypeName = 21072;
constexpr int kPartyCount = kProductCountStaticId;
constexpr int kCapacity = 21114;
constexpr int kFunds = 21057;
constexpr int kRate = 21058;
constexpr int kStockHeading = 21079;
constexpr int kStockHeadingString = 22801;
constexpr UINT kStockRowHeight = 36;
constexpr UINT kCandidateRowHeight = 18;

// Both lists can show a selection at once, so this records which one the details button and the
// enabling of add and remove refer to.
enum LastList { kNoList = 0, kStockSelected = 1, kCandidateSelected = 2 };

// The session belongs to the caller; purchases made in the dialog change it directly.
struct ProductionDialogState {
    ProductionSession& session;
    LastList last = kNoList;
};
// Set just while RunProductionDialog is inside its modal loop. The helpers below use it without a
// null check, so they may be called during that time alone.
ProductionDialogState* g_state = nullptr;

const int kKindButtons[] = {kAirButton, kArmyButton, kNavyButton}; // by ProductionKind

NationRecord& Owner() {
    return *GetNationRecord(g_state->session.nation);
}

// Gives LB_ERR (-1) when nothing is selected; callers pass that on to RowData and take a null
// result as no row.
int SelectedRow(HWND dialog, int list) {
    return static_cast<int>(SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0));
}

const ListItemData* RowData(HWND dialog, int list, int row) {
    return ListItemDataOf(static_cast<uintptr_t>(SendDlgItemMessage(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
}

// Has to be rebuilt whenever the funds change, because the affordable flag is worked out here,
// once per row. The weapon number travels with the row, so skipping an unknown weapon does not
// upset a later purchase.
void FillCandidateRows(HWND dialog) {
    ClearProductRows(dialog, kCandidateList, 0);
    const ProductionSession& s = g_state->session;
    for (const CandidateEntry& entry : s.candidates) {
        const WeaponRecord* weapon = FindWeapon(entry.weapon);
        if (!weapon)
            continue;
        const int32_t cost = NationProductionCost(s.nation, entry.weapon);
        char text[64];
        std::snprintf(text, sizeof text, "%-16s\t%6ld\t", RecordName(weapon->name).c_str(), static_cast<long>(cost));
        // The flag passed here is read back from the high byte of flagNation: a value of 0x0103
        // shifted right by 8 gives 1, so the weapon can be bought.
        AddProductRow(dialog, kCandidateList, text, weapon->classCode, Owner().funds >= cost ? 1 : 0, s.nation,
                      entry.weapon);
    }
}

// The index of a stock entry has two meanings: a weapon number for a purchase of this session, a
// party number for a party that was already there. A purchase therefore shows the weapon's name
// and a standing party its own.
void FillStockRows(HWND dialog) {
    ClearProductRows(dialog, kStockList, 0);
    const ProductionSession& s = g_state->session;
    const PartyRecord* parties = GetPartyTable();
    for (const StockEntry& entry : s.stock) {
        const uint16_t weaponIndex = entry.isNew ? entry.index : entry.index < kPartyCount ? parties[entry.index].weapon : kNoIndex;
        const WeaponRecord* weapon = FindWeapon(weaponIndex);
        if (!weapon)
            continue;
        const std::string name = RecordName(entry.isNew ? weapon->name : parties[entry.index].name);
        char text[64];
        std::snprintf(text, sizeof text, "%-16s\t \t", name.c_str());
        AddProductRow(dialog, kStockList, text, weapon->classCode, entry.isNew ? 1 : 0, s.nation, weaponIndex);
    }
}

void ShowTexts(HWND dialog) {
    const ProductionSession& s = g_state->session;
    const SiteRecord& site = GetSiteTable()[s.site];
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    // Without a terrain table, or with a type beyond it, the name control keeps the text it had.
    if (terrain && site.type < kTerrainTypeCount)
        SetDlgItemText(dialog, kSiteTypeName, RecordName(terrain[site.type].name).c_str());
    // Purchases not yet confirmed count too: 7 parties at opening and 2 purchases show 9.
    SetItemFormat(dialog, kPartyCount, "%2d", s.partiesAtOpening + s.purchases);
    SetItemFormat(dialog, kCapacity, "%1d", site.capacity);
    SetItemFormat(dialog, kFunds, "%ld", static_cast<long>(Owner().funds));
    SetItemFormat(dialog, kRate, "%d%c", Owner().marketRate, '%');
    SetDlgItemText(dialog, kStockHeading, LoadResString(kStockHeadingString));
}

// The add, remove and details buttons follow the list last selected.
void UpdateButtons(HWND dialog) {
    bool add = false;
    bool remove = false;
    bool details = false;
    if (g_state->last == kCandidateSelected) {
        const ListItemData* row = RowData(dialog, kCandidateList, SelectedRow(dialog, kCandidateList));
        // Two separate conditions: the flag says the funds covered the price when the row was
        // made, CanAddPurchase judges the session as it stands now.
        add = row && (row->flagNation >> 8) == 1 && CanAddPurchase(g_state->session);
        details = row != nullptr;
    } else if (g_state->last == kStockSelected) {
        const int row = SelectedRow(dialog, kStockList);
        details = RowData(dialog, kStockList, row) != nullptr;
        // Only purchases of this session can be taken back. Testing details first keeps the stock
        // from being indexed when no row was found.
        remove = details && g_state->session.stock[static_cast<size_t>(row)].isNew == 1;
    }
    EnableWindow(GetDlgItem(dialog, kAddButton), add);
    EnableWindow(GetDlgItem(dialog, kRemoveButton), remove);
    EnableWindow(GetDlgItem(dialog, kDetailsButton), details);
}

// Run after a purchase is added or removed, as either changes the funds and with them the
// affordable flags. Refilling loses the selections, so the last list is reset before
// UpdateButtons, which then greys all three buttons.
void Refill(HWND dialog) {
    FillCandidateRows(dialog);
    FillStockRows(dialog);
    g_state->last = kNoList;
    UpdateButtons(dialog);
    ShowTexts(dialog);
    InvalidateRect(dialog, nullptr, TRUE);
}

void AddSelected(HWND dialog) {
    const ListItemData* row = RowData(dialog, kCandidateList, SelectedRow(dialog, kCandidateList));
    // The flag is checked again because a double click on the list arrives here without passing
    // the add button, which may be disabled. The row pointer must not be used after Refill, which
    // clears the rows it points into.
    if (row && (row->flagNation >> 8) == 1 && AddPurchase(g_state->session, row->number))
        Refill(dialog);
}

void RemoveSelected(HWND dialog) {
    // The row is handed over unchecked, even when it is -1 or a standing party; the answer of
    // RemovePurchase decides whether the lists are rebuilt.
    if (RemovePurchase(g_state->session, SelectedRow(dialog, kStockList)))
        Refill(dialog);
}

void ShowSelectedDetails(HWND dialog) {
    if (g_state->last == kCandidateSelected) {
        if (const ListItemData* row = RowData(dialog, kCandidateList, SelectedRow(dialog, kCandidateList)))
            ShowWeaponDetails(dialog, row->number);
        return;
    }
    const int row = SelectedRow(dialog, kStockList);
    if (g_state->last != kStockSelected || !RowData(dialog, kStockList, row))
        return;
    const StockEntry& entry = g_state->session.stock[static_cast<size_t>(row)];
    if (entry.isNew)
        ShowWeaponDetails(dialog, entry.index);
    else
        ShowPartyDetails(dialog, entry.index);
}

// The stock list and its selection stay as they are, since a change of kind affects the candidates
// alone. The buttons are updated last because a selected candidate disappears with the old rows.
void ChooseKind(HWND dialog, uint16_t kind) {
    SelectProductionKind(g_state->session, kind);
    FillCandidateRows(dialog);
    UpdateButtons(dialog);
}

BOOL OpenDialog(HWND dialog) {
    ProductionSession& s = g_state->session;
    // Ending the dialog during WM_INITDIALOG closes it before it is shown, and the result 0 reads
    // like a Cancel.
    if (s.kind == kNoProductionKind) {
        MessageBox(dialog, Utf8ToCp932("この建物では生産できません。").c_str(), " ", MB_OK);
        EndDialog(dialog, 0);
        return TRUE;
    }
    SetProductNationColor(s.nation);
    // Bit k of producibleKinds belongs to entry k of kKindButtons, so the array must keep the
    // order of the kinds. A value of 5 (binary 101) enables entries 0 and 2 and greys entry 1.
    for (uint16_t k = kProduceAir; k <= kProduceNavy; ++k)
        EnableWindow(GetDlgItem(dialog, kKindButtons[k]), (s.producibleKinds >> k) & 1);
    // BM_SETCHECK sends no click to the dialog, so ChooseKind does not run and Refill has to fill
    // the candidates for this kind.
    SendDlgItemMessage(dialog, kKindButtons[s.kind], BM_SETCHECK, BST_CHECKED, 0);
    Refill(dialog);
    CenterRuleDialog(dialog);
    return TRUE;
}

void OnCommand(HWND dialog, int id, int code) {
    switch (id) {
    case kAirButton:
        ChooseKind(dialog, kProduceAir);
        break;
    case kArmyButton:
        ChooseKind(dialog, kProduceArmy);
        break;
    case kNavyButton:
        ChooseKind(dialog, kProduceNavy);
        break;
    case kCandidateList:
        // Any notification from a list makes it the last one used, and this must be recorded
        // before UpdateButtons reads it. The code is examined for a double click only.
        g_state->last = kCandidateSelected;
        if (code == LBN_DBLCLK)
            AddSelected(dialog);
        else
            UpdateButtons(dialog);
        break;
    case kStockList:
        g_state->last = kStockSelected;
        if (code == LBN_DBLCLK)
            RemoveSelected(dialog);
        else
            UpdateButtons(dialog);
        break;
    case kAddButton:
        AddSelected(dialog);
        break;
    case kRemoveButton:
        RemoveSelected(dialog);
        break;
    case kDetailsButton:
        ShowSelectedDetails(dialog);
        break;
    case kOkButton:
        FinishProduction(g_state->session);
        EndDialog(dialog, 1);
        break;
    case kCancelButton:
    // IDCANCEL is what the Esc key sends; it has to undo the purchases just as the button does.
    case IDCANCEL:
        CancelProduction(g_state->session);
        EndDialog(dialog, 0);
        break;
    default:
        break;
    }
}

INT_PTR SelProductionDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OpenDialog(dialog);
    // For lists with a fixed row height this message arrives before WM_INITDIALOG, so the answer
    // rests on the control id and not on anything set up in OpenDialog.
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        item->itemHeight = item->CtlID == kStockList ? kStockRowHeight : kCandidateRowHeight;
        return TRUE;
    }
    case WM_DRAWITEM:
        DrawProductRow(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wparam), HIWORD(wparam));
        return TRUE;
    case WM_CLOSE:
        // The close box must undo the session as well; otherwise the funds spent on unconfirmed
        // purchases would stay spent.
        CancelProduction(g_state->session);
        EndDialog(dialog, 0);
        return TRUE;
    case WM_DESTROY:
        // The lists are children and still exist while their parent handles WM_DESTROY, so this is
        // the last chance to clear their rows through the dialog.
        ClearProductRows(dialog, kStockList, 0);
        ClearProductRows(dialog, kCandidateList, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int RunProductionDialog(HWND owner, ProductionSession& session) {
    ProductionDialogState state{session};
    // The pointer must be set before the dialog starts, since WM_INITDIALOG is handled inside
    // DialogBoxParam, and cleared afterwards because state lives on this stack frame.
    g_state = &state;
    const INT_PTR result = DialogBoxParam(nullptr, "SelProductionDialogBox", owner, SelProductionDlgProc, 0);
    g_state = nullptr;
    // A dialog that could not be opened gives -1, which counts as 0 here.
    return result == 1 ? 1 : 0;
}

int SelProductionDialogBox(HWND owner, uint16_t site) {
    ProductionSession session;
    BeginProduction(session, site);
    ShowPlayerWindows(0);
    // The answer is dropped: windows, map and information are restored and redrawn after a Cancel
    // too.
    RunProductionDialog(owner, session);
    ShowPlayerWindows(1);
    RedrawViewMap();
    RefreshChildren();
    return 1;
}
