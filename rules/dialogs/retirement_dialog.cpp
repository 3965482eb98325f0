/*
 * Shows parties in an owner-drawn list whose headers sort it, and deletes the selected ones once
 * the dialog has closed with OK. The opener collects the parties, RunRetirementTable keeps the
 * used ones in a table on its stack, and the dialog procedure finds that table again through the
 * window's user slot. List box row numbers are used directly as indices into the table's rows, so
 * after each sort the list must be refilled before it is read or drawn. The selection travels back
 * through the caller's result array, and the records stay untouched while the dialog runs.
 */
#include "rules/dialogs/retirement_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/device_bitmaps.h"
#include "display/product_rows.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/dialogs/detail_windows.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/exp_rank.h"
#include "rules/party_release.h"
#include "rules/production.h"

namespace {

constexpr const char* kTemplate = "RetirementDialogBox";
constexpr int kFirstHeader = 21008;
constexpr int kList = 24006;
constexpr int kSelectedCount = 21006;
constexpr int kRowCount = 21007;
constexpr int kOk = 20001;
constexpr int kCancel = 20002;
constexpr int kHeaderHeight = 22;
constexpr int kMinRowHeight = 18;
constexpr int kTextHeight = 12;
constexpr int kColumnMargin = 4;
// Marks an empty result place as well as a record without a weapon, and doubles as the class key
// when no weapon is found.
constexpr uint16_t kNone = 0xFFFF;

// The table while it is open.
struct RetirementTable {
    std::vector<uint16_t> rows;
    // Borrowed from the caller, with room for kRetirementMaxResults entries; written on OK.
    uint16_t* result = nullptr;
    uint8_t selected = 0;
    int rowHeight = kMinRowHeight;
    // Normal pictures in the first eight places, sorted ones in the next eight. The dialog owns
    // them until WM_DESTROY.
    HBITMAP headers[2 * kRetirementColumnCount] = {};
};

bool IsUsedParty(uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    return parties && party < kPartyCount && parties[party].weapon != kNone;
}

const WeaponRecord* WeaponOf(const PartyRecord& party) {
    const WeaponRecord* weapons = GetWeaponTable();
    return weapons && party.weapon < kWeaponCount ? &weapons[party.weapon] : nullptr;
}

std::string Name(const char (&field)[16]) { return RecordName(field); }

// The key of a numeric column.
long NumericKey(uint16_t party, int column) {
    // The index is used unchecked, so callers must pass a party that IsUsedParty has accepted.
    const PartyRecord& p = GetPartyTable()[party];
    switch (column) {
    case 0: return party;
    case 1: {
        const WeaponRecord* w = WeaponOf(p);
        // Without a valid weapon the key is 65535, which puts the party behind smaller class codes
        // in ascending order.
        return w ? w->classCode : kNone;
    }
    case 4: return p.strength;
    case 5: return p.experience;
    case 6: return p.morale;
    default: return p.fuel;
    }
}

// Serves columns 2 and 3. A party without a valid weapon gets an empty text, which sorts before
// every name in ascending order.
std::string TextKey(uint16_t party, int column) {
    const PartyRecord& p = GetPartyTable()[party];
    if (column == 2) return Name(p.name);
    const WeaponRecord* w = WeaponOf(p);
    return w ? Name(w->name) : std::string();
}

std::string RowText(uint16_t party) {
    const PartyRecord& p = GetPartyTable()[party];
    const WeaponRecord* w = WeaponOf(p);
    char rank[4] = {};
    GetPartyExpRankText(p, rank);
    char text[128];
    // One tab ends each of the eight fields DrawRetirementRow splits again. The second stays empty
    // because an icon is drawn there, and party index 4 is shown as 5.
    std::snprintf(text, sizeof text, "%d\t\t%s\t%s\t%d\t%s\t%d\t%d\t", party + 1, Name(p.name).c_str(),
                  w ? Name(w->name).c_str() : "", p.strength, rank, p.morale, p.fuel);
    return text;
}

LRESULT SendList(HWND dialog, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendDlgItemMessage(dialog, kList, msg, wparam, lparam);
}

void ShowCounts(HWND dialog, const RetirementTable& t) {
    SetItemFormat(dialog, kSelectedCount, "%2d", t.selected);
    SetItemFormat(dialog, kRowCount, "%2d", static_cast<int>(t.rows.size()));
}

// Empties the list and adds the rows in their present order, the caret on the first.
void FillList(HWND dialog, RetirementTable& t) {
    SendList(dialog, LB_RESETCONTENT);
    for (uint16_t party : t.rows) {
        const LRESULT row = SendList(dialog, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(party).c_str()));
        // The item data carries the weapon class to the drawing code, which picks the icon from
        // it. A negative row means the string was not added, so there is nothing to attach it to.
        if (row >= 0) SendList(dialog, LB_SETITEMDATA, static_cast<WPARAM>(row), NumericKey(party, 1));
    }
    SendList(dialog, LB_SETCARETINDEX, 0);
    // Resetting the content also dropped the selection, so the count has to start again at zero.
    t.selected = 0;
    ShowCounts(dialog, t);
    // Which header shows its sorted picture depends on the sort state, so all of them are redrawn
    // after a possible change.
    for (int c = 0; c < kRetirementColumnCount; ++c) InvalidateRect(GetDlgItem(dialog, kFirstHeader + c), nullptr, FALSE);
}

// The headers side by side from the first one's place, the list under them as wide as the
// headers plus 8 and a whole number of rows high.
void LayOut(HWND dialog, RetirementTable& t) {
    RECT first{};
    GetWindowRect(GetDlgItem(dialog, kFirstHeader), &first);
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    POINT origin{first.left, first.top};
    ScreenToClient(dialog, &origin);
    int x = origin.x;
    for (int c = 0; c < kRetirementColumnCount; ++c) {
        MoveWindow(GetDlgItem(dialog, kFirstHeader + c), x, origin.y, kRetirementColumnWidths[c], kHeaderHeight, TRUE);
        x += kRetirementColumnWidths[c];
    }
    t.rowHeight = std::max(kMinRowHeight, DialogFontHeight(dialog));
    // A fixed-height owner-drawn list asks for its item height before WM_INITDIALOG, when no table
    // is attached yet, so the height is set explicitly here.
    SendList(dialog, LB_SETITEMHEIGHT, 0, t.rowHeight);
    HWND list = GetDlgItem(dialog, kList);
    RECT box{};
    GetWindowRect(list, &box);
    // Whole rows only, and at least one: a box 190 high with 18-pixel rows gives 10 rows and a new
    // height of 182. The widths add up to 448, so the list becomes 456 wide.
    const int rows = std::max(1, static_cast<int>(box.bottom - box.top) / t.rowHeight);
    MoveWindow(list, origin.x, origin.y + kHeaderHeight, x - origin.x + 8, rows * t.rowHeight + 2, TRUE);
}

INT_PTR Init(HWND dialog, RetirementTable* t) {
    // Must come first, because the layout and filling below can send messages that reach the table
    // through this slot.
    SetWindowLong(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    for (int i = 0; i < 2 * kRetirementColumnCount; ++i) {
        HPALETTE palette = nullptr;
        // Runs through 16 consecutive resources: index 0 loads 8977 and index 8 loads 8985, the
        // first sorted picture. Only the bitmap is kept, so a returned palette is freed at once.
        t->headers[i] = LoadBitmapResource(kRetirementNormalHeaderBitmap + i, &palette);
        if (palette) DeleteObject(palette);
    }
    LayOut(dialog, *t);
    // Every opening starts in the order of the party numbers.
    GetRetirementSort() = RetirementSort{};
    SortRetirementRows(t->rows.data(), static_cast<int>(t->rows.size()), 0, 0);
    FillList(dialog, *t);
    CenterRuleDialog(dialog);
    return TRUE;
}

void DrawHeader(const RetirementTable& t, const DRAWITEMSTRUCT* item) {
    const int c = static_cast<int>(item->CtlID) - kFirstHeader;
    const bool sorted = GetRetirementSort().column == c;
    // With column 2 sorted, its picture is headers[10]; otherwise it is headers[2].
    HBITMAP picture = t.headers[(sorted ? kRetirementColumnCount : 0) + c];
    if (picture) BlitBitmapPart(item->hDC, item->rcItem.left, item->rcItem.top, picture, 0, 0,
                                kRetirementColumnWidths[c], kHeaderHeight);
}

void DrawRetirementRow(const RetirementTable& t, const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    const RECT& rc = item->rcItem;
    // An item number of -1 means the list is empty but has the focus, so there is no row to read.
    if (item->itemID == static_cast<UINT>(-1)) {
        DrawFocusRect(dc, &rc);
        return;
    }
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF text_color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    char text[128] = {};
    // The text is fetched only if it fits with its terminator, at most 127 bytes; a longer one
    // leaves the columns blank.
    if (SendMessage(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0) < static_cast<LRESULT>(sizeof text))
        SendMessage(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text));
    std::string_view rest = text;
    int left = rc.left;
    for (int c = 0; c < kRetirementColumnCount; ++c) {
        const size_t tab = rest.find('\t');
        const std::string part(rest.substr(0, tab));
        // When no tab is left, the last piece has been taken and the remaining columns come out
        // empty.
        rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
        const UINT align = c == 2 || c == 3 ? DT_LEFT : DT_RIGHT;
        DrawTextInRect(dc, left, rc.top, left + kRetirementColumnWidths[c] - kColumnMargin, rc.bottom, part.c_str(),
                       kTextHeight, 1, text_color, align);
        if (c == 1 && item->itemID < t.rows.size()) {
            // The type column shows the weapon's category icon in the nation's colours.
            const uint16_t party = t.rows[item->itemID];
            // Centres the icon across the column. Parties are stored in equal blocks per nation,
            // so the division plus one gives a nation number counted from 1.
            DrawCategoryIcon(dc, left + (kRetirementColumnWidths[c] - kCategoryIconSize) / 2, rc.top + 1,
                             static_cast<int>(item->itemData), party / kPartiesPerNation + 1);
        }
        left += kRetirementColumnWidths[c];
        if (c < kRetirementColumnCount - 1) {
            MoveToEx(dc, left, rc.top, nullptr);
            LineTo(dc, left, rc.bottom);
        }
    }
    if ((item->itemAction & ODA_FOCUS) != 0) DrawFocusRect(dc, &rc);
}

void Confirm(HWND dialog, RetirementTable& t) {
    int picked[kRetirementMaxResults] = {};
    // The list box returns at most 40 row numbers, and further selected rows are left out. An
    // error is negative, so the loop does not run and the result keeps its 0xFFFF entries.
    const LRESULT n = SendList(dialog, LB_GETSELITEMS, kRetirementMaxResults, reinterpret_cast<LPARAM>(picked));
    for (LRESULT i = 0; i < n && i < kRetirementMaxResults; ++i) {
        const int row = picked[i];
        if (row >= 0 && static_cast<size_t>(row) < t.rows.size()) t.result[i] = t.rows[static_cast<size_t>(row)];
    }
    EndDialog(dialog, 1);
}

INT_PTR OnCommand(HWND dialog, RetirementTable& t, WPARAM wparam) {
    const int id = LOWORD(wparam);
    const WORD code = HIWORD(wparam);
    if (id >= kFirstHeader && id < kFirstHeader + kRetirementColumnCount) {
        ClickRetirementHeader(t.rows.data(), static_cast<int>(t.rows.size()), id - kFirstHeader);
        // The click has reordered the rows, so the list is rebuilt straight away; this also clears
        // the person's selection.
        FillList(dialog, t);
        return TRUE;
    }
    switch (id) {
    case kList:
        if (code == LBN_SELCHANGE) {
            const auto count = static_cast<uint8_t>(SendList(dialog, LB_GETSELCOUNT));
            // LB_ERR is -1 and becomes 255 in a byte; in that case the previous count stays.
            if (count != 255) t.selected = count;
            ShowCounts(dialog, t);
        } else if (code == LBN_DBLCLK) {
            const LRESULT row = SendList(dialog, LB_GETCARETINDEX);
            if (row >= 0 && static_cast<size_t>(row) < t.rows.size()) ShowPartyDetails(dialog, t.rows[static_cast<size_t>(row)]);
        }
        return TRUE;
    case kOk:
        Confirm(dialog, t);
        return TRUE;
    case kCancel:
    // Escape and the close box arrive as IDCANCEL and end the dialog like the cancel button, with
    // the result array still all 0xFFFF.
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

RetirementTable* TableOf(HWND dialog) { return reinterpret_cast<RetirementTable*>(GetWindowLong(dialog, DWLP_USER)); }

} // namespace

RetirementSort& GetRetirementSort() {
    static RetirementSort sort;
    return sort;
}

int CompareRetirementRows(uint16_t a, uint16_t b, int column, int descending) {
    int order = 0;
    if (column == 2 || column == 3) {
        const int c = TextKey(a, column).compare(TextKey(b, column));
        // Reduced to -1, 0 or 1, so that turning the sign below reverses the order exactly.
        order = (c > 0) - (c < 0);
    } else {
        const long ka = NumericKey(a, column);
        const long kb = NumericKey(b, column);
        order = (ka > kb) - (ka < kb);
    }
    // Strength 10 against 7 gives 1 and turns into -1, so the stronger party comes first; the
    // descending flag then turns it back and puts the weaker one first.
    if (column >= 4) order = -order;
    return descending ? -order : order;
}

void SortRetirementRows(uint16_t* rows, int count, int column, int descending) {
    if (!rows || count <= 0 || column < 0 || column >= kRetirementColumnCount) return;
    // Equal keys are not less in either direction, so sorting by strength after sorting by name
    // leaves parties of equal strength in name order.
    std::stable_sort(rows, rows + count, [&](uint16_t a, uint16_t b) {
        return CompareRetirementRows(a, b, column, descending) < 0;
    });
}

void ClickRetirementHeader(uint16_t* rows, int count, int column) {
    if (column < 0 || column >= kRetirementColumnCount) return;
    RetirementSort& sort = GetRetirementSort();
    // Needs the previous column, so sort.column is overwritten only at the end. As an opening
    // starts on column 0 ascending, the first click on that header already gives descending order.
    sort.descending = column == sort.column && !sort.descending ? 1 : 0;
    SortRetirementRows(rows, count, column, sort.descending);
    sort.column = column;
}

void RetireParties(const uint16_t result[kRetirementMaxResults]) {
    for (int i = 0; i < kRetirementMaxResults; ++i) {
        // Each record is tested just before its deletion, so a party that already went as cargo of
        // an earlier one is skipped.
        if (IsUsedParty(result[i])) DeleteParty(result[i], 0);
    }
}

INT_PTR RunRetirementTable(HWND owner, const uint16_t* rows, int count, uint16_t result[kRetirementMaxResults]) {
    // Filled before the dialog runs, so cancelling or failing to open leaves no party named.
    std::fill(result, result + kRetirementMaxResults, kNone);
    RetirementTable table;
    table.result = result;
    for (int i = 0; rows && i < count; ++i)
        if (IsUsedParty(rows[i])) table.rows.push_back(rows[i]);
    const INT_PTR answer = RunRuleDialog(kTemplate, RetirementDlgProc, reinterpret_cast<LPARAM>(&table), owner);
    // A dialog that could not be created answers -1, which counts as cancel here.
    return answer == 1 ? 1 : 0;
}

INT_PTR ShowRetirementDialog(HWND owner) {
    uint16_t stock[kPartyCount];
    const int count = GetAllocationStock(1, stock, kPartyCount);
    uint16_t result[kRetirementMaxResults];
    const INT_PTR answer = RunRetirementTable(owner, stock, std::min(count, kPartyCount), result);
    if (answer != 0) RetireParties(result);
    return answer;
}

INT_PTR RetirementDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) return Init(dialog, reinterpret_cast<RetirementTable*>(lparam));
    RetirementTable* t = TableOf(dialog);
    // Messages that arrive before WM_INITDIALOG find no table and are left to the default
    // handling.
    if (!t) return FALSE;
    switch (msg) {
    case WM_MEASUREITEM:
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam); item && item->CtlID == kList)
            item->itemHeight = static_cast<UINT>(t->rowHeight);
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (!item) return FALSE;
        if (item->CtlID == kList) DrawRetirementRow(*t, item);
        else DrawHeader(*t, item);
        return TRUE;
    }
    case WM_COMMAND:
        return OnCommand(dialog, *t, wparam);
    case WM_DESTROY:
        for (HBITMAP& picture : t->headers) {
            if (picture) DeleteObject(picture);
            // Cleared after deletion, so a late draw request finds no picture and skips it.
            picture = nullptr;
        }
        return TRUE;
    default:
        return FALSE;
    }
}
