// Cursors, WM_SETCURSOR, the class icon as the window's icon, and the beep.
#include "platform/icons.h"
#include "platform/win_input.h"
#include "platform/window_internal.h"
#include "platform/window_widget.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Cursor handles are their resource or system ids.
constexpr int kMapDragCursor = 115;  // the map held while it is dragged
constexpr int kLabelDragCursor = 3007; // a label card carried to its slot

HCURSOR CursorHandle(int id) { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(id)); }
int CursorId(HCURSOR c) { return static_cast<int>(reinterpret_cast<uintptr_t>(c)); }

bool KnownCursor(int id) {
    return id == IDC_ARROW || id == IDC_WAIT || id == kMapDragCursor || id == kLabelDragCursor;
}

Qt::CursorShape ShapeOf(HCURSOR cursor) {
    if (cursor == nullptr) return Qt::BlankCursor;
    switch (CursorId(cursor)) {
    case IDC_WAIT: return Qt::WaitCursor;
    case kMapDragCursor: return Qt::ClosedHandCursor;
    case kLabelDragCursor: return Qt::DragMoveCursor;
    default: return Qt::ArrowCursor;
    }
}

HCURSOR g_cursor = CursorHandle(IDC_ARROW);
bool g_override = false;

// Mouse moves ask the window under the mouse for its cursor (not while a window has the
// capture); the default asks a child's parent first, then shows the class cursor. A window whose
// class has an icon shows it as its Qt window icon.
class PointerEvents : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::Show) return false;
        auto* widget = dynamic_cast<plat::SurfaceWidget*>(object);
        if (widget == nullptr || widget->hwnd() == nullptr) return false;
        const HWND hwnd = widget->hwnd();
        plat::Window* w = plat::FindWindowObject(hwnd);
        if (w == nullptr) return false;
        WNDCLASS wc{};
        const bool has_class = GetClassInfo(w->instance, w->class_name.c_str(), &wc) != FALSE;
        if (type == QEvent::Show) {
            const QImage* picture = has_class ? plat::IconPicture(wc.hIcon) : nullptr;
            QWidget* frame = widget->isWindow() ? static_cast<QWidget*>(widget) : qobject_cast<QMdiSubWindow*>(widget->parentWidget());
            if (picture != nullptr && frame != nullptr) frame->setWindowIcon(QIcon(QPixmap::fromImage(*picture)));
            return false;
        }
        if (GetCapture() != nullptr) return false;
        SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return false;
    }
};

void InstallPointerEvents() {
    static PointerEvents* events = nullptr;
    if (events != nullptr) return;
    events = new PointerEvents;
    QCoreApplication::instance()->installEventFilter(events);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPointerEvents)

HCURSOR LoadCursor(HINSTANCE, const char* name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
    const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    return KnownCursor(id) ? CursorHandle(id) : nullptr;
}

// The arrow is the normal look of every window; any other cursor shows over all of them
// until the next one is set.
HCURSOR SetCursor(HCURSOR cursor) {
    plat::EnsureApplication();
    const HCURSOR old = g_cursor;
    g_cursor = cursor;
    const Qt::CursorShape shape = ShapeOf(cursor);
    if (shape == Qt::ArrowCursor) {
        if (g_override) QApplication::restoreOverrideCursor();
        g_override = false;
    } else if (g_override) {
        QApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QApplication::setOverrideCursor(QCursor(shape));
        g_override = true;
    }
    return old;
}

BOOL GetCursorPos(POINT* pt) {
    if (pt == nullptr) return FALSE;
    plat::EnsureApplication();
    const QPoint p = QCursor::pos();
    *pt = POINT{p.x(), p.y()};
    return TRUE;
}

void MessageBeep(UINT) { QApplication::beep(); }
