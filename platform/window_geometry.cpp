// Show states, positions and sizes, coordinate conversion, frames and system metrics.
#include "platform/window_internal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

using plat::FindWindowObject;
using plat::Window;

namespace plat {

// The layer's frame parts (pixels): window managers draw their own, these keep the arithmetic
// of window and client rectangles fixed and the same on every machine.
constexpr int kBorder = 1;
// NonClientMargins turns these parts into margins and GetSystemMetrics reports the same values, so
// programs that compute sizes from the metrics agree with the rectangles.
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 16;

// Gives the thickness of the non-client area on each side, not a rectangle. WS_OVERLAPPEDWINDOW
// with a menu yields 4 at left, right and bottom, and 4 + 19 + 19 = 42 at the top.
RECT NonClientMargins(DWORD style, DWORD ex_style, bool has_menu) {
    int frame = 0;
    // Only the widest applicable frame counts; the widths are not added. WS_CAPTION contains
    // WS_DLGFRAME, so a captioned window without a sizing frame gets 3.
    if ((style & WS_THICKFRAME) != 0) frame = kSizingFrame;
    else if ((style & WS_DLGFRAME) != 0 || (ex_style & WS_EX_DLGMODALFRAME) != 0) frame = kDialogFrame;
    else if ((style & WS_BORDER) != 0) frame = kBorder;
    RECT m{frame, frame, frame, frame};
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a window with a mere
    // border would be given a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) m.top += kCaption;
    if ((style & WS_VSCROLL) != 0) m.right += kScrollBar;
    if ((style & WS_HSCROLL) != 0) m.bottom += kScrollBar;
    if (has_menu) m.top += kMenuBar;
    return m;
}

// The client rectangle relative to the window's own corner. A 400 by 300 WS_OVERLAPPEDWINDOW
// without a menu gives (4, 23, 396, 296), so its client area is 392 by 273.
RECT ClientAreaInWindow(const Window& w) {
    const RECT m = NonClientMargins(w.style, w.ex_style, w.menu != nullptr);
    // A window smaller than its margins has an empty client area, never a negative one.
    const int width = std::max(0, Width(w.rect) - m.left - m.right);
    const int height = std::max(0, Height(w.rect) - m.top - m.bottom);
    return RECT{m.left, m.top, m.left + width, m.top + height};
}

bool IsTopLevel(const Window& w) { return w.parent == nullptr; }

// Follows parents and not owners, so a dialog is its own top level. If a parent handle no longer
// resolves, the last live window is the answer.
HWND TopLevelOf(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    while (w != nullptr && w->parent != nullptr) {
        Window* p = FindWindowObject(w->parent);
        if (p == nullptr) break;
        w = p;
    }
    return w != nullptr ? w->handle : nullptr;
}

// Adds up positions through the chain of parents. With a top-level WS_OVERLAPPEDWINDOW at (100,
// 50) and no menu, the client origin is (104, 73); a frameless child at (10, 20) then starts at
// (114, 93).
POINT ClientOriginOnScreen(const Window& w) {
    POINT origin{w.rect.left, w.rect.top};
    if (Window* p = FindWindowObject(w.parent)) {
        const POINT po = ClientOriginOnScreen(*p);
        origin.x += po.x;
        origin.y += po.y;
    }
    const RECT client = ClientAreaInWindow(w);
    return POINT{origin.x + client.left, origin.y + client.top};
}

// The size limits a window may ask for with WM_GETMINMAXINFO (top-level and MDI windows).
RECT ApplySizeLimits(Window& w, RECT rect) {
    if (w.parent != nullptr && (w.ex_style & WS_EX_MDICHILD) == 0) return rect;
    // Minimised and maximised windows keep the rectangle chosen for that state, without asking the
    // procedure.
    if (w.iconic || w.zoomed) return rect;
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    // Defaults offered to the procedure: at least 1 by 1, at most the screen plus a sizing frame
    // on both sides, so 1928 wide on a 1920 screen. Only the two track sizes are read back.
    MINMAXINFO mmi{{0, 0}, {screen_w, screen_h}, {0, 0}, {1, 1}, {screen_w + 2 * kSizingFrame, screen_h + 2 * kSizingFrame}};
    const HWND hwnd = w.handle;
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (FindWindowObject(hwnd) == nullptr) return rect;
    // std::clamp needs its lower bound not to exceed the upper one. If a procedure sets a minimum
    // of 300 and a maximum of 200, the upper bound is raised and the width becomes 300.
    const int width = std::clamp<int>(Width(rect), mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    const int height = std::clamp<int>(Height(rect), mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    return RECT{rect.left, rect.top, rect.left + width, rect.top + height};
}

// The common path for changes of position and size: limits, stored rectangle, surface, widget,
// then WM_SIZE and WM_MOVE. The messages come last so that handlers see the new geometry.
void SetRectNotify(Window& w, const RECT& requested, bool repaint) {
    const HWND hwnd = w.handle;
    const RECT old = w.rect;
    const bool resizing = Width(old) != Width(requested) || Height(old) != Height(requested);
    const RECT rect = resizing && w.created ? ApplySizeLimits(w, requested) : requested;
    // The limit query sends a message whose handler may destroy the window, so the reference w
    // must not be used before this check.
    if (FindWindowObject(hwnd) == nullptr) return;
    w.rect = rect;
    // Compared again because the limits may have cancelled the change: a window already at its
    // minimum width of 300 and asked for 200, at the same height, gets no WM_SIZE.
    const bool resized = Width(old) != Width(rect) || Height(old) != Height(rect);
    const bool moved = old.left != rect.left || old.top != rect.top;
    if (resized) ResizeSurface(w);
    ApplyWidgetGeometry(w);
    if (resized) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const WPARAM kind = w.iconic ? SIZE_MINIMIZED : w.zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
    // WM_SIZE handlers may destroy the window too, so the object is fetched afresh before WM_MOVE.
    Window* again = FindWindowObject(hwnd);
    if (again == nullptr) return;
    if (moved) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        if (again->parent != nullptr) ScreenToClient(again->parent, &origin);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    // A pure move leaves the client contents valid; only a changed size invalidates them.
    if (repaint && resized && FindWindowObject(hwnd) != nullptr) InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace plat

namespace {

QRect ScreenGeometry() {
    plat::EnsureApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the metrics still need usable numbers, so 800 by 600 is assumed.
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 800, 600);
}

// A maximised child fills its parent's client area. A maximised top-level window is placed by
// the window manager; until it reports the place, the window takes the work area of its screen
// less the manager's frame, its own frame and caption lying outside.
RECT MaximisedRect(const Window& w) {
    if (Window* p = FindWindowObject(w.parent)) {
        RECT client{};
        GetClientRect(p->handle, &client);
        return client;
    }
    plat::EnsureApplication();
    const QScreen* screen = w.widget != nullptr && w.widget->screen() != nullptr ? w.widget->screen() : QGuiApplication::primaryScreen();
    QRect area = screen != nullptr ? screen->availableGeometry() : ScreenGeometry();
    // The manager's frame can only be measured on a visible widget. The area shrinks by the gap
    // between outer and inner geometry: a title bar of 30 pixels moves the top down by 30.
    if (w.widget != nullptr && w.widget->isVisible()) {
        const QRect frame = w.widget->frameGeometry(), inner = w.widget->geometry();
        area.adjust(inner.left() - frame.left(), inner.top() - frame.top(), inner.right() - frame.right(),
                    inner.bottom() - frame.bottom());
    }
    // The menu is left out because the menu bar stays inside the work area; only frame and caption
    // are pushed outside it.
    const RECT m = plat::NonClientMargins(w.style, w.ex_style, false);
    // A WS_OVERLAPPEDWINDOW on a free area of 1920 by 1040 at the origin gets (-4, -23, 1924,
    // 1044). Taking off its margins leaves exactly 1920 by 1040, less the menu bar if there is
    // one.
    return RECT{area.left() - m.left, area.top() - m.top, area.left() + area.width() + m.right,
                area.top() + area.height() + m.bottom};
}

void SetVisible(Window& w, bool visible) {
    // Showing a visible window or hiding a hidden one sends nothing, so ShowWindow can call this
    // freely.
    if (w.visible == visible) return;
    const HWND hwnd = w.handle;
    // Sent while the flag still has its old value, so a handler that calls IsWindowVisible learns
    // the state before the change.
    SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    Window* again = FindWindowObject(hwnd);
    if (again == nullptr) return;
    again->visible = visible;
    if (visible) again->frame_pending = true;
    plat::ApplyWidgetVisibility(*again);
    if (!visible && plat::IsTopLevel(*again)) plat::TopLevelHidden(hwnd);
    if (visible) InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace

// Changes the state flags first, then visibility and geometry, then activation. Each step can run
// handlers, so the window is looked up again between them; the answer was saved at the start.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    const BOOL was_visible = w->visible ? TRUE : FALSE;
    bool activate = false;
    switch (cmd) {
    case SW_HIDE:
        SetVisible(*w, false);
        return was_visible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!w->iconic) {
            // restore_rect holds the normal rectangle only. Minimising a maximised window must not
            // overwrite it with the maximised one.
            if (!w->zoomed) w->restore_rect = w->rect;
            w->iconic = true;
            w->zoomed = false;
            plat::ApplyWidgetVisibility(*w);
            // Minimising leaves the stored rectangle alone, so SetRectNotify is not involved and
            // WM_SIZE is sent from here with a zero size.
            SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        if ((w = FindWindowObject(hwnd)) == nullptr) return was_visible;
        SetVisible(*w, true);
        return was_visible;
    case SW_SHOWMAXIMIZED:
        if (!w->zoomed) {
            if (!w->iconic) w->restore_rect = w->rect;
            w->iconic = false;
            // Set before SetRectNotify, which then skips the size limits and reports
            // SIZE_MAXIMIZED.
            w->zoomed = true;
            SetVisible(*w, true);
            if ((w = FindWindowObject(hwnd)) == nullptr) return was_visible;
            if (plat::IsTopLevel(*w)) plat::ApplyWidgetVisibility(*w);
            // Runs after the window is shown, because MaximisedRect measures the manager's frame
            // on a visible widget.
            plat::SetRectNotify(*w, MaximisedRect(*w), true);
        } else {
            SetVisible(*w, true);
        }
        activate = true;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (w->iconic || w->zoomed) {
            w->iconic = false;
            w->zoomed = false;
            SetVisible(*w, true);
            if ((w = FindWindowObject(hwnd)) == nullptr) return was_visible;
            plat::ApplyWidgetVisibility(*w);
            // After minimising, the rectangle usually still equals restore_rect. SetRectNotify
            // would see no change of size and stay silent, so WM_SIZE is sent directly to tell the
            // program it is restored.
            if (w->rect.left == w->restore_rect.left && w->rect.top == w->restore_rect.top &&
                w->rect.right == w->restore_rect.right && w->rect.bottom == w->restore_rect.bottom) {
                RECT client{};
                GetClientRect(hwnd, &client);
                SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
            } else {
                plat::SetRectNotify(*w, w->restore_rect, true);
            }
        } else {
            SetVisible(*w, true);
        }
        activate = true;
        break;
    case SW_SHOW:
        SetVisible(*w, true);
        activate = true;
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    // Commands not listed above show the window without activating it.
    default:
        SetVisible(*w, true);
        break;
    }
    if (activate && FindWindowObject(hwnd) != nullptr) plat::ActivateOnShow(hwnd);
    return was_visible;
}

// A window counts as visible only if all its ancestors are: a shown button on a hidden panel
// answers FALSE.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    while (w != nullptr) {
        if (!w->visible) return FALSE;
        if (w->parent == nullptr) return TRUE;
        w = FindWindowObject(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr && w->iconic ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr && w->zoomed ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    const BOOL was_disabled = w->enabled ? FALSE : TRUE;
    const bool want = enable != FALSE;
    if (w->enabled != want) {
        w->enabled = want;
        plat::ApplyWidgetEnabled(*w);
        // A disabled window must not keep the keyboard, so the focus is dropped when the window or
        // one of its descendants holds it.
        if (!want && (GetFocus() == hwnd || IsChild(hwnd, GetFocus()))) SetFocus(nullptr);
        SendMessage(hwnd, WM_ENABLE, want ? TRUE : FALSE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr && w->enabled ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    // Negative sizes become zero, so the rectangle never turns inside out.
    plat::SetRectNotify(*w, RECT{x, y, x + std::max(0, width), y + std::max(0, height)}, repaint != FALSE);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    if ((flags & SWP_NOZORDER) == 0 && (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST)) {
        const DWORD old = w->ex_style;
        if (insert_after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
        else w->ex_style &= ~WS_EX_TOPMOST;
        // The widget is touched only when the topmost bit really changed.
        if (old != w->ex_style) plat::ApplyWidgetTopMost(*w);
    }
    RECT r = w->rect;
    if ((flags & SWP_NOMOVE) == 0) {
        const int width = plat::Width(r), height = plat::Height(r);
        // The move comes before the size because the size is measured from the new corner. From
        // (10, 10, 110, 60), moving to (50, 50) with size 200 by 80 gives (50, 50, 250, 130).
        r = RECT{x, y, x + width, y + height};
    }
    if ((flags & SWP_NOSIZE) == 0) {
        r.right = r.left + std::max(0, cx);
        r.bottom = r.top + std::max(0, cy);
    }
    plat::SetRectNotify(*w, r, (flags & SWP_NOREDRAW) == 0);
    // Showing follows the geometry, so the window appears at its new place. If both show and hide
    // are asked for, hiding comes last and wins.
    if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    POINT origin{0, 0};
    // A child's rectangle is relative to its parent's client area, so that origin is added. For a
    // top-level window it stays (0, 0), the rectangle being in screen coordinates already.
    if (Window* p = FindWindowObject(w->parent)) origin = plat::ClientOriginOnScreen(*p);
    *rect = RECT{w->rect.left + origin.x, w->rect.top + origin.y, w->rect.right + origin.x, w->rect.bottom + origin.y};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    const RECT c = plat::ClientAreaInWindow(*w);
    *rect = RECT{0, 0, plat::Width(c), plat::Height(c)};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || pt == nullptr) return FALSE;
    const POINT o = plat::ClientOriginOnScreen(*w);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || pt == nullptr) return FALSE;
    const POINT o = plat::ClientOriginOnScreen(*w);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

// Grows a client rectangle outwards by the margins. For (0, 0, 640, 480), WS_OVERLAPPEDWINDOW and
// a menu the result is (-4, -42, 644, 484), a window of 648 by 526.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style) {
    if (rect == nullptr) return FALSE;
    const RECT m = plat::NonClientMargins(style, ex_style, menu != FALSE);
    rect->left -= m.left;
    rect->top -= m.top;
    rect->right += m.right;
    rect->bottom += m.bottom;
    return TRUE;
}

std::vector<RECT> GetScreenRects() {
    // The far edges are computed from the size because QRect::right() and bottom() are one pixel
    // less than the exclusive edges a RECT uses.
    const auto to_rect = [](const QRect& g) { return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}; };
    // ScreenGeometry starts the application and supplies a fallback, so the list has at least one
    // entry.
    std::vector<RECT> rects{to_rect(ScreenGeometry())}; // the primary screen
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) rects.push_back(to_rect(screen->geometry()));
    return rects;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return ScreenGeometry().width();
    case SM_CYSCREEN: return ScreenGeometry().height();
    // The height left under a caption: 1080 gives 1061.
    case SM_CYFULLSCREEN: return ScreenGeometry().height() - plat::kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return plat::kScrollBar;
    case SM_CYCAPTION: return plat::kCaption;
    case SM_CYMENU: return plat::kMenuBar;
    case SM_CXBORDER:
    case SM_CYBORDER: return plat::kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return plat::kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return plat::kSizingFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    // An index that is not handled answers 0, which a caller cannot tell from a real zero.
    default: return 0;
    }
}
