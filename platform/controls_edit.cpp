// The "edit" class on Qt's line and text editors; texts are CP932 and limits count its bytes.
#include "platform/controls_common.h"
#include "platform/text_cp932_qt.h"

#include <QEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

using plat::FindWindowObject;

namespace {

struct EditState : plat::ControlState {
    // Counted in CP932 bytes, so a double-byte character uses up two.
    size_t limit = 30000;
    QString accepted; // the text as last accepted, to go back to when an edit breaks the limit
    // Set while code puts text into the widget. QPlainTextEdit signals textChanged for that too,
    // and OnEdited would take it for typing.
    bool setting = false;
};

// Focus gained by a click reaches the window layer as SetFocus.
class EditFocusWatcher : public QObject {
public:
    EditFocusWatcher(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The GetFocus test stops a circle: SetFocus leads to WM_SETFOCUS, which may focus the
        // widget again. Returning false lets the widget handle the event as usual.
        if (e->type() == QEvent::FocusIn && IsWindow(hwnd_) && GetFocus() != hwnd_) SetFocus(hwnd_);
        return false;
    }

private:
    HWND hwnd_;
};

QString TextOf(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return text->toPlainText();
    return QString();
}

void SetTextOf(QWidget* w, const QString& s) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(s);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) text->setPlainText(s);
}

// Runs after the widget has already changed, so an edit that is too long is taken back rather than
// prevented. With a limit of 4, a third double-byte character makes 6 bytes: the last accepted
// text returns and the parent gets EN_MAXTEXT instead of EN_CHANGE.
void OnEdited(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    EditState* s = plat::ControlStateOf<EditState>(hwnd);
    if (w == nullptr || s == nullptr || s->setting) return;
    const QString now = TextOf(w->widget);
    if (plat::QStringToCp932(now).size() > s->limit) {
        s->setting = true;
        SetTextOf(w->widget, s->accepted);
        s->setting = false;
        plat::NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    // Both copies are updated before the parent is told, so that its EN_CHANGE handler already
    // finds the new text.
    s->accepted = now;
    w->text = plat::QStringToCp932(now);
    plat::NotifyParent(hwnd, EN_CHANGE);
}

QWidget* MakeEdit(HWND hwnd, QWidget* parent) {
    plat::Window* w = FindWindowObject(hwnd);
    QWidget* widget;
    if ((w->style & ES_MULTILINE) != 0) {
        auto* text = new QPlainTextEdit(parent);
        text->setReadOnly((w->style & ES_READONLY) != 0);
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [hwnd] { OnEdited(hwnd); });
        widget = text;
    } else {
        auto* line = new QLineEdit(parent);
        line->setReadOnly((w->style & ES_READONLY) != 0);
        if ((w->style & ES_PASSWORD) != 0) line->setEchoMode(QLineEdit::Password);
        // The pattern also matches an empty text, so the field can be cleared.
        if ((w->style & ES_NUMBER) != 0)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
        // The two low style bits hold the alignment as one number; a value other than centre or
        // right counts as left.
        const DWORD align = w->style & 3;
        line->setAlignment(align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
        line->setFrame((w->style & WS_BORDER) != 0);
        // Unlike textChanged, textEdited comes only from the person's edits, not from setText.
        QObject::connect(line, &QLineEdit::textEdited, line, [hwnd] { OnEdited(hwnd); });
        widget = line;
    }
    widget->setFont(plat::ControlFont());
    // The watcher is a child of the widget and is deleted with it.
    widget->installEventFilter(new EditFocusWatcher(hwnd, widget));
    return widget;
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    plat::Window* w = FindWindowObject(hwnd);
    EditState* s = plat::ControlStateOf<EditState>(hwnd);
    switch (msg) {
    case WM_CREATE: {
        auto state = std::make_unique<EditState>();
        // The text the window was created with becomes the first accepted one, without a check
        // against the limit and without EN_CHANGE.
        state->accepted = plat::Cp932ToQString(w->text);
        state->setting = true;
        SetTextOf(w->widget, state->accepted);
        state->setting = false;
        w->control = std::move(state);
        return 0;
    }
    case WM_SETTEXT: {
        if (s == nullptr) break;
        DefWindowProc(hwnd, msg, wparam, lparam);
        s->accepted = plat::Cp932ToQString(w->text);
        s->setting = true;
        SetTextOf(w->widget, s->accepted);
        s->setting = false;
        // The flag above silenced OnEdited, so the notification is sent here, once for either kind
        // of editor.
        plat::NotifyParent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // Reads the widget afresh, so the default handler below answers with what is shown now.
        w->text = plat::QStringToCp932(TextOf(w->widget));
        break;
    case EM_LIMITTEXT:
        // Zero stands for practically no limit. A text that is already longer stays until the next
        // edit is checked.
        if (s != nullptr) s->limit = wparam == 0 ? 0x7FFFFFFE : wparam;
        return 0;
    case EM_GETLIMITTEXT:
        return s != nullptr ? static_cast<LRESULT>(s->limit) : 0;
    case EM_SETREADONLY:
        if (auto* line = qobject_cast<QLineEdit*>(w->widget)) line->setReadOnly(wparam != 0);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w->widget)) text->setReadOnly(wparam != 0);
        return TRUE;
    case EM_SETSEL:
        if (auto* line = qobject_cast<QLineEdit*>(w->widget)) {
            const int start = static_cast<int>(static_cast<intptr_t>(wparam));
            const int end = static_cast<int>(lparam);
            if (start < 0) line->deselect();
            else line->setSelection(start, (end < 0 ? static_cast<int>(line->text().size()) : end) - start);
        }
        return 0;
    case WM_SETFOCUS:
        // The hasFocus test is the other half of the guard in EditFocusWatcher: a widget focused
        // by a click is not focused again.
        if (w->widget != nullptr && !w->widget->hasFocus()) w->widget->setFocus(Qt::OtherFocusReason);
        plat::NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        plat::NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_GETDLGCODE:
        // A multi-line editor asks for all keys, so that Enter reaches it and not the dialog's
        // default button.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL | ((w->style & ES_MULTILINE) != 0 ? DLGC_WANTALLKEYS : 0);
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

} // namespace

namespace plat {
void RegisterEditClass() { RegisterControlClass("edit", EditProc, 0, MakeEdit); }
} // namespace plat
