// The "combobox" class on Qt's combo box: CP932 strings with item data, the selection and
// CBN_SELCHANGE when the person changes it.
#include "platform/controls_common.h"
#include "platform/text_cp932_qt.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QLineEdit>
#include <cstring>

using plat::FindWindowObject;

namespace {

// Row i of items and row i of the Qt box are the same entry: the Qt box holds the shown text,
// while the CP932 bytes and the item data are kept only here. Inserting, erasing or clearing must
// therefore be done on both at the same position.
struct ComboState : plat::ControlState {
    std::vector<std::pair<std::string, uintptr_t>> items;
    // True while a message changes the box, so that the activated handler in MakeCombo sends no
    // CBN_SELCHANGE for it.
    bool setting = false;
    // Stays at least 1, because WM_SIZE divides by it.
    int item_height = 16;
};

bool OwnerDrawn(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr && (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// A drop-down box (CBS_DROPDOWN, CBS_DROPDOWNLIST) shows only its field, one line of the control
// font high (an owner-drawn box: one of its rows); the height it is given is the height of the
// list it drops on a click.
bool DropsDown(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    // The two low style bits hold one kind number, not separate flags, so they are compared as a
    // value. A missing window gives 0, which is neither drop-down kind.
    const DWORD kind = w != nullptr ? (w->style & 3) : 0;
    return kind == CBS_DROPDOWN || kind == CBS_DROPDOWNLIST;
}

// With the 12 pixel control font a plain box is 12 + 8 = 20 high. An owner-drawn one with rows of
// 16 takes the larger of 20 and 16 + 6, which is 22.
int ClosedHeight(HWND hwnd, const ComboState& s) {
    const QFont font = plat::ControlFontOf(hwnd);
    // Qt reports a pixel size of -1 for a font that was set in points, so the height then comes
    // from its metrics.
    const int line = (font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height()) + 8;
    return OwnerDrawn(hwnd) ? std::max(line, s.item_height + 6) : line;
}

// Keeps the place and the width and changes only the height. A WM_SIZE that follows carries
// exactly ClosedHeight, so the handler takes its default path and does not shrink again.
void ShrinkToField(HWND hwnd, const ComboState& s) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, ClosedHeight(hwnd, s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool HasStrings(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr && (!OwnerDrawn(hwnd) || (w->style & CBS_HASSTRINGS) != 0);
}

// The rows of an owner-drawn combo box's list are drawn by its parent (WM_DRAWITEM), each into a
// picture of the row's size that stands in for the control's surface while it draws.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(HWND hwnd, QObject* parent) : QStyledItemDelegate(parent), hwnd_(hwnd) {}
    // The state is looked up by handle at each paint, since the window or its record may be gone
    // while the list still exists. A row with no matching item draws nothing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        plat::Window* w = FindWindowObject(hwnd_);
        ComboState* s = plat::ControlStateOf<ComboState>(hwnd_);
        if (w == nullptr || s == nullptr || index.row() < 0 || index.row() >= static_cast<int>(s->items.size())) return;
        const UINT state = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
        // Copied out before the parent's handler runs, because that handler may change the items.
        const uintptr_t data = s->items[static_cast<size_t>(index.row())].second;
        const HWND self = hwnd_;
        // The parent gets a rectangle starting at 0,0, as the picture is only as large as the row.
        // The finished picture is then placed at the row's position in the list.
        const QImage row = plat::DrawThroughWindow(self, option.rect.size(), [&] {
            plat::SendDrawItem(self, ODT_COMBOBOX, static_cast<UINT>(index.row()), ODA_DRAWENTIRE, state,
                               RECT{0, 0, option.rect.width(), option.rect.height()}, data);
        });
        painter->drawImage(option.rect.topLeft(), row);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        ComboState* s = plat::ControlStateOf<ComboState>(hwnd_);
        return QSize(option.rect.width(), s != nullptr ? s->item_height : 16);
    }

private:
    HWND hwnd_;
};

// Null when the window is missing or its widget is no combo box, so callers must test the result.
QComboBox* Box(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr ? qobject_cast<QComboBox*>(w->widget) : nullptr;
}

// The closed field of an owner-drawn combo box shows the selected row as its parent draws it
// (with ODS_COMBOBOXEDIT).
class OwnerDrawnCombo : public QComboBox {
public:
    OwnerDrawnCombo(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // The style draws only the frame and the arrow; the content of the field is left to the
        // parent.
        opt.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        ComboState* s = plat::ControlStateOf<ComboState>(hwnd_);
        const int cur = currentIndex();
        // With nothing selected (-1) the field stays empty and the parent is not asked.
        if (s == nullptr || cur < 0 || cur >= static_cast<int>(s->items.size())) return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        const uintptr_t item_data = s->items[static_cast<size_t>(cur)].second;
        // A focused, enabled box sends ODS_COMBOBOXEDIT with ODS_SELECTED and ODS_FOCUS, so the
        // parent can show the field highlighted as it does a selected row.
        const UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        const HWND self = hwnd_;
        const QImage picture = plat::DrawThroughWindow(self, field.size(), [&] {
            plat::SendDrawItem(self, ODT_COMBOBOX, static_cast<UINT>(cur), ODA_DRAWENTIRE, state,
                               RECT{0, 0, field.width(), field.height()}, item_data);
        });
        painter.drawImage(field.topLeft(), picture);
    }

private:
    HWND hwnd_;
};

QWidget* MakeCombo(HWND hwnd, QWidget* parent) {
    plat::Window* w = FindWindowObject(hwnd);
    const bool owner_drawn = (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    QComboBox* box = owner_drawn ? new OwnerDrawnCombo(hwnd, parent) : new QComboBox(parent);
    // A CBS_DROPDOWNLIST box stays without a line edit, so lineEdit() is null there. CB_LIMITTEXT
    // and WM_SETTEXT test for that.
    box->setEditable((w->style & 3) == CBS_DROPDOWN || (w->style & 3) == CBS_SIMPLE);
    box->setFont(plat::ControlFont());
    // Qt emits activated when the person picks a row, even the current one, and not for
    // setCurrentIndex. Passing the box as context ends the connection together with the box.
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [hwnd](int) {
        ComboState* s = plat::ControlStateOf<ComboState>(hwnd);
        if (s != nullptr && !s->setting) plat::NotifyParent(hwnd, CBN_SELCHANGE);
    });
    return box;
}

// The count is taken before the message changes anything, and the cases compute their results from
// that earlier number.
LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    ComboState* s = plat::ControlStateOf<ComboState>(hwnd);
    if (msg == WM_CREATE) {
        plat::Window* w = FindWindowObject(hwnd);
        auto state = std::make_unique<ComboState>();
        if (OwnerDrawn(hwnd)) {
            // The 16 is the row height that remains if the parent leaves the structure as it is.
            MEASUREITEMSTRUCT mis{ODT_COMBOBOX, static_cast<UINT>(w->id), 0, 0, 16, 0};
            SendMessage(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
            state->item_height = std::max(1, static_cast<int>(mis.itemHeight));
            // The box is given as the delegate's parent because setItemDelegate does not take
            // ownership.
            if (QComboBox* b = Box(hwnd)) b->setItemDelegate(new OwnerDrawDelegate(hwnd, b));
        }
        // Until this point ControlStateOf finds no record, so messages sent to the box during its
        // creation, such as by the parent's measuring handler, go to DefWindowProc.
        w->control = std::move(state);
        return 0;
    }
    QComboBox* box = Box(hwnd);
    if (s == nullptr || box == nullptr) return DefWindowProc(hwnd, msg, wparam, lparam);
    const int count = static_cast<int>(s->items.size());
    // Going through intptr_t keeps a -1 passed in wparam at -1.
    const int index = static_cast<int>(static_cast<intptr_t>(wparam));
    const bool valid = index >= 0 && index < count;
    // Resets the flag on each way out of a case. It does not nest: an inner guard would clear the
    // flag for the outer one.
    struct Guard {
        ComboState* s;
        explicit Guard(ComboState* st) : s(st) { s->setting = true; }
        ~Guard() { s->setting = false; }
    };
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // Owner-drawn rows without strings keep the argument as their item data.
        const bool strings = HasStrings(hwnd);
        const std::string text = strings && lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
        // CB_INSERTSTRING with -1 or a position beyond the end appends, as CB_ADDSTRING does.
        int at = msg == CB_ADDSTRING || index < 0 || index > count ? count : index;
        if (msg == CB_ADDSTRING && strings && (FindWindowObject(hwnd)->style & CBS_SORT) != 0) {
            // Stops at the first row that is not less than the new text, comparing bytes. Adding
            // "b" to "a", "c" gives position 1, and a text equal to an existing one goes before
            // it.
            at = 0;
            while (at < count && s->items[static_cast<size_t>(at)].first < text) ++at;
        }
        Guard g(s);
        s->items.insert(s->items.begin() + at, {text, strings ? 0 : static_cast<uintptr_t>(lparam)});
        box->insertItem(at, plat::Cp932ToQString(text));
        // Qt selects the first row put into an empty box by itself. A combo box filled by messages
        // must stay without a selection until CB_SETCURSEL, so that choice is undone.
        if (box->currentIndex() != -1 && count == 0) box->setCurrentIndex(-1);
        return at;
    }
    case CB_DELETESTRING: {
        if (!valid) return CB_ERR;
        Guard g(s);
        s->items.erase(s->items.begin() + index);
        box->removeItem(index);
        // The number of rows left: count still holds the number before the removal.
        return count - 1;
    }
    case CB_RESETCONTENT: {
        Guard g(s);
        s->items.clear();
        box->clear();
        return 0;
    }
    case CB_GETCOUNT: return count;
    case CB_SETCURSEL: {
        Guard g(s);
        // A position outside the rows clears the selection. The answer is then CB_ERR, even when
        // the caller passed -1 for that purpose.
        box->setCurrentIndex(valid ? index : -1);
        return valid ? index : CB_ERR;
    }
    case CB_GETCURSEL: return box->currentIndex();
    case CB_GETLBTEXT:
        if (!valid || lparam == 0) return CB_ERR;
        // The terminating null is copied too, so the caller's buffer needs one byte more than
        // CB_GETLBTEXTLEN reports.
        std::memcpy(reinterpret_cast<char*>(lparam), s->items[static_cast<size_t>(index)].first.c_str(),
                    s->items[static_cast<size_t>(index)].first.size() + 1);
        return static_cast<LRESULT>(s->items[static_cast<size_t>(index)].first.size());
    case CB_GETLBTEXTLEN: return valid ? static_cast<LRESULT>(s->items[static_cast<size_t>(index)].first.size()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid) return CB_ERR;
        s->items[static_cast<size_t>(index)].second = static_cast<uintptr_t>(lparam);
        return 0;
    case CB_GETITEMDATA: return valid ? static_cast<LRESULT>(s->items[static_cast<size_t>(index)].second) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
        // The search begins after the given row, so -1 begins it at row 0.
        const int i = plat::FindItemText(
            count, index, [&](int k) -> const std::string& { return s->items[static_cast<size_t>(k)].first; },
            reinterpret_cast<const char*>(lparam), msg == CB_FINDSTRINGEXACT);
        if (i >= 0 && msg == CB_SELECTSTRING) {
            Guard g(s);
            box->setCurrentIndex(i);
        }
        return i >= 0 ? i : CB_ERR;
    }
    case CB_LIMITTEXT:
        if (box->lineEdit() != nullptr) box->lineEdit()->setMaxLength(wparam == 0 ? 32767 : static_cast<int>(wparam));
        return TRUE;
    case CB_SETITEMHEIGHT:
        if (lparam <= 0 || lparam > 255) return CB_ERR;
        s->item_height = static_cast<int>(lparam);
        return 0;
    case WM_SETTEXT:
        // The text must be stored first, because ControlText below reads it back from the window.
        DefWindowProc(hwnd, msg, wparam, lparam);
        if (box->lineEdit() != nullptr) box->lineEdit()->setText(plat::ControlText(hwnd));
        return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // Typing and picking rows change only the Qt box, so its text is fetched into the window
        // just before the default handler answers from there.
        FindWindowObject(hwnd)->text = plat::QStringToCp932(box->currentText());
        return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_SIZE: {
        const int height = HIWORD(static_cast<uintptr_t>(lparam));
        // The excess over the closed height becomes the length of the list. A plain box with a
        // closed height of 20, given 120 with rows of 16, shows (120 - 20) / 16 = 6 rows and
        // shrinks to 20.
        if (DropsDown(hwnd) && height != ClosedHeight(hwnd, *s)) {
            box->setMaxVisibleItems(std::max(1, (height - ClosedHeight(hwnd, *s)) / s->item_height));
            ShrinkToField(hwnd, *s);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
    case WM_SETFONT:
        DefWindowProc(hwnd, msg, wparam, lparam);
        // The closed height depends on the font, which ControlFontOf finds only after the default
        // handler has stored it.
        if (DropsDown(hwnd)) ShrinkToField(hwnd, *s);
        return 0;
    // The Qt widget paints itself, so the area only has to be marked valid.
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterComboBoxClass() { RegisterControlClass("combobox", ComboProc, 0, MakeCombo); }
} // namespace plat
