// The MDI client (a QMdiArea) and its children; the default frame and child procedures.
#include "platform/win_controls.h"
#include "platform/win_input.h"
#include "platform/win_mdi.h"
#include "platform/window_internal.h"
#include "platform/window_widget.h"

#include <QEvent>
#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>

using plat::FindWindowObject;

namespace {

// Kept in the client window's `control`. `active` can name a child that is already destroyed, so
// it is checked before use; a `first_child_id` of 0 turns off choosing children by command id.
struct MdiClientState : plat::ControlState {
    HWND active = nullptr;
    UINT first_child_id = 0;
    int default_places = 0; // children made so far at the default place
};

// Null for a handle that is no window, for another kind of control, and for a client before its
// WM_CREATE.
MdiClientState* StateOf(HWND client) {
    plat::Window* w = FindWindowObject(client);
    return w != nullptr ? dynamic_cast<MdiClientState*>(w->control.get()) : nullptr;
}

// Leaves out children that are being destroyed, so none of them is activated again. The order
// decides which child a command id picks and where Ctrl+F6 goes next.
std::vector<HWND> Children(HWND client) {
    std::vector<HWND> out;
    if (plat::Window* w = FindWindowObject(client))
        for (HWND c : w->children)
            if (plat::Window* cw = FindWindowObject(c); cw != nullptr && !cw->destroying) out.push_back(c);
    return out;
}

QMdiArea* AreaOf(HWND client) {
    plat::Window* w = FindWindowObject(client);
    return w != nullptr ? qobject_cast<QMdiArea*>(w->widget) : nullptr;
}

// After Qt placed the sub-windows (cascade, tile), the children's rectangles follow.
void TakeQtGeometry(HWND client) {
    for (HWND c : Children(client)) {
        plat::Window* w = FindWindowObject(c);
        if (w == nullptr || w->widget == nullptr) continue;
        // Qt moves the QMdiSubWindow around the child's widget, so the position is read from that
        // parent.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->widget->parentWidget());
        if (sub == nullptr) continue;
        const QRect g = sub->geometry();
        // RECT's right and bottom lie one past the edge, while QRect::right() is the last pixel
        // inside. A frame at 20 that is 100 wide must give 120, not 119.
        plat::SetRectNotify(*w, RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, true);
    }
}

// The focus follows from a sibling (or the client) into the child now in front, so that the frame,
// when it gets the focus back, does not bring the sibling forward again.
void TakeFocusFromSiblings(HWND client, HWND child) {
    // Focus outside the client is left alone, and so is focus already on the child or inside it.
    const HWND focus = GetFocus();
    if (focus != nullptr && (focus == client || IsChild(client, focus)) && focus != child && !IsChild(child, focus))
        SetFocus(child);
}

// The child comes to the front even when it is the active one already (a click on a sibling may
// have raised that above it).
void Activate(HWND client, HWND child) {
    MdiClientState* s = StateOf(client);
    if (s == nullptr) return;
    plat::Window* w = FindWindowObject(child);
    if (w != nullptr && w->widget != nullptr)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->widget->parentWidget()))
            if (QMdiArea* area = AreaOf(client)) {
                area->setActiveSubWindow(sub);
                sub->raise();
            }
    if (s->active != child) {
        const HWND old = s->active;
        // Stored before the messages go out: a handler that leads back here, for example through
        // WM_SETFOCUS, finds the child active and sends no second round.
        s->active = child;
        // The old child hears first, then the new one, both with the same pair of handles. Each is
        // looked up again just before its message because a handler may have destroyed it.
        if (FindWindowObject(old) != nullptr)
            SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
        if (FindWindowObject(child) != nullptr)
            SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    }
    if (FindWindowObject(child) != nullptr) TakeFocusFromSiblings(client, child);
}

// Puts the minimised children in one row along the bottom edge, at x = 0, 160, 320 and so on; the
// row does not wrap.
void ArrangeIcons(HWND client) {
    RECT area{};
    GetClientRect(client, &area);
    int x = 0;
    for (HWND c : Children(client)) {
        if (!IsIconic(c)) continue;
        plat::Window* w = FindWindowObject(c);
        const int width = 160, height = GetSystemMetrics(SM_CYCAPTION) + 8;
        plat::SetRectNotify(*w, RECT{x, area.bottom - height, x + width, area.bottom}, true);
        x += width;
    }
}

// A child made at the default place stands one title bar lower and further right than the one
// made before it (starting again at the top-left when it would leave the client); at the default
// size it takes three quarters of the client.
RECT DefaultPlace(HWND client, const MDICREATESTRUCT& mc) {
    RECT area{};
    GetClientRect(client, &area);
    int x = mc.x, y = mc.y, width = mc.cx, height = mc.cy;
    // The width alone decides: a default width sets the height too. A client of 800 by 600 gives a
    // child of 600 by 450.
    if (width == CW_USEDEFAULT) {
        width = area.right * 3 / 4;
        height = area.bottom * 3 / 4;
    }
    if (x == CW_USEDEFAULT) {
        MdiClientState* s = StateOf(client);
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // The number of places before the cascade starts again. With that client and a step of 24,
        // min(200, 150) / 24 + 1 is 7, so offsets run from 0 to 144 and the eighth child is back
        // at 0. The lower bound of 1 keeps the modulo valid when the child is larger than the
        // client.
        const int room = std::max(1, std::min(area.right - width, area.bottom - height) / step + 1);
        x = y = step * (s != nullptr ? s->default_places++ % room : 0);
    }
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

// The client's window procedure: child windows are made, activated and destroyed through its
// messages, so that `active` stays in step with Qt's sub-windows.
LRESULT MdiClientProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE: {
        plat::Window* w = FindWindowObject(hwnd);
        auto state = std::make_unique<MdiClientState>();
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
        if (cs != nullptr && cs->lpCreateParams != nullptr)
            state->first_child_id = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams)->idFirstChild;
        // The handlers below reach the state through StateOf, so it must be stored before they can
        // work.
        w->control = std::move(state);
        return 0;
    }
    case WM_MDICREATE: {
        const auto* mc = reinterpret_cast<const MDICREATESTRUCT*>(lparam);
        if (mc == nullptr) return 0;
        // Worked out before the window exists, so a creation that fails still uses up a default
        // place.
        const RECT place = DefaultPlace(hwnd, *mc);
        // MDI children are shown when made (minimised or maximised as their style says).
        // A new child is the active one.
        const HWND child = CreateWindowEx(WS_EX_MDICHILD, mc->szClass, mc->szTitle, mc->style | WS_CHILD | WS_VISIBLE, place.left,
                                          place.top, plat::Width(place), plat::Height(place), hwnd, nullptr, mc->hOwner,
                                          reinterpret_cast<void*>(mc->lParam));
        if (child != nullptr) Activate(hwnd, child);
        return reinterpret_cast<LRESULT>(child);
    }
    case WM_MDIDESTROY: {
        const HWND child = reinterpret_cast<HWND>(wparam);
        MdiClientState* s = StateOf(hwnd);
        DestroyWindow(child);
        // Only the handle's value is compared, as the window is gone by now. Clearing `active`
        // first lets the last remaining child be activated with no predecessor.
        if (s != nullptr && s->active == child) {
            s->active = nullptr;
            const auto rest = Children(hwnd);
            if (!rest.empty()) Activate(hwnd, rest.back());
        }
        return 0;
    }
    case WM_MDIACTIVATE:
        Activate(hwnd, reinterpret_cast<HWND>(wparam));
        return 0;
    case WM_MDIGETACTIVE: {
        MdiClientState* s = StateOf(hwnd);
        // A child destroyed without WM_MDIDESTROY leaves its handle in `active`, hence the
        // IsWindow test.
        const HWND active = s != nullptr && IsWindow(s->active) ? s->active : nullptr;
        // lparam is an optional BOOL pointer that receives whether the active child is maximised.
        if (lparam != 0) *reinterpret_cast<BOOL*>(lparam) = active != nullptr && IsZoomed(active);
        return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDIMAXIMIZE:
        ShowWindow(reinterpret_cast<HWND>(wparam), SW_MAXIMIZE);
        return 0;
    case WM_MDIRESTORE:
        ShowWindow(reinterpret_cast<HWND>(wparam), SW_RESTORE);
        return 0;
    case WM_MDICASCADE:
        // Qt does the arranging; without the copy afterwards the children's own rectangles would
        // still hold the old places.
        if (QMdiArea* a = AreaOf(hwnd)) a->cascadeSubWindows();
        TakeQtGeometry(hwnd);
        return 1;
    case WM_MDITILE:
        if (QMdiArea* a = AreaOf(hwnd)) a->tileSubWindows();
        TakeQtGeometry(hwnd);
        return 1;
    case WM_MDIICONARRANGE:
        ArrangeIcons(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

QWidget* MakeMdiArea(HWND, QWidget* parent) {
    auto* area = new QMdiArea(parent);
    area->setBackground(QColor(128, 128, 128));
    return area;
}

} // namespace

namespace plat {
void RegisterMdiClass() { RegisterControlClass("MDICLIENT", MdiClientProc, 0, MakeMdiArea); }

// Gives the sibling directly in front of the child in Qt's stacking order, or null when the child
// is topmost or not in an area.
HWND MdiChildAbove(HWND child) {
    Window* w = FindWindowObject(child);
    QMdiArea* area = w != nullptr ? AreaOf(w->parent) : nullptr;
    if (area == nullptr || w->widget == nullptr) return nullptr;
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder); // bottom first
    const qsizetype at = order.indexOf(qobject_cast<QMdiSubWindow*>(w->widget->parentWidget()));
    if (at < 0 || at + 1 >= order.size()) return nullptr;
    for (HWND c : Children(w->parent))
        if (Window* cw = FindWindowObject(c); cw->widget != nullptr && cw->widget->parentWidget() == order[at + 1]) return c;
    return nullptr;
}
} // namespace plat

LRESULT DefFrameProc(HWND frame, HWND mdi_client, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_SIZE:
        if (IsWindow(mdi_client)) {
            RECT r{};
            GetClientRect(frame, &r);
            // The MDI client fills the frame's whole client area and follows each resize.
            MoveWindow(mdi_client, 0, 0, r.right, r.bottom, TRUE);
        }
        return 0;
    case WM_COMMAND:
        if (MdiClientState* s = StateOf(mdi_client); s != nullptr && s->first_child_id != 0 && LOWORD(wparam) >= s->first_child_id) {
            const auto kids = Children(mdi_client);
            // Ids count up from first_child_id: with 1000 as the first, 1003 picks the fourth
            // child. An id past the last child is still consumed.
            const size_t n = LOWORD(wparam) - s->first_child_id;
            if (n < kids.size()) Activate(mdi_client, kids[n]);
            return 0;
        }
        return DefWindowProc(frame, msg, wparam, lparam);
    default:
        return DefWindowProc(frame, msg, wparam, lparam);
    }
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CLOSE:
        // Closing goes through the client instead of straight to DestroyWindow, so that another
        // child becomes active.
        SendMessage(GetParent(hwnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
        return 0;
    case WM_SETFOCUS:
        // Focus arriving by whatever route makes this child the active one; Activate sends no
        // messages if it already is.
        SendMessage(GetParent(hwnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
        return DefWindowProc(hwnd, msg, wparam, lparam);
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

// TRUE means the key was used up and must not be dispatched again. Ctrl has to be down (the high
// bit of GetKeyState) and Alt up.
BOOL TranslateMDISysAccel(HWND mdi_client, const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    if ((GetKeyState(VK_CONTROL) & 0x8000) == 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) return FALSE;
    MdiClientState* s = StateOf(mdi_client);
    if (s == nullptr || !IsWindow(s->active)) return FALSE;
    if (msg->wParam == VK_F4) {
        // Sent as a system command, so the child's own procedure still decides about closing.
        SendMessage(s->active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    if (msg->wParam == VK_F6) {
        const auto kids = Children(mdi_client);
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == s->active) {
                // Wraps from the last child to the first: with three children and index 2 active,
                // (2 + 1) % 3 is 0.
                Activate(mdi_client, kids[(i + 1) % kids.size()]);
                break;
            }
        return TRUE;
    }
    return FALSE;
}

HWND CreateMDIWindow(const char* class_name, const char* title, DWORD style, int x, int y, int width, int height,
                     HWND mdi_client, HINSTANCE instance, LPARAM lparam) {
    MDICREATESTRUCT mc{class_name, title, instance, x, y, width, height, style, lparam};
    // SendMessage returns only after the child is made, so the structure can live on the stack.
    return reinterpret_cast<HWND>(SendMessage(mdi_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
}
