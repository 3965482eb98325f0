// The "listbox" class: rows of CP932 strings or owner-drawn rows with item data, single or
// multiple selection, the caret, scrolling by the top index and the LBN_ notifications.
#include "platform/controls_common.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_input.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

using plat::FindWindowObject;

namespace {

struct Row {
    std::string text; // CP932
    uintptr_t data = 0;
    bool selected = false;
    int height = 16;
};

struct ListState : plat::ControlState {
    std::vector<Row> rows;
    int cur = -1;   // the selection of a single-selection list
    int caret = 0;
    int top = 0;
    int item_height = 16;
    int anchor = 0; // where a Shift-click range of an extended selection starts
    int extent = 0; // horizontal extent
    int column_width = 0;
};

DWORD StyleOf(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr ? w->style : 0;
}

bool Multi(HWND hwnd) { return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool OwnerDrawn(HWND hwnd) { return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool HasStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & LBS_HASSTRINGS) != 0; }

int ClientHeight(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.bottom;
}

RECT RowRect(HWND hwnd, const ListState& s, int index) {
    RECT client{};
    GetClientRect(hwnd, &client);
    int y = 0;
    for (int i = s.top; i < index && i < static_cast<int>(s.rows.size()); ++i) y += s.rows[static_cast<size_t>(i)].height;
    const int h = index < static_cast<int>(s.rows.size()) ? s.rows[static_cast<size_t>(index)].height : s.item_height;
    return RECT{0, y, client.right, y + h};
}

int VisibleRows(HWND hwnd, const ListState& s) {
    int y = 0, n = 0;
    for (size_t i = static_cast<size_t>(s.top); i < s.rows.size() && y + s.rows[i].height <= ClientHeight(hwnd); ++i, ++n)
        y += s.rows[i].height;
    return std::max(1, n);
}

// The highest top index that still fills the list: the last row then stands at the bottom.
int MaxTop(HWND hwnd, const ListState& s) {
    int height = ClientHeight(hwnd);
    int top = static_cast<int>(s.rows.size());
    while (top > 0 && height - s.rows[static_cast<size_t>(top - 1)].height >= 0) height -= s.rows[static_cast<size_t>(--top)].height;
    return top;
}

void UpdateBar(HWND hwnd, ListState& s) {
    const int max_top = MaxTop(hwnd, s);
    s.top = std::clamp(s.top, 0, max_top);
    SetScrollRange(hwnd, SB_VERT, 0, max_top, FALSE);
    SetScrollPos(hwnd, SB_VERT, s.top, TRUE);
}

void Changed(HWND hwnd, ListState& s) {
    UpdateBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

int MeasureRow(HWND hwnd, ListState& s, int index, uintptr_t data) {
    if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) == 0) return s.item_height;
    plat::Window* w = FindWindowObject(hwnd);
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(w->id), static_cast<UINT>(index), 0,
                          static_cast<UINT>(s.item_height), data};
    SendMessage(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
    return std::max(1, static_cast<int>(mis.itemHeight));
}

LRESULT Insert(HWND hwnd, ListState& s, int at, LPARAM lparam) {
    Row row;
    if (HasStrings(hwnd)) row.text = lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
    else row.data = static_cast<uintptr_t>(lparam);
    if (at < 0 || at > static_cast<int>(s.rows.size())) at = static_cast<int>(s.rows.size());
    if ((StyleOf(hwnd) & LBS_SORT) != 0 && HasStrings(hwnd)) {
        at = static_cast<int>(std::upper_bound(s.rows.begin(), s.rows.end(), row.text,
                                               [](const std::string& t, const Row& r) { return t < r.text; }) -
                              s.rows.begin());
    }
    row.height = MeasureRow(hwnd, s, at, row.data);
    s.rows.insert(s.rows.begin() + at, std::move(row));
    if (s.cur >= at) ++s.cur;
    Changed(hwnd, s);
    return at;
}

void NotifySelChange(HWND hwnd) {
    if ((StyleOf(hwnd) & LBS_NOTIFY) != 0) plat::NotifyParent(hwnd, LBN_SELCHANGE);
}

void ScrollIntoView(HWND hwnd, ListState& s, int index) {
    if (index < s.top) s.top = index;
    else if (index >= s.top + VisibleRows(hwnd, s)) s.top = index - VisibleRows(hwnd, s) + 1;
    UpdateBar(hwnd, s);
}

int HitRow(HWND hwnd, const ListState& s, int y) {
    int top = 0;
    for (size_t i = static_cast<size_t>(s.top); i < s.rows.size(); ++i) {
        if (y >= top && y < top + s.rows[i].height) return static_cast<int>(i);
        top += s.rows[i].height;
        if (top > ClientHeight(hwnd)) break;
    }
    return -1;
}

void Paint(HWND hwnd, ListState& s) {
    if (OwnerDrawn(hwnd)) {
        ValidateRect(hwnd, nullptr);
        plat::PaintWithQt(hwnd, [](QPainter& p, const QRect& area) { p.fillRect(area, Qt::white); });
        for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
            const RECT r = RowRect(hwnd, s, i);
            if (r.top >= ClientHeight(hwnd)) break;
            const Row& row = s.rows[static_cast<size_t>(i)];
            const bool selected = Multi(hwnd) ? row.selected : i == s.cur;
            UINT state = selected ? ODS_SELECTED : 0;
            if (GetFocus() == hwnd && i == s.caret) state |= ODS_FOCUS;
            if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
            plat::SendDrawItem(hwnd, ODT_LISTBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, state, r, row.data);
            if (!IsWindow(hwnd)) return;
        }
        return;
    }
    plat::PaintWithQt(hwnd, [&](QPainter& p, const QRect& area) {
        p.fillRect(area, Qt::white);
        for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
            const RECT r = RowRect(hwnd, s, i);
            if (r.top >= area.height()) break;
            const Row& row = s.rows[static_cast<size_t>(i)];
            const bool selected = Multi(hwnd) ? row.selected : i == s.cur;
            const QRect qr(r.left, r.top, plat::Width(r), plat::Height(r));
            if (selected) p.fillRect(qr, QColor(0, 0, 128));
            p.setPen(selected ? Qt::white : Qt::black);
            p.drawText(qr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, plat::Cp932ToQString(row.text));
        }
    });
}

void Select(HWND hwnd, ListState& s, int index, bool notify) {
    if (Multi(hwnd)) {
        auto& row = s.rows[static_cast<size_t>(index)];
        row.selected = !row.selected;
    } else {
        if (s.cur == index) return;
        s.cur = index;
    }
    s.caret = index;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (notify) NotifySelChange(hwnd);
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    ListState* s = plat::ControlStateOf<ListState>(hwnd);
    if (msg == WM_CREATE) {
        auto state = std::make_unique<ListState>();
        plat::Window* w = FindWindowObject(hwnd);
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
        if (!HasStrings(hwnd)) {
            std::memcpy(reinterpret_cast<void*>(lparam), &s->rows[static_cast<size_t>(index)].data, sizeof(uintptr_t));
            return sizeof(uintptr_t);
        }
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
        s->cur = valid ? index : -1;
        if (valid) {
            s->caret = index;
            ScrollIntoView(hwnd, *s, index);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return valid ? index : LB_ERR;
    case LB_GETCURSEL: return Multi(hwnd) ? s->caret : s->cur;
    case LB_SETSEL: {
        if (!Multi(hwnd)) return LB_ERR;
        const int target = static_cast<int>(lparam);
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
        if (i >= 0 && msg == LB_SELECTSTRING) ListBoxProc(hwnd, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return i >= 0 ? i : LB_ERR;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
        if (!valid && index != 0) return LB_ERR;
        s->top = index;
        Changed(hwnd, *s);
        return 0;
    case LB_SETCARETINDEX:
        if (!valid) return LB_ERR;
        s->caret = index;
        ScrollIntoView(hwnd, *s, index);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETHORIZONTALEXTENT: s->extent = index; return 0;
    case LB_GETHORIZONTALEXTENT: return s->extent;
    case LB_SETCOLUMNWIDTH: s->column_width = index; return 0;
    case LB_SETITEMHEIGHT:
        if (lparam <= 0 || lparam > 255) return LB_ERR;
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
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateBar(hwnd, *s); return 0;
    case WM_SETREDRAW:
        DefWindowProc(hwnd, msg, wparam, lparam);
        if (wparam != 0) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        // The focus notification may have changed or closed the list.
        if ((s = plat::ControlStateOf<ListState>(hwnd)) == nullptr) return 0;
        const int hit = HitRow(hwnd, *s, GET_Y_LPARAM(lparam));
        if (hit < 0 || (StyleOf(hwnd) & LBS_NOSEL) != 0) return 0;
        if ((StyleOf(hwnd) & LBS_EXTENDEDSEL) != 0) {
            // Extended selection: a click selects one row, Ctrl adds or removes one, Shift a range.
            const bool ctrl = (wparam & MK_CONTROL) != 0, shift = (wparam & MK_SHIFT) != 0;
            if (!ctrl)
                for (auto& r : s->rows) r.selected = false;
            if (shift) {
                for (int i = std::min(s->anchor, hit); i <= std::max(s->anchor, hit) && i < static_cast<int>(s->rows.size()); ++i)
                    s->rows[static_cast<size_t>(i)].selected = true;
            } else {
                s->rows[static_cast<size_t>(hit)].selected = ctrl ? !s->rows[static_cast<size_t>(hit)].selected : true;
                s->anchor = hit;
            }
            s->caret = hit;
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifySelChange(hwnd);
            return 0;
        }
        Select(hwnd, *s, hit, true);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int hit = HitRow(hwnd, *s, GET_Y_LPARAM(lparam));
        if (hit >= 0 && (StyleOf(hwnd) & LBS_NOTIFY) != 0) plat::NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: {
        if (count == 0) return 0;
        const int from = Multi(hwnd) ? s->caret : std::max(0, s->cur);
        int to = from;
        if (wparam == VK_UP) to = std::max(0, from - 1);
        else if (wparam == VK_DOWN) to = std::min(count - 1, s->cur < 0 && !Multi(hwnd) ? 0 : from + 1);
        else if (wparam == VK_HOME) to = 0;
        else if (wparam == VK_END) to = count - 1;
        else if (wparam == VK_SPACE && Multi(hwnd)) {
            Select(hwnd, *s, s->caret, true);
            return 0;
        } else return 0;
        ScrollIntoView(hwnd, *s, to);
        if (Multi(hwnd)) {
            s->caret = to;
            InvalidateRect(hwnd, nullptr, FALSE);
        } else {
            Select(hwnd, *s, to, true);
        }
        return 0;
    }
    case WM_VSCROLL: {
        int top = s->top;
        switch (LOWORD(wparam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= VisibleRows(hwnd, *s); break;
        case SB_PAGEDOWN: top += VisibleRows(hwnd, *s); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = HIWORD(wparam); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = count; break;
        default: return 0;
        }
        s->top = top;
        Changed(hwnd, *s);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        if ((StyleOf(hwnd) & LBS_NOTIFY) != 0) plat::NotifyParent(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterListBoxClass() { RegisterControlClass("listbox", ListBoxProc, 0, nullptr, CS_DBLCLKS); }
} // namespace plat
