#include "platform/window_widget.h"

#include "platform/text_cp932_qt.h"
#include "platform/win_input.h"
#include "platform/window_internal.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace plat {

namespace {

bool IsMdiChild(const Window& w) { return (w.ex_style & WS_EX_MDICHILD) != 0; }

// The title bar's text. A window without a caption text shows a blank title: given an empty one,
// the window system would write the program's file name there.
QString TitleText(const Window& w) {
    const QString text = Cp932ToQString(w.text);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QWidget* OuterWidget(const Window& w) {
    if (w.widget == nullptr) return nullptr;
    if (IsMdiChild(w)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w.widget->parentWidget())) return sub;
    }
    return w.widget;
}

// The title bar offers only the buttons the style has (window managers that heed the hints,
// and MDI sub-windows, draw no others).
Qt::WindowFlags FrameFlags(const Window& w) {
    if ((w.style & WS_CAPTION) != WS_CAPTION) return Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((w.style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((w.style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
    if ((w.style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

Qt::WindowFlags TopLevelFlags(const Window& w) {
    // An owned window is a utility window of its owner: the window manager keeps it above the
    // owner (only such windows carry the owner as their transient parent) and off the task bar.
    Qt::WindowFlags flags = (w.owner != nullptr ? Qt::Tool : Qt::Window) | FrameFlags(w);
    if ((w.ex_style & WS_EX_TOPMOST) != 0) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

// Some window managers choose the title-bar buttons by the window's type and not by its hints
// (openbox gives every utility window minimise, maximise and close); a tool bar gets neither
// minimise nor maximise there. A captioned window without a minimise box is announced as one
// (AnnounceAsToolBar), through the X11 plugin's window-type property (read whenever the flags
// change).
constexpr const char* kX11WindowTypeProperty = "_q_xcb_wm_window_type";
constexpr int kX11ToolBarType = 0x8;

bool AnnouncedAsToolBar(const Window& w) {
    return (w.style & WS_CAPTION) == WS_CAPTION && (w.style & WS_MINIMIZEBOX) == 0;
}

void ApplyTopLevelFlags(Window& w) {
    const Qt::WindowFlags flags = TopLevelFlags(w);
    w.widget->setWindowFlags(flags);
    if (AnnouncedAsToolBar(w)) AnnounceAsToolBar(w.widget);
}

} // namespace

void AnnounceAsToolBar(QWidget* top_level) {
    const Qt::WindowFlags flags = top_level->windowFlags();
    top_level->winId();
    QWindow* window = top_level->windowHandle();
    if (window == nullptr) return;
    window->setProperty(kX11WindowTypeProperty, kX11ToolBarType);
    window->setFlags(flags | Qt::WindowContextHelpButtonHint);
    window->setFlags(flags);
}

SurfaceWidget::SurfaceWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SurfaceWidget* SurfaceOf(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr ? dynamic_cast<SurfaceWidget*>(w->widget) : nullptr;
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    Window* w = FindWindowObject(hwnd_);
    if (w == nullptr) return;
    if (!IsRectEmpty(w->update) && !w->painting && w->redraw && !w->iconic) {
        const HWND self = hwnd_;
        SendPaintMessages(self, true);
        if ((w = FindWindowObject(self)) == nullptr) return;
    }
    QPainter painter(this);
    const POINT offset = ClientOffsetInWidget(*w);
    if (w->parent != nullptr && !IsMdiChild(*w) && offset.x > 0) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    painter.drawImage(offset.x, offset.y, w->surface);
    const QRect shown = event->rect().translated(-offset.x, -offset.y);
    const RECT& u = w->unshown;
    if (shown.contains(QRect(u.left, u.top, Width(u), Height(u)))) w->unshown = RECT{0, 0, 0, 0};
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (hwnd_ == nullptr) return;
    const HWND self = hwnd_;
    // A click on an inactive window asks it whether to activate and whether to keep the click.
    const HWND top = TopLevelOf(self);
    if (top != GetActiveWindow()) {
        const UINT button = event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        const LRESULT answer = SendMessage(self, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, button));
        if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) SetActiveWindow(top);
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || FindWindowObject(self) == nullptr) return;
    }
    PostMouseInput(self, event, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (hwnd_ == nullptr) return;
    PostMouseInput(hwnd_, event, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Window* w = FindWindowObject(hwnd_);
    if (w == nullptr) return;
    if ((w->class_style & CS_DBLCLKS) != 0) PostMouseInput(hwnd_, event, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN);
    else PostMouseInput(hwnd_, event, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    if (hwnd_ == nullptr) return;
    PostMouseInput(hwnd_, event, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE);
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    if (hwnd_ != nullptr) PostKeyInput(GetFocus() != nullptr ? GetFocus() : hwnd_, event, true);
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
    if (hwnd_ != nullptr) PostKeyInput(GetFocus() != nullptr ? GetFocus() : hwnd_, event, false);
}

void SurfaceWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (hwnd_ != nullptr && GetFocus() != hwnd_ && event->reason() == Qt::MouseFocusReason) SetFocus(hwnd_);
}

void SurfaceWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (hwnd_ != nullptr) SendMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SurfaceWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Window* w = FindWindowObject(hwnd_);
    if (w == nullptr || applying_geometry || w->parent != nullptr || !isWindow()) return;
    // The window manager moved the window: keep the rectangle and tell the procedure. The
    // widget stands where ApplyWidgetGeometry put it (its geometry, without the manager's frame).
    const RECT m = NonClientMargins(w->style, w->ex_style, false);
    const QPoint p = geometry().topLeft();
    const int width = Width(w->rect), height = Height(w->rect);
    RECT r{p.x() - m.left, p.y() - m.top, p.x() - m.left + width, p.y() - m.top + height};
    if (r.left != w->rect.left || r.top != w->rect.top) SetRectNotify(*w, r, false);
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Window* w = FindWindowObject(hwnd_);
    if (w == nullptr || applying_geometry || w->parent != nullptr || !isWindow() || w->iconic) return;
    const RECT m = NonClientMargins(w->style, w->ex_style, w->menu != nullptr);
    const int menu = MenuBarHeight(*w);
    RECT r = w->rect;
    r.right = r.left + width() + m.left + m.right;
    r.bottom = r.top + height() - menu + m.top + m.bottom;
    if (r.right != w->rect.right || r.bottom != w->rect.bottom) SetRectNotify(*w, r, true);
}

void SurfaceWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (hwnd_ == nullptr || !isWindow()) return;
    if (event->type() == QEvent::ActivationChange) QtActivationChanged(hwnd_, isActiveWindow());
    if (event->type() == QEvent::WindowStateChange && !applying_geometry) FollowQtWindowState(hwnd_, windowState());
}

void FollowQtWindowState(HWND hwnd, Qt::WindowStates state) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    const bool minimized = (state & Qt::WindowMinimized) != 0;
    const bool maximized = !minimized && (state & Qt::WindowMaximized) != 0;
    if (minimized == w->iconic && maximized == w->zoomed) return;
    if (maximized && (w->style & WS_MAXIMIZEBOX) == 0) {
        ApplyWidgetVisibility(*w); // a window without a maximise box keeps its size
        return;
    }
    // The person used the window's buttons: the procedure hears it as a system command and may
    // refuse it, and the window then keeps its state.
    const WPARAM command = minimized ? SC_MINIMIZE : maximized ? SC_MAXIMIZE : SC_RESTORE;
    SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
    if ((w = FindWindowObject(hwnd)) == nullptr) return;
    if (w->iconic != minimized || w->zoomed != maximized) {
        ApplyWidgetVisibility(*w);
        ApplyWidgetGeometry(*w);
    }
}

namespace {

// The frame of an MDI child belongs to its sub-window: its buttons, its close box and the
// person's moving and sizing reach the child's procedure from here.
class SubWindowWatcher : public QObject {
public:
    SubWindowWatcher(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}
    bool eventFilter(QObject* object, QEvent* e) override {
        auto* sub = static_cast<QWidget*>(object);
        auto* surface = SurfaceOf(hwnd_);
        const bool ours = surface == nullptr || surface->applying_geometry;
        switch (e->type()) {
        case QEvent::Close:
            // The child decides (the sub-window would otherwise delete the child's widget).
            e->ignore();
            if (IsWindow(hwnd_)) SendMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case QEvent::WindowStateChange:
            if (!ours) FollowQtWindowState(hwnd_, sub->windowState());
            return false;
        case QEvent::Move:
        case QEvent::Resize:
            if (Window* w = FindWindowObject(hwnd_); w != nullptr && !ours && !w->iconic && !w->zoomed) {
                const QRect g = sub->geometry();
                const RECT r{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
                if (r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right || r.bottom != w->rect.bottom)
                    SetRectNotify(*w, r, true);
            }
            return false;
        default:
            return false;
        }
    }

private:
    HWND hwnd_;
};

} // namespace

void CreateWindowWidget(Window& w) {
    const WindowClass* cls = FindWindowClass(w.class_name);
    QWidget* parent_widget = nullptr;
    if (Window* p = FindWindowObject(w.parent)) parent_widget = ClientHostWidget(*p);
    QWidget* widget = nullptr;
    if (cls != nullptr && cls->make_widget != nullptr) widget = cls->make_widget(w.handle, parent_widget);
    if (widget == nullptr) widget = new SurfaceWidget(w.handle, parent_widget);
    w.widget = widget;
    if (w.parent == nullptr) {
        ApplyTopLevelFlags(w);
        widget->setWindowTitle(TitleText(w));
        // An owned window stays above its owner, but is no Qt child of it: disabling the owner
        // for a modal dialog must not disable the dialog.
        if (Window* o = FindWindowObject(w.owner); o != nullptr && o->widget != nullptr) SetTransientOwner(widget, o->widget);
    } else if (IsMdiChild(w)) {
        if (auto* area = qobject_cast<QMdiArea*>(parent_widget)) {
            QMdiSubWindow* sub = area->addSubWindow(widget, Qt::SubWindow | FrameFlags(w));
            sub->setWindowTitle(TitleText(w));
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            sub->installEventFilter(new SubWindowWatcher(w.handle, sub));
        }
    }
    widget->setEnabled(w.enabled);
    widget->hide();
    CreateMenuBarWidget(w);
    if (dynamic_cast<SurfaceWidget*>(widget) != nullptr) CreateWindowScrollBars(w);
    ApplyWidgetGeometry(w);
}

QWidget* ClientHostWidget(const Window& w) { return w.widget; }

void SetTransientOwner(QWidget* window, QWidget* owner) {
    QWidget* top = owner->window();
    top->winId();
    window->winId();
    if (window->windowHandle() != nullptr) window->windowHandle()->setTransientParent(top->windowHandle());
}

POINT ClientOffsetInWidget(const Window& w) {
    if (w.parent == nullptr) return POINT{0, MenuBarHeight(w)};
    if (IsMdiChild(w)) return POINT{0, 0};
    const RECT c = ClientAreaInWindow(w);
    return POINT{c.left, c.top};
}

void ApplyWidgetGeometry(Window& w) {
    QWidget* outer = OuterWidget(w);
    if (outer == nullptr) return;
    auto* surface = dynamic_cast<SurfaceWidget*>(w.widget);
    if (surface != nullptr) surface->applying_geometry = true;
    if (w.parent == nullptr) {
        // A maximised window has the place the window manager gave it.
        if (!w.zoomed) {
            const POINT origin = ClientOriginOnScreen(w);
            const RECT client = ClientAreaInWindow(w);
            const int menu = MenuBarHeight(w);
            // Without a sizing frame the person cannot size the window (nor maximise it).
            if ((w.style & WS_THICKFRAME) == 0) outer->setFixedSize(Width(client), Height(client) + menu);
            outer->setGeometry(origin.x, origin.y - menu, Width(client), Height(client) + menu);
        }
        LayoutMenuBar(w);
    } else if (IsMdiChild(w) && outer != w.widget) {
        outer->setGeometry(w.rect.left, w.rect.top, Width(w.rect), Height(w.rect));
    } else {
        POINT offset{0, 0};
        if (Window* p = FindWindowObject(w.parent)) offset = ClientOffsetInWidget(*p);
        outer->setGeometry(w.rect.left + offset.x, w.rect.top + offset.y, Width(w.rect), Height(w.rect));
    }
    LayoutWindowScrollBars(w);
    if (surface != nullptr) surface->applying_geometry = false;
}

void ApplyWidgetVisibility(Window& w) {
    QWidget* outer = OuterWidget(w);
    if (outer == nullptr) return;
    auto* surface = dynamic_cast<SurfaceWidget*>(w.widget);
    if (surface != nullptr) surface->applying_geometry = true;
    if (!w.visible) {
        outer->hide();
    } else if (w.parent == nullptr || IsMdiChild(w)) {
        if (IsMdiChild(w) && outer != w.widget) w.widget->show();
        if (w.iconic) outer->showMinimized();
        else if (w.zoomed && w.parent == nullptr) outer->showMaximized(); // asks the window manager
        else outer->showNormal();
        ApplyWidgetGeometry(w);
    } else {
        outer->show();
    }
    if (surface != nullptr) surface->applying_geometry = false;
}

void ApplyWidgetEnabled(Window& w) {
    if (w.widget != nullptr) w.widget->setEnabled(w.enabled);
}

void ApplyWidgetTitle(Window& w) {
    QWidget* outer = OuterWidget(w);
    if (outer != nullptr && (w.parent == nullptr || IsMdiChild(w))) outer->setWindowTitle(TitleText(w));
}

void ApplyWidgetTopMost(Window& w) {
    if (w.widget == nullptr || w.parent != nullptr) return;
    ApplyTopLevelFlags(w);
    ApplyWidgetGeometry(w);
    if (w.visible) ApplyWidgetVisibility(w);
}

void ReleaseWidget(Window& w) {
    ForgetWindowScrollBars(w.handle);
    QWidget* outer = OuterWidget(w);
    if (auto* surface = dynamic_cast<SurfaceWidget*>(w.widget)) surface->Detach();
    if (outer != nullptr) {
        outer->hide();
        outer->deleteLater();
    }
    w.widget = nullptr;
}

void RequestWidgetRepaint(Window& w, const RECT& client_rect) {
    if (w.widget == nullptr || w.in_qt_paint || !w.visible) return;
    const POINT offset = ClientOffsetInWidget(w);
    w.unshown = UnionRect(w.unshown, client_rect);
    w.widget->update(client_rect.left + offset.x, client_rect.top + offset.y, Width(client_rect), Height(client_rect));
}

} // namespace plat
