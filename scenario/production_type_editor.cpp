/*
 * Runs the modal editor that moves weapons between a candidate list and the list of one production
 * type, and renames the types. InitEditor builds the single EditorSession, reads the records into
 * its working copy and locks the weapon table; DestroyEditor releases all of it at WM_DESTROY. In
 * between, productdlg hands commands to OnCommand, whose handlers change the copy and the
 * candidate flags first and then have RefreshEditorLists rebuild the rows from them. Nothing
 * reaches the file before SaveAndEnd, which writes the copy and then reloads the production-type
 * table.
 */
#include "scenario/production_type_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "display/category_icons.h"
#include "display/product_rows.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/weapon_names.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_window_display.h"
#include "scenario/product_candidates.h"
#include "scenario/product_types.h"

namespace {

constexpr const char* kEditorTemplate = "ProductionEdittingDialogBox";
constexpr int kRenameDialog = 10002;
constexpr int kNameEdit = 23000;
constexpr int kOkButton = 20001;
constexpr int kCancelButton = 20002;
constexpr int kRenameButton = 20014;
constexpr int kDetailsButton = 20013;
constexpr int kAirRadio = 26006;
constexpr int kGroundRadio = 26004;
constexpr int kSeaRadio = 26005;
constexpr int kQuitWithoutSaving = 22106;
constexpr int kMinRowHeight = 16;
constexpr UINT kComboRowWidth = 80;
constexpr UINT kListRowWidth = 167;
constexpr size_t kNameBytes = sizeof(ProductTypeRecord::name);

// The editor's state while the dialog runs.
struct EditorSession {
    // Edits land here and not in the file, so leaving without saving simply drops them.
    ProductTypeRecord copy[kProductTypeCount]{};
    // Indexed by weapon number, not by list row; GetCandidateWeapon and CountCandidatesBefore
    // convert between the two.
    CandidateEntry candidates[kWeaponCount]{};
    HBITMAP flags[kFlagBitmapCount]{};
    // Non-null exactly while this session holds the weapon table's lock, which is how
    // DestroyEditor knows whether to unlock.
    const WeaponRecord* weapons = nullptr;
    int nationality = 0;
    // The row of the type combo; the record number is this plus kFirstSelectableProductType.
    int type = 0;
    int kind = kKindAir;
    // The list last clicked: 0 the candidates, 1 the type's list.
    int focus = 0;
    // Stays 0 until InitEditor has finished; OnListNotice enables Add or Delete only when it is
    // set.
    int editing = 0;
};
// One session for the process, so only one editor can run at a time.
std::unique_ptr<EditorSession> gEditor;

LRESULT Send(HWND dialog, int control, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendDlgItemMessage(dialog, control, msg, wparam, lparam);
}

void EnableItem(HWND dialog, int control, bool enable) {
    if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, enable ? TRUE : FALSE);
}

void SetListRedraw(HWND dialog, int control, bool on) {
    Send(dialog, control, WM_SETREDRAW, on ? TRUE : FALSE);
    // Turning redraw back on does not repaint rows changed while it was off, so the whole list is
    // invalidated.
    if (on) InvalidateRect(GetDlgItem(dialog, control), nullptr, TRUE);
}

// Points into the working copy, so writing through it edits the record. Type row 2 with the ground
// kind (2) gives record 12, list 1, because kinds and list numbers differ.
uint8_t* ListOf(EditorSession& s) { return s.copy[s.type + kFirstSelectableProductType].lists[ListOfKind(s.kind)]; }

// Stops at the first empty entry, which is the true count only because the lists are kept packed.
// A full list has no empty entry and gives kProductListLength.
int EntryCount(const uint8_t* list) {
    int n = 0;
    while (n < kProductListLength && list[n] != kProductListEmpty) ++n;
    return n;
}

// Entries stand packed from the start of a list; a file with gaps is packed as it is read, so
// row n of the type list is always entry n.
void PackLists(ProductTypeRecord* records) {
    // Packs in place: n never passes i, so no entry is overwritten before it is read. 5, empty, 9
    // becomes 5, 9, empty.
    for (int r = 0; r < kProductTypeCount; ++r) {
        for (auto& list : records[r].lists) {
            int n = 0;
            for (int i = 0; i < kProductListLength; ++i)
                if (list[i] != kProductListEmpty) list[n++] = list[i];
            std::fill(list + n, list + kProductListLength, kProductListEmpty);
        }
    }
}

// "name<TAB>price<TAB>" of a weapon row.
std::string WeaponRowText(const WeaponRecord& weapon) {
    const std::string name = FixedFieldToString(weapon.name, sizeof weapon.name);
    char text[64];
    std::snprintf(text, sizeof text, "%-16s\t%6ld\t", name.c_str(), static_cast<long>(weapon.price));
    return text;
}

void AddWeaponRow(HWND dialog, int control, const WeaponRecord* weapons, int weapon) {
    AddProductRow(dialog, control, WeaponRowText(weapons[weapon]).c_str(), weapons[weapon].classCode, 1, 1, weapon);
}

// The type's list for the kind from `first_row` on; the listed weapons are no candidates.
void FillTypeList(HWND dialog, EditorSession& s, int first_row) {
    // Only rows from first_row on are rebuilt; weapons in earlier rows had their flags cleared
    // when those rows were filled.
    SetListRedraw(dialog, kProductTypeListId, false);
    ClearProductRows(dialog, kProductTypeListId, first_row);
    const uint8_t* list = ListOf(s);
    for (int i = std::max(first_row, 0); i < kProductListLength; ++i) {
        const int weapon = list[i];
        if (weapon == kProductListEmpty) continue;
        AddWeaponRow(dialog, kProductTypeListId, s.weapons, weapon);
        s.candidates[weapon].flag = 0;
    }
    SetListRedraw(dialog, kProductTypeListId, true);
}

// The candidate rows from weapon `first_weapon` on; answers the row count.
LRESULT FillCandidateList(HWND dialog, EditorSession& s, int first_weapon) {
    SetListRedraw(dialog, kProductCandidateListId, false);
    // The rows kept are the shown weapons below first_weapon. With 3, 8 and 12 shown and
    // first_weapon 8, one row stays and the list is refilled from row 1.
    ClearProductRows(dialog, kProductCandidateListId,
                     first_weapon > 0 ? CountCandidatesBefore(s.candidates, first_weapon) : 0);
    for (int w = std::max(first_weapon, 0); w < kWeaponCount; ++w) {
        // A cleared flag is not set again here, so a weapon refused for one kind or nationality
        // stays out until ResetCandidates runs.
        if (!IsCandidateWeapon(s.weapons, s.nationality, w, s.kind)) {
            s.candidates[w].flag = 0;
            continue;
        }
        if (s.candidates[w].flag != 1) continue;
        AddWeaponRow(dialog, kProductCandidateListId, s.weapons, w);
        // Marks the weapon as shown. From here on the table counts it as a row, so it must be set
        // exactly when a row is added.
        s.candidates[w].weapon = static_cast<uint16_t>(w);
    }
    SetListRedraw(dialog, kProductCandidateListId, true);
    return Send(dialog, kProductCandidateListId, LB_GETCOUNT);
}

// A weapon of -1 refills both lists from the start; otherwise only the rows from `row` and from
// `weapon` on are rebuilt. The type list goes first because it clears the flags of listed weapons,
// which the candidate fill then reads. A weapon of another nationality has no candidate row, so
// that list is left alone.
void RefreshEditorLists(HWND dialog, EditorSession& s, int weapon, int row) {
    FillTypeList(dialog, s, row);
    if (weapon < 0 || IsWeaponOfNationality(s.weapons, weapon, s.nationality))
        FillCandidateList(dialog, s, weapon < 0 ? 0 : weapon);
    ShowProductListCount(dialog);
}

// After a row left `list`: the selection stays on the row, or on the one before when the list
// got shorter; the button is disabled when the list became empty.
void KeepSelection(HWND dialog, int list, int button, LRESULT row) {
    const LRESULT count = Send(dialog, list, LB_GETCOUNT);
    if (count <= 0) {
        EnableItem(dialog, button, false);
        return;
    }
    // Removing row 3 of four rows leaves three, and min(3, 2) selects row 2.
    Send(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(std::min(row, count - 1)));
}

void AddSelectedCandidate(HWND dialog, EditorSession& s) {
    const LRESULT row = Send(dialog, kProductCandidateListId, LB_GETCURSEL);
    // Without a selection the row is -1, which gives weapon -1 and ends below. Otherwise rows
    // follow weapon order: with 3, 8 and 12 shown, row 1 is weapon 8.
    const int weapon = GetCandidateWeapon(s.candidates, static_cast<int>(row));
    uint8_t* list = ListOf(s);
    const int count = EntryCount(list);
    if (weapon < 0 || count >= kProductListLength) return;
    // The weapon fits the byte and cannot equal the empty mark, as IsCandidateWeapon admits none
    // above 254. Writing at `count` keeps the list packed.
    list[count] = static_cast<uint8_t>(weapon);
    s.candidates[weapon].flag = 0;
    RefreshEditorLists(dialog, s, weapon, count);
    Send(dialog, kProductTypeListId, LB_SETCURSEL, static_cast<WPARAM>(-1));
    KeepSelection(dialog, kProductCandidateListId, kProductAddButtonId, row);
}

void DeleteSelectedEntry(HWND dialog, EditorSession& s) {
    const LRESULT row = Send(dialog, kProductTypeListId, LB_GETCURSEL);
    uint8_t* list = ListOf(s);
    if (row < 0 || row >= EntryCount(list)) return;
    const int weapon = list[row];
    // Closes the gap so that entries stay packed. The last byte is then emptied, or a full list
    // would hold its last entry twice.
    std::memmove(list + row, list + row + 1, static_cast<size_t>(kProductListLength - row - 1));
    list[kProductListLength - 1] = kProductListEmpty;
    // Offers the weapon again; FillCandidateList clears the flag once more if it fails another
    // candidate test.
    if (IsWeaponOfNationality(s.weapons, weapon, s.nationality)) s.candidates[weapon].flag = 1;
    RefreshEditorLists(dialog, s, weapon, static_cast<int>(row));
    Send(dialog, kProductCandidateListId, LB_SETCURSEL, static_cast<WPARAM>(-1));
    KeepSelection(dialog, kProductTypeListId, kProductDeleteButtonId, row);
}

// A new nationality, type or kind: the candidates start over and both lists are refilled.
void StartLists(HWND dialog, EditorSession& s) {
    // Flags cleared for the previous choice would otherwise keep out weapons that fit the new one.
    ResetCandidates(s.candidates);
    RefreshEditorLists(dialog, s, -1, 0);
}

void FillNationalityCombo(HWND dialog, EditorSession& s) {
    for (int i = 0; i < kProductTypeCount; ++i) {
        char name[32];
        // Row i is nationality i, tested as bit i of a weapon's mask, so the combo's row can be
        // used directly as the nationality.
        GetNationalityName(uint32_t{1} << i, name, sizeof name);
        const LRESULT row = AddProductRow(dialog, kNationalityComboId, name, kNoCategoryIcon, 1, 1, i);
        if (row < 0) continue;
        if (ListItemData* block = ListItemDataOf(static_cast<uintptr_t>(
                Send(dialog, kNationalityComboId, CB_GETITEMDATA, static_cast<WPARAM>(row)))))
            block->value = reinterpret_cast<uintptr_t>(s.flags[i]);
    }
    Send(dialog, kNationalityComboId, CB_SETCURSEL, 0);
}

void CenterOnScreen(HWND dialog) {
    RECT rc{};
    GetWindowRect(dialog, &rc);
    CenterWindowOnScreen(dialog, rc.right - rc.left, rc.bottom - rc.top, SWP_NOSIZE | SWP_NOZORDER);
}

// The session must exist before any fill, since the helpers write into it. A failed read or lock
// ends the dialog with 0 and leaves the clean-up to DestroyEditor. The lists are filled only after
// the records are packed and the weapon table is locked, because their rows come from both.
INT_PTR InitEditor(HWND dialog) {
    SetProductEditorMode(1);
    gEditor = std::make_unique<EditorSession>();
    EditorSession& s = *gEditor;
    ResetCandidates(s.candidates);
    LoadFlagBitmaps(s.flags);
    FillNationalityCombo(dialog, s);
    if (!ReadProductTypesForEdit(dialog, s.copy)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    PackLists(s.copy);
    s.weapons = LockWeaponTable();
    if (!s.weapons) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    SetProductNationColor(1);
    RefreshEditorLists(dialog, s, -1, 0);
    CheckRadioButton(dialog, kGroundRadio, kAirRadio, kAirRadio);
    EnableItem(dialog, kProductAddButtonId, false);
    EnableItem(dialog, kProductDeleteButtonId, false);
    SelectFocusedListRow(dialog, s.focus, 0);
    CenterOnScreen(dialog);
    EnableItem(dialog, kRenameButton, true);
    // The weapon details window is not part of the program yet: its button stays off.
    EnableItem(dialog, kDetailsButton, false);
    s.editing = 1;
    return TRUE;
}

// Windows can send this before WM_INITDIALOG, when there is no session yet, so it relies on the
// dialog and the item alone. A font height of 20 gives rows of 20, one of 13 gives 16.
void MeasureRow(HWND dialog, MEASUREITEMSTRUCT* item) {
    if (!item) return;
    const int id = static_cast<int>(item->CtlID);
    if (id != kProductTypeListId && id != kProductCandidateListId && id != kNationalityComboId) return;
    const int height = std::max(kMinRowHeight, DialogFontHeight(dialog));
    item->itemHeight = static_cast<UINT>(height);
    item->itemWidth = id == kNationalityComboId ? kComboRowWidth : kListRowWidth;
}

void SaveAndEnd(HWND dialog, EditorSession& s) {
    // After a failed write the dialog stays open with the edits intact, so the user can try again.
    // The table is reloaded only after the write, so that it picks up the new records.
    if (!WriteProductTypes(dialog, s.copy)) return;
    LoadProductTypeTable();
    EndDialog(dialog, 1);
}

void OnListNotice(HWND dialog, EditorSession& s, int list, WORD code) {
    const bool candidates = list == kProductCandidateListId;
    if (code == LBN_SELCHANGE) {
        // Only one list keeps a selection, and only its button can be enabled. LB_SETCURSEL sends
        // no LBN_SELCHANGE, so clearing the other list does not come back here.
        Send(dialog, candidates ? kProductTypeListId : kProductCandidateListId, LB_SETCURSEL, static_cast<WPARAM>(-1));
        const bool rows = Send(dialog, list, LB_GETCOUNT) > 0;
        EnableItem(dialog, candidates ? kProductAddButtonId : kProductDeleteButtonId, rows && s.editing);
        EnableItem(dialog, candidates ? kProductDeleteButtonId : kProductAddButtonId, false);
        s.focus = candidates ? 0 : 1;
    } else if (code == LBN_DBLCLK) {
        if (candidates) AddSelectedCandidate(dialog, s);
        else DeleteSelectedEntry(dialog, s);
    }
}

void OnKind(HWND dialog, EditorSession& s, int kind) {
    s.kind = kind;
    StartLists(dialog, s);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
    // Controls can send notices while no session exists, before InitEditor or after DestroyEditor.
    if (!gEditor) return FALSE;
    EditorSession& s = *gEditor;
    const int id = LOWORD(wparam);
    const WORD code = HIWORD(wparam);
    switch (id) {
    case kProductCandidateListId:
    case kProductTypeListId:
        OnListNotice(dialog, s, id, code);
        return TRUE;
    case kProductAddButtonId:
        AddSelectedCandidate(dialog, s);
        return TRUE;
    case kProductDeleteButtonId:
        if (Send(dialog, kProductTypeListId, LB_GETCOUNT) > 0) DeleteSelectedEntry(dialog, s);
        return TRUE;
    case kRenameButton:
        RenameProductType(dialog, s.copy, s.type + kFirstSelectableProductType);
        return TRUE;
    case kNationalityComboId:
    case kProductTypeComboId:
        // Other combo notices, such as opening the drop-down, must not refill the lists.
        if (code != CBN_SELCHANGE) return FALSE;
        if (const LRESULT row = Send(dialog, id, CB_GETCURSEL); row >= 0) {
            (id == kNationalityComboId ? s.nationality : s.type) = static_cast<int>(row);
            StartLists(dialog, s);
            SelectFocusedListRow(dialog, s.focus, 0);
            ShowProductListCount(dialog);
            if (id == kProductTypeComboId) EnableItem(dialog, kRenameButton, true);
        }
        return TRUE;
    case kAirRadio:
        OnKind(dialog, s, kKindAir);
        return TRUE;
    case kGroundRadio:
        OnKind(dialog, s, kKindGround);
        return TRUE;
    case kSeaRadio:
        OnKind(dialog, s, kKindSea);
        return TRUE;
    case kOkButton:
        SaveAndEnd(dialog, s);
        return TRUE;
    // This button drops the edits without asking, unlike IDCANCEL below.
    case kCancelButton:
        EndDialog(dialog, 0);
        return TRUE;
    case IDCANCEL:
        // The close box or the closing key: OK leaves without saving, Cancel saves.
        if (MessageBox(dialog, LoadResString(kQuitWithoutSaving), GetTitleString(), MB_OKCANCEL) == IDOK)
            EndDialog(dialog, 0);
        else
            SaveAndEnd(dialog, s);
        return TRUE;
    default:
        return FALSE;
    }
}

// The rows go before the bitmaps because the nationality rows hold their handles. The unlock is
// skipped when InitEditor never got the table. The session goes last, as the steps before it read
// from it.
void DestroyEditor(HWND dialog) {
    ClearProductRows(dialog, kNationalityComboId, 0);
    ClearProductRows(dialog, kProductTypeListId, 0);
    ClearProductRows(dialog, kProductCandidateListId, 0);
    if (gEditor) {
        DeleteFlagBitmaps(gEditor->flags);
        if (gEditor->weapons) UnlockWeaponTable();
        gEditor.reset();
    }
    SetProductEditorMode(0);
}

} // namespace

INT_PTR ShowProductionEdit(HWND owner) {
    const INT_PTR answer = DialogBoxParam(nullptr, kEditorTemplate, owner, productdlg, 0);
    // A dialog that could not be created answers 0 or -1, and both count as not saved.
    return answer == 1 ? 1 : 0;
}

INT_PTR productdlg(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        return InitEditor(dialog);
    case WM_MEASUREITEM:
        MeasureRow(dialog, reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_DRAWITEM:
        DrawProductRow(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_COMMAND:
        return OnCommand(dialog, wparam);
    case WM_DESTROY:
        DestroyEditor(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

void RenameProductType(HWND dialog, ProductTypeRecord* copy, int record) {
    if (!copy || record < kFirstSelectableProductType || record >= kProductTypeCount) return;
    // One byte more than the field, so that a name filling all 16 bytes still ends in a zero.
    char name[kNameBytes + 1] = {};
    std::memcpy(name, copy[record].name, kNameBytes);
    EnableToolAndCommand(0, 1);
    const INT_PTR answer =
        DialogBoxParam(nullptr, MAKEINTRESOURCE(kRenameDialog), dialog, ProductNameDlgProc, reinterpret_cast<LPARAM>(name));
    // Runs before the answer is looked at, so that a cancelled rename also closes the bracket
    // opened above.
    EnableToolAndCommand(1, 1);
    if (answer != IDOK) return;
    StringToFixedField(name, copy[record].name, kNameBytes);
    const auto row = static_cast<WPARAM>(record - kFirstSelectableProductType);
    // A combo has no message to replace a row's text, so the row is deleted and inserted again at
    // the same place. Deleting the selected row loses the selection, hence CB_SETCURSEL; it sends
    // no CBN_SELCHANGE, so the weapon lists are not refilled.
    Send(dialog, kProductTypeComboId, CB_DELETESTRING, row);
    Send(dialog, kProductTypeComboId, CB_INSERTSTRING, row, reinterpret_cast<LPARAM>(name));
    Send(dialog, kProductTypeComboId, CB_SETCURSEL, row);
    SetFocus(GetDlgItem(dialog, kProductTypeComboId));
}

INT_PTR ProductNameDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        // Keeps the caller's buffer for the OK branch. It lives on RenameProductType's stack,
        // which lasts as long as the modal dialog does.
        SetWindowLong(dialog, DWLP_USER, lparam);
        SetDlgItemText(dialog, kNameEdit, reinterpret_cast<const char*>(lparam));
        Send(dialog, kNameEdit, EM_LIMITTEXT, kNameBytes);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            char typed[128] = {};
            GetDlgItemText(dialog, kNameEdit, typed, sizeof typed);
            // The record holds 16 bytes: a longer text is cut, keeping double-byte characters whole.
            auto* name = reinterpret_cast<char*>(GetWindowLong(dialog, DWLP_USER));
            CopyCp932ToBuffer(typed, name, kNameBytes + 1);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            // The buffer is left as it was, and the caller ignores it for any answer but IDOK.
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
