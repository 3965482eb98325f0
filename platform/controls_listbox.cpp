// The "listbox" class: rows of CP932 strings or owner-drawn rows with item data, single or
// multiple selection, the caret, scrolling by the top index and the LBN_ notifications. A
// multi-column list (LBS_MULTICOLUMN) fills its columns top to bottom, left to right, and
// scrolls by whole columns on its horizontal bar. Owner-drawn rows are drawn whole when
// painted and at once with ODA_SELECT and ODA_FOCUS as the selection, the caret and the focus
// move; an empty list with the focus draws item -1 with ODA_FOCUS.
#include "platform/controls_common.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_input.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

using plat::FindWindowObject;

namespace {

// Holds until LB_SETCOLUMNWIDTH sets another width.
constexpr int kDefaultColumnWidth = 100;

struct Row {
    std::string text; // CP932
    uintptr_t data = 0;
    // Used by multiple-selection lists; a single-selection list goes by ListState::cur, and
    // IsSelected picks the right one.
    bool selected = false;
    // May differ from row to row only with LBS_OWNERDRAWVARIABLE.
    int height = 16;
};

// Changes to the rows, their sizes or top must be followed by UpdateBar, mostly through Changed,
// which brings top back into range and sets the scroll bar. Rows, cur, caret and top are plain
// indexes, so inserting and deleting has to move cur along.
struct ListState : plat::ControlState {
    std::vector<Row> rows;
    int cur = -1;   // the selection of a single-selection list
    // The row that carries the focus mark. FocusLeaves sets it to -1 for a moment while it draws.
    int caret = 0;
    // The first row shown. In a multi-column list UpdateBar keeps it at the start of a column.
    int top = 0;
    // At least 1, since the column arithmetic divides by it.
    int item_height = 16;
    int anchor = 0; // where a Shift-click range of an extended selection starts
    int extent = 0; // horizontal extent
    int column_width = kDefaultColumnWidth;
};

DWORD StyleOf(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    // A missing window counts as having no style bits.
    return w != nullptr ? w->style : 0;
}

bool Multi(HWND hwnd) { return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool OwnerDrawn(HWND hwnd) { return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool HasStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & LBS_HASSTRINGS) != 0; }
bool MultiColumn(HWND hwnd) { return (StyleOf(hwnd) & LBS_MULTICOLUMN) != 0; }

int ClientHeight(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.bottom;
}

int ClientWidth(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.right;
}

// Multi-column lists: rows of the one item height fill a column; the top index is the first row
// of the leftmost column shown.
int RowsPerColumn(HWND hwnd, const ListState& s) { return std::max(1, ClientHeight(hwnd) / s.item_height); }
// A column that is cut off at the right does not count: 250 pixels with columns of 100 give 2.
int WholeColumnsShown(HWND hwnd, const ListState& s) { return std::max(1, ClientWidth(hwnd) / s.column_width); }
int ColumnCount(HWND hwnd, const ListState& s) {
    const int per = RowsPerColumn(hwnd, s);
    // Rounds up, so 10 rows at 4 to a column make 3 columns.
    return (static_cast<int>(s.rows.size()) + per - 1) / per;
}
int FirstColumn(HWND hwnd, const ListState& s) { return s.top / RowsPerColumn(hwnd, s); }

RECT RowRect(HWND hwnd, const ListState& s, int index) {
    if (MultiColumn(hwnd)) {
        const int per = RowsPerColumn(hwnd, s);
        const int column = index / per - FirstColumn(hwnd, s), row = index % per;
        return RECT{column * s.column_width, row * s.item_height, (column + 1) * s.column_width, (row + 1) * s.item_height};
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    int y = 0;
    // Heights are added from top on, so a row above top would come out at 0; callers exclude such
    // rows first.
    for (int i = s.top; i < index && i < static_cast<int>(s.rows.size()); ++i) y += s.rows[static_cast<size_t>(i)].height;
    // An index past the end gets the common height. The focus mark of an empty list needs that.
    const int h = index < static_cast<int>(s.rows.size()) ? s.rows[static_cast<size_t>(index)].height : s.item_height;
    return RECT{0, y, client.right, y + h};
}

// Counts only rows that fit whole: a height of 50 with rows of 16 gives 3. At least 1 is returned,
// so that a page always moves even when a row is taller than the list.
int VisibleRows(HWND hwnd, const ListState& s) {
    int y = 0, n = 0;
    for (size_t i = static_cast<size_t>(s.top); i < s.rows.size() && y + s.rows[i].height <= ClientHeight(hwnd); ++i, ++n)
        y += s.rows[i].height;
    return std::max(1, n);
}

// Whether a row's rectangle lies past the end of the client area.
bool PastTheEnd(HWND hwnd, const RECT& r) { return MultiColumn(hwnd) ? r.left >= ClientWidth(hwnd) : r.top >= ClientHeight(hwnd); }

// The highest top index that still fills the list: the last row then stands at the bottom (the
// last column at the right of a multi-column list).
int MaxTop(HWND hwnd, const ListState& s) {
    // With 10 rows, 4 to a column and 2 whole columns shown, the result is 4 * (3 - 2) = 4.
    if (MultiColumn(hwnd))
        return RowsPerColumn(hwnd, s) * std::max(0, ColumnCount(hwnd, s) - WholeColumnsShown(hwnd, s));
    int height = ClientHeight(hwnd);
    // Walks up from the last row while rows still fit: with a height of 50 and 10 rows of 16, rows
    // 9, 8 and 7 fit and the result is 7.
    int top = static_cast<int>(s.rows.size());
    while (top > 0 && height - s.rows[static_cast<size_t>(top - 1)].height >= 0) height -= s.rows[static_cast<size_t>(--top)].height;
    return top;
}

// Callers may set top to any number beforehand, as this brings it into range. It must run after
// each change of rows, heights, column width or window size.
void UpdateBar(HWND hwnd, ListState& s) {
    const int max_top = MaxTop(hwnd, s);
    s.top = std::clamp(s.top, 0, max_top);
    if (MultiColumn(hwnd)) {
        // Rounds down to the start of a column: with 4 rows to a column, 6 becomes 4.
        s.top -= s.top % RowsPerColumn(hwnd, s);
        // This bar counts columns, not rows, and Scroll multiplies the thumb's place back.
        SetScrollRange(hwnd, SB_HORZ, 0, max_top / RowsPerColumn(hwnd, s), FALSE);
        SetScrollPos(hwnd, SB_HORZ, FirstColumn(hwnd, s), TRUE);
        return;
    }
    SetScrollRange(hwnd, SB_VERT, 0, max_top, FALSE);
    SetScrollPos(hwnd, SB_VERT, s.top, TRUE);
}

void Changed(HWND hwnd, ListState& s) {
    UpdateBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Only a list with LBS_OWNERDRAWVARIABLE asks for each row; the others use the common height,
// which also is what remains if the parent gives no answer.
int MeasureRow(HWND hwnd, ListState& s, int index, uintptr_t data) {
    if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) == 0) return s.item_height;
    plat::Window* w = FindWindowObject(hwnd);
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(w->id), static_cast<UINT>(index), 0,
                          static_cast<UINT>(s.item_height), data};
    SendMessage(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
    // A height of 0 is raised to 1, so that each row takes up space.
    return std::max(1, static_cast<int>(mis.itemHeight));
}

// A position of -1 or one past the end appends. The row's argument is either its text or, in a
// list without strings, its item data.
LRESULT Insert(HWND hwnd, ListState& s, int at, LPARAM lparam) {
    Row row;
    if (HasStrings(hwnd)) row.text = lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
    else row.data = static_cast<uintptr_t>(lparam);
    if (at < 0 || at > static_cast<int>(s.rows.size())) at = static_cast<int>(s.rows.size());
    if ((StyleOf(hwnd) & LBS_SORT) != 0 && HasStrings(hwnd)) {
        // Finds the place after the last row that is not greater, so equal texts keep the order in
        // which they came. It relies on the rows being in byte order already: adding "b" to "a",
        // "b", "c" gives 2.
        at = static_cast<int>(std::upper_bound(s.rows.begin(), s.rows.end(), row.text,
                                               [](const std::string& t, const Row& r) { return t < r.text; }) -
                              s.rows.begin());
    }
    // The parent is asked before the row is in the list, with the position it is about to take.
    row.height = MeasureRow(hwnd, s, at, row.data);
    s.rows.insert(s.rows.begin() + at, std::move(row));
    // Keeps the selection on the same row: with cur 2, inserting at 1 makes it 3. No selection
    // (-1) is never moved, as the position is at least 0.
    if (s.cur >= at) ++s.cur;
    Changed(hwnd, s);
    return at;
}

void NotifySelChange(HWND hwnd) {
    if ((StyleOf(hwnd) & LBS_NOTIFY) != 0) plat::NotifyParent(hwnd, LBN_SELCHANGE);
}

// Moves the top index so that the row is shown, repainting the list when it moved.
void ScrollIntoView(HWND hwnd, ListState& s, int index) {
    const int before = s.top;
    if (MultiColumn(hwnd)) {
        // Scrolls by as few columns as needed. With 4 rows to a column, 2 columns shown and the
        // first at 0, row 13 is in column 3, so top becomes (3 - 2 + 1) * 4 = 8.
        const int per = RowsPerColumn(hwnd, s), column = index / per, first = FirstColumn(hwnd, s);
        if (column < first) s.top = column * per;
        else if (column >= first + WholeColumnsShown(hwnd, s)) s.top = (column - WholeColumnsShown(hwnd, s) + 1) * per;
    } else if (index < s.top) {
        s.top = index;
    } else if (index >= s.top + VisibleRows(hwnd, s)) {
        // Puts the row at the bottom: row 9 with 3 visible rows gives top 7.
        s.top = index - VisibleRows(hwnd, s) + 1;
    }
    // Runs before the comparison, so that a move undone by the range limit causes no repaint.
    UpdateBar(hwnd, s);
    if (s.top != before) InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns -1 for a point on no row, which callers take as no hit.
int HitRow(HWND hwnd, const ListState& s, int x, int y) {
    if (MultiColumn(hwnd)) {
        const int per = RowsPerColumn(hwnd, s);
        // The strip below the last whole row of a column belongs to no row; without this test it
        // would count as the first row of the next column.
        if (x < 0 || y < 0 || x >= ClientWidth(hwnd) || y / s.item_height >= per) return -1;
        // Evaluated from left to right: with top 4, 4 rows to a column, width 100 and height 16,
        // the point 130, 20 gives 4 + 1 * 4 + 1 = 9.
        const int index = s.top + x / s.column_width * per + y / s.item_height;
        return index < static_cast<int>(s.rows.size()) ? index : -1;
    }
    int top = 0;
    for (size_t i = static_cast<size_t>(s.top); i < s.rows.size(); ++i) {
        if (y >= top && y < top + s.rows[i].height) return static_cast<int>(i);
        top += s.rows[i].height;
        // Rows further down lie outside the client area.
        if (top > ClientHeight(hwnd)) break;
    }
    return -1;
}

// The index must be a real row in a multiple-selection list, as it is used without a check.
bool IsSelected(HWND hwnd, const ListState& s, int index) {
    return Multi(hwnd) ? s.rows[static_cast<size_t>(index)].selected : index == s.cur;
}

UINT ItemState(HWND hwnd, const ListState& s, int index) {
    UINT state = index >= 0 && IsSelected(hwnd, s, index) ? ODS_SELECTED : 0;
    // An empty list has its focus on item -1 although caret is then 0, so the comparison uses -1
    // there.
    if (GetFocus() == hwnd && index == (s.rows.empty() ? -1 : s.caret)) state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    return state;
}

// Asks the parent to draw one row (-1: the focus of an empty list in the first row's place).
void SendDraw(HWND hwnd, const ListState& s, int index, UINT action) {
    const uintptr_t data = index >= 0 ? s.rows[static_cast<size_t>(index)].data : 0;
    // Item -1 reaches the parent as the largest UINT, with the rectangle that the first row would
    // have.
    plat::SendDrawItem(hwnd, ODT_LISTBOX, static_cast<UINT>(index), action, ItemState(hwnd, s, index),
                       RowRect(hwnd, s, std::max(0, index)), data);
}

// Draws a row of a shown owner-drawn list at once as its selection or focus changes.
void DrawNow(HWND hwnd, const ListState& s, int index, UINT action) {
    plat::Window* w = FindWindowObject(hwnd);
    // Nothing is drawn while redrawing is switched off or the list is hidden. WM_SETREDRAW
    // repaints the whole list when drawing is switched on again.
    if (!OwnerDrawn(hwnd) || w == nullptr || !w->redraw || !IsWindowVisible(hwnd)) return;
    if (s.rows.empty() && action == ODA_FOCUS) {
        SendDraw(hwnd, s, -1, action);
        return;
    }
    // Also turns away -1 and rows scrolled off the top, for which RowRect has no proper place.
    if (index < s.top || index >= static_cast<int>(s.rows.size())) return;
    const RECT r = RowRect(hwnd, s, index);
    if (!PastTheEnd(hwnd, r)) SendDraw(hwnd, s, index, action);
}

void Paint(HWND hwnd, ListState& s) {
    if (OwnerDrawn(hwnd)) {
        ValidateRect(hwnd, nullptr);
        // The background is filled before any row is drawn, so the parent only has to draw the
        // rows themselves.
        plat::PaintWithQt(hwnd, [](QPainter& p, const QRect& area) { p.fillRect(area, Qt::white); });
        if (s.rows.empty() && GetFocus() == hwnd) SendDraw(hwnd, s, -1, ODA_FOCUS);
        // The row count is read again at each step, because the parent's drawing handler may
        // change the list.
        for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
            if (PastTheEnd(hwnd, RowRect(hwnd, s, i))) break;
            SendDraw(hwnd, s, i, ODA_DRAWENTIRE);
            // The handler may also have destroyed the window, and the state behind s with it.
            if (!IsWindow(hwnd)) return;
        }
        return;
    }
    plat::PaintWithQt(hwnd, [&](QPainter& p, const QRect& area) {
        p.fillRect(area, Qt::white);
        for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
            const RECT r = RowRect(hwnd, s, i);
            if (PastTheEnd(hwnd, r)) break;
            const Row& row = s.rows[static_cast<size_t>(i)];
            const bool selected = IsSelected(hwnd, s, i);
            const QRect qr(r.left, r.top, plat::Width(r), plat::Height(r));
            if (selected) p.fillRect(qr, QColor(0, 0, 128));
            p.setPen(selected ? Qt::white : Qt::black);
            p.drawText(qr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, plat::Cp932ToQString(row.text));
        }
    });
}

// The focus leaves the caret's row (drawn with ODA_FOCUS, no longer focused) or comes to it.
void FocusLeaves(HWND hwnd, ListState& s) {
    // Must be called while caret still names the old row.
    if (GetFocus() != hwnd) return;
    const int caret = s.caret;
    // Without a caret ItemState leaves out ODS_FOCUS, so the parent draws the row as no longer
    // focused. The real value is put back afterwards.
    s.caret = -1;
    DrawNow(hwnd, s, caret, ODA_FOCUS);
    s.caret = caret;
}
void FocusComes(HWND hwnd, const ListState& s) {
    // Called once caret names the new row, so that ItemState adds ODS_FOCUS for it.
    if (GetFocus() == hwnd) DrawNow(hwnd, s, s.caret, ODA_FOCUS);
}

// The old row is redrawn before the change and the new one after it, since both drawings take
// their state from caret. The selection is not touched.
void MoveCaret(HWND hwnd, ListState& s, int index) {
    if (s.caret == index) return;
    FocusLeaves(hwnd, s);
    s.caret = index;
    if (OwnerDrawn(hwnd)) FocusComes(hwnd, s);
    else InvalidateRect(hwnd, nullptr, FALSE);
}

// Changes the selection (a single-selection list's one row, -1 for none; a multiple-selection
// list's row toggled), redrawing the rows it touches, and brings the caret to the row.
void Select(HWND hwnd, ListState& s, int index, bool notify) {
    const int old = s.cur;
    // Choosing the selected row of a single-selection list again does nothing and sends no
    // LBN_SELCHANGE.
    if (!Multi(hwnd) && old == index) return;
    const bool caret_moves = index >= 0 && s.caret != index;
    // Done before the selection changes, so the old row loses its focus mark with its former
    // selection state.
    if (caret_moves) FocusLeaves(hwnd, s);
    if (Multi(hwnd)) {
        // A multiple-selection list needs a real row here; -1 is for single selection only.
        auto& row = s.rows[static_cast<size_t>(index)];
        row.selected = !row.selected;
    } else {
        s.cur = index;
    }
    if (index >= 0) s.caret = index;
    if (OwnerDrawn(hwnd)) {
        // The former row is drawn first. cur already names the new row, so this one comes out
        // without ODS_SELECTED.
        if (!Multi(hwnd) && old >= 0) DrawNow(hwnd, s, old, ODA_SELECT);
        if (index >= 0) DrawNow(hwnd, s, index, ODA_SELECT);
        if (caret_moves) FocusComes(hwnd, s);
    } else {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // Comes last, so that the parent's handler sees the finished change and nothing here uses the
    // state after it.
    if (notify) NotifySelChange(hwnd);
}

// A scroll bar's action moves the top index by a row (a column of a multi-column list), a page
// or to the thumb's place.
void Scroll(HWND hwnd, ListState& s, WORD code, int thumb) {
    const int unit = MultiColumn(hwnd) ? RowsPerColumn(hwnd, s) : 1;
    const int page = MultiColumn(hwnd) ? unit * WholeColumnsShown(hwnd, s) : VisibleRows(hwnd, s);
    int top = s.top;
    switch (code) {
    case SB_LINEUP: top -= unit; break;
    case SB_LINEDOWN: top += unit; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    // The thumb's place is in units of the bar: place 2 with 4 rows to a column is row 8.
    case SB_THUMBPOSITION: top = thumb * unit; break;
    case SB_TOP: top = 0; break;
    // Past the end on purpose: UpdateBar lowers it to the highest allowed top index, and likewise
    // corrects a line or page step that goes too far.
    case SB_BOTTOM: top = static_cast<int>(s.rows.size()); break;
    // Other codes, such as SB_ENDSCROLL, move nothing.
    default: return;
    }
    s.top = top;
    Changed(hwnd, s);
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    ListState* s = plat::ControlStateOf<ListState>(hwnd);
    if (msg == WM_CREATE) {
        auto state = std::make_unique<ListState>();
        plat::Window* w = FindWindowObject(hwnd);
        // Rows of fixed height are measured once, here. Rows of variable height are measured one
        // by one in MeasureRow.
        if ((w->style & LBS_OWNERDRAWFIXED) != 0) {
            MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(w->id), 0, 0, 16, 0};
            SendMessage(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
            state->item_height = std::max(1, static_cast<int>(mis.itemHeight));
        }
        w->control = std::move(state);
        return 0;
    }
    if (s == nullptr) return DefWindowProc(hwnd, msg, wparam, lparam);
    const int count = static_cast<int>(s->rows.size());
    const int index = static_cast<int>(static_cast<intptr_t>(wparam));
    const bool valid = index >= 0 && index < count;
    switch (msg) {
    case LB_ADDSTRING: return Insert(hwnd, *s, -1, lparam);
    case LB_INSERTSTRING: return Insert(hwnd, *s, index, lparam);
    case LB_DELETESTRING:
        if (!valid) return LB_ERR;
        s->rows.erase(s->rows.begin() + index);
        // Deleting the selected row leaves no selection, and a selection further down moves up by
        // one: with cur 3, deleting row 1 gives 2.
        if (s->cur == index) s->cur = -1;
        else if (s->cur > index) --s->cur;
        Changed(hwnd, *s);
        return count - 1;
    case LB_RESETCONTENT:
        s->rows.clear();
        s->cur = -1;
        s->top = 0;
        s->caret = 0;
        Changed(hwnd, *s);
        return 0;
    case LB_GETCOUNT: return count;
    case LB_GETTEXT:
        if (!valid || lparam == 0) return LB_ERR;
        // A list without strings hands out the item data itself, so the buffer must hold a
        // uintptr_t and the answer is its size.
        if (!HasStrings(hwnd)) {
            std::memcpy(reinterpret_cast<void*>(lparam), &s->rows[static_cast<size_t>(index)].data, sizeof(uintptr_t));
            return sizeof(uintptr_t);
        }
        // The buffer must have room for the terminating null, one byte more than LB_GETTEXTLEN
        // reports.
        std::memcpy(reinterpret_cast<char*>(lparam), s->rows[static_cast<size_t>(index)].text.c_str(),
                    s->rows[static_cast<size_t>(index)].text.size() + 1);
        return static_cast<LRESULT>(s->rows[static_cast<size_t>(index)].text.size());
    case LB_GETTEXTLEN: return valid ? static_cast<LRESULT>(s->rows[static_cast<size_t>(index)].text.size()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        s->rows[static_cast<size_t>(index)].data = static_cast<uintptr_t>(lparam);
        return 0;
    case LB_GETITEMDATA: return valid ? static_cast<LRESULT>(s->rows[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETCURSEL:
        if (Multi(hwnd)) return LB_ERR;
        // Scrolling comes first, because Select may draw the rows at once and needs their final
        // places.
        if (valid) ScrollIntoView(hwnd, *s, index);
        // A selection made by message sends no LBN_SELCHANGE; only the mouse and the keys do that.
        Select(hwnd, *s, valid ? index : -1, false);
        return valid ? index : LB_ERR;
    case LB_GETCURSEL: return Multi(hwnd) ? s->caret : s->cur;
    case LB_SETSEL: {
        if (!Multi(hwnd)) return LB_ERR;
        const int target = static_cast<int>(lparam);
        // The row is in lparam and the wanted state in wparam; -1 sets all rows at once.
        if (target == -1) {
            for (auto& r : s->rows) r.selected = wparam != 0;
        } else if (target >= 0 && target < count) {
            s->rows[static_cast<size_t>(target)].selected = wparam != 0;
        } else {
            return LB_ERR;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case LB_GETSEL:
        if (!valid) return LB_ERR;
        return Multi(hwnd) ? (s->rows[static_cast<size_t>(index)].selected ? 1 : 0) : (index == s->cur ? 1 : 0);
    case LB_GETSELCOUNT: {
        if (!Multi(hwnd)) return LB_ERR;
        return static_cast<LRESULT>(std::count_if(s->rows.begin(), s->rows.end(), [](const Row& r) { return r.selected; }));
    }
    case LB_GETSELITEMS: {
        if (!Multi(hwnd)) return LB_ERR;
        int* out = reinterpret_cast<int*>(lparam);
        int n = 0;
        // Here wparam is the number of entries the caller's array can take, not a row. With rows
        // 1, 4 and 6 selected and room for 2, the array gets 1 and 4.
        for (int i = 0; i < count && n < index; ++i)
            if (s->rows[static_cast<size_t>(i)].selected) out[n++] = i;
        return n;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const int i = plat::FindItemText(
            count, index, [&](int k) -> const std::string& { return s->rows[static_cast<size_t>(k)].text; },
            reinterpret_cast<const char*>(lparam), msg == LB_FINDSTRINGEXACT);
        // Goes through LB_SETCURSEL so that the row found is also scrolled into view.
        if (i >= 0 && msg == LB_SELECTSTRING) ListBoxProc(hwnd, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return i >= 0 ? i : LB_ERR;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted even in an empty list.
        if (!valid && index != 0) return LB_ERR;
        s->top = index;
        // May lower the requested top: 10 rows of 16 in a height of 50 allow no more than 7.
        Changed(hwnd, *s);
        return 0;
    case LB_SETCARETINDEX:
        if (!valid) return LB_ERR;
        ScrollIntoView(hwnd, *s, index);
        MoveCaret(hwnd, *s, index);
        return 0;
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETHORIZONTALEXTENT: s->extent = index; return 0;
    case LB_GETHORIZONTALEXTENT: return s->extent;
    case LB_SETCOLUMNWIDTH:
        // At least 1, as the width is a divisor in WholeColumnsShown and HitRow.
        s->column_width = std::max(1, index);
        Changed(hwnd, *s);
        return 0;
    case LB_SETITEMHEIGHT:
        if (lparam <= 0 || lparam > 255) return LB_ERR;
        // Variable rows are set one at a time. Otherwise the height applies to the whole list and
        // to rows added later.
        if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) != 0 && valid) s->rows[static_cast<size_t>(index)].height = static_cast<int>(lparam);
        else {
            s->item_height = static_cast<int>(lparam);
            for (auto& r : s->rows) r.height = s->item_height;
        }
        Changed(hwnd, *s);
        return 0;
    case LB_GETITEMHEIGHT:
        if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) != 0 && valid) return s->rows[static_cast<size_t>(index)].height;
        return s->item_height;
    case LB_GETITEMRECT: {
        if (!valid) return LB_ERR;
        *reinterpret_cast<RECT*>(lparam) = RowRect(hwnd, *s, index);
        return 1;
    }
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Paint fills the background itself, so the erase step is reported as done.
    case WM_ERASEBKGND: return 1;
    // A new size changes the rows per column and the highest top index.
    case WM_SIZE: UpdateBar(hwnd, *s); return 0;
    case WM_SETREDRAW:
        DefWindowProc(hwnd, msg, wparam, lparam);
        if (wparam != 0) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        // The focus notification may have changed or closed the list.
        if ((s = plat::ControlStateOf<ListState>(hwnd)) == nullptr) return 0;
        const int hit = HitRow(hwnd, *s, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        if (hit < 0 || (StyleOf(hwnd) & LBS_NOSEL) != 0) return 0;
        if ((StyleOf(hwnd) & LBS_EXTENDEDSEL) != 0) {
            // Extended selection: a click selects one row, Ctrl adds or removes one, Shift a range.
            const bool ctrl = (wparam & MK_CONTROL) != 0, shift = (wparam & MK_SHIFT) != 0;
            if (!ctrl)
                for (auto& r : s->rows) r.selected = false;
            if (shift) {
                // The end is checked against the rows as well, because the anchor may come from a
                // time when the list was longer. With the anchor at 2, a Shift-click on 5 selects
                // 2 to 5; the anchor stays, so a further one on 1 selects 1 to 2.
                for (int i = std::min(s->anchor, hit); i <= std::max(s->anchor, hit) && i < static_cast<int>(s->rows.size()); ++i)
                    s->rows[static_cast<size_t>(i)].selected = true;
            } else {
                s->rows[static_cast<size_t>(hit)].selected = ctrl ? !s->rows[static_cast<size_t>(hit)].selected : true;
                s->anchor = hit;
            }
            s->caret = hit;
            // Many rows may have changed, so the list is repainted whole instead of row by row.
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifySelChange(hwnd);
            return 0;
        }
        Select(hwnd, *s, hit, true);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int hit = HitRow(hwnd, *s, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        if (hit >= 0 && (StyleOf(hwnd) & LBS_NOTIFY) != 0) plat::NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: {
        if (count == 0) return 0;
        // Keys start from the caret in a multiple-selection list and from the selection in a
        // single one, where no selection counts as row 0.
        const int from = Multi(hwnd) ? s->caret : std::max(0, s->cur);
        int to = from;
        // Zero in a list with one column, where the left and right keys then do nothing.
        const int column = MultiColumn(hwnd) ? RowsPerColumn(hwnd, *s) : 0;
        if (wparam == VK_LEFT && column > 0) to = std::max(0, from - column);
        else if (wparam == VK_RIGHT && column > 0) to = std::min(count - 1, from + column);
        else if (wparam == VK_UP) to = std::max(0, from - 1);
        else if (wparam == VK_DOWN) to = std::min(count - 1, s->cur < 0 && !Multi(hwnd) ? 0 : from + 1);
        else if (wparam == VK_HOME) to = 0;
        else if (wparam == VK_END) to = count - 1;
        else if (wparam == VK_SPACE && Multi(hwnd)) {
            Select(hwnd, *s, s->caret, true);
            return 0;
        } else return 0;
        ScrollIntoView(hwnd, *s, to);
        if (Multi(hwnd)) {
            // Arrow keys move only the caret here; the space key toggles the row it stands on.
            MoveCaret(hwnd, *s, to);
        } else {
            Select(hwnd, *s, to, true);
        }
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A multi-column list scrolls on its horizontal bar only, the others on their vertical bar.
        if ((msg == WM_HSCROLL) == MultiColumn(hwnd)) Scroll(hwnd, *s, LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // ItemState asks GetFocus whether to add ODS_FOCUS, so the same call serves for gaining
        // and losing the focus.
        if (OwnerDrawn(hwnd)) DrawNow(hwnd, *s, s->caret, ODA_FOCUS);
        else InvalidateRect(hwnd, nullptr, FALSE);
        if ((StyleOf(hwnd) & LBS_NOTIFY) != 0) plat::NotifyParent(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
// No widget maker is passed, as this class paints its rows itself. CS_DBLCLKS is needed for
// WM_LBUTTONDBLCLK to arrive.
void RegisterListBoxClass() { RegisterControlClass("listbox", ListBoxProc, 0, nullptr, CS_DBLCLKS); }
} // namespace plat
