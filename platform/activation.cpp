// Activation, focus, mouse capture and the key state; the application's active state.
#include "platform/recent_query.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_input.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"
#include "platform/window_widget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>

using plat::FindWindowObject;
using plat::Window;

namespace {

// Holds the process-wide active window, focus, mouse capture and key table, and turns Qt input
// into window messages. Activation from Qt, from showing or hiding windows and from API calls
// meets in Activate, which changes the state first and then sends the messages. Mouse and key
// events update the key table and are then posted to a window's queue. Sent messages run handlers
// that may destroy windows, so handles are looked up again between sends. While g_forced is set,
// activation reported by Qt is ignored.
HWND g_active = nullptr;
HWND g_focus = nullptr;
HWND g_capture = nullptr;
bool g_app_active = false;
bool g_forced = false; // a test fixed the active state; Qt's activation is then ignored
// Indexed by virtual key code. Mouse buttons live here too, under VK_LBUTTON, VK_RBUTTON and
// VK_MBUTTON.
std::array<bool, 256> g_keys_down{};

void BroadcastTopLevel(UINT msg, WPARAM wparam, LPARAM lparam) {
    for (HWND h : plat::AllWindows()) {
        // Looked up just before its own send, because a handler run for an earlier window may have
        // destroyed this one.
        Window* w = FindWindowObject(h);
        if (w != nullptr && plat::IsTopLevel(*w) && !w->destroying) SendMessage(h, msg, wparam, lparam);
    }
}

void SetAppActive(bool active, HWND other) {
    // Several paths report the same change, and this test keeps WM_ACTIVATEAPP to one broadcast
    // per real change.
    if (g_app_active == active) return;
    g_app_active = active;
    BroadcastTopLevel(WM_ACTIVATEAPP, active ? TRUE : FALSE, reinterpret_cast<LPARAM>(other));
}

// Works on the top-level window of `hwnd`; null means that no window is active. `from_qt` says
// that Qt already made the change, so it is not asked to activate the widget again.
void Activate(HWND hwnd, bool from_qt) {
    hwnd = plat::TopLevelOf(hwnd);
    if (hwnd == g_active) {
        // The application can go inactive while g_active keeps its window, so coming back to that
        // same window must still restore the application state.
        if (hwnd != nullptr) SetAppActive(true, nullptr);
        return;
    }
    const HWND old = g_active;
    // Set before any message goes out: handlers then see the new window in GetActiveWindow, and a
    // nested call for the same window returns early.
    g_active = hwnd;
    if (FindWindowObject(old) != nullptr)
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(hwnd));
    if (hwnd != nullptr) {
        SetAppActive(true, nullptr);
        if (FindWindowObject(hwnd) != nullptr)
            SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd)), reinterpret_cast<LPARAM>(old));
        // The window coming forward may now realise its palette in the foreground.
        if (FindWindowObject(hwnd) != nullptr) SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
        // Looked up once more, since the handlers above may have destroyed or hidden the window.
        Window* w = FindWindowObject(hwnd);
        if (!from_qt && !g_forced && w != nullptr && w->widget != nullptr && w->visible) w->widget->activateWindow();
    }
}

WPARAM KeyFlagsNow(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Answers 0 for a key without a mapping here; PostKeyInput then goes on only if the event carries
// text.
int VirtualKeyOf(const QKeyEvent* e) {
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

} // namespace

namespace plat {

void ForgetWindowState(HWND hwnd) {
    if (g_capture == hwnd) g_capture = nullptr;
    if (g_focus == hwnd) g_focus = nullptr;
    if (g_active == hwnd) {
        Window* w = FindWindowObject(hwnd);
        // Cleared before the owner is activated, so Activate finds no old window and sends no
        // WM_ACTIVATE to the one going away.
        g_active = nullptr;
        if (w != nullptr && FindWindowObject(w->owner) != nullptr && !g_forced) Activate(w->owner, false);
    }
}

void ActivateOnShow(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || !IsTopLevel(*w) || g_forced) return;
    Activate(hwnd, false);
}

void TopLevelHidden(HWND hwnd) {
    if (g_active != hwnd || g_forced) return;
    Window* w = FindWindowObject(hwnd);
    // Activation passes to a visible owner, otherwise to no window. Activate with null does not
    // mark the application inactive by itself.
    Activate(w != nullptr && IsWindowVisible(w->owner) ? w->owner : nullptr, false);
}

void QtActivationChanged(HWND hwnd, bool active) {
    if (g_forced) return;
    // A loss counts only when no Qt window has the focus. If another window of the program takes
    // over, its own activation moves g_active.
    if (active) Activate(hwnd, true);
    else if (g_active == hwnd && QGuiApplication::focusWindow() == nullptr) {
        Activate(nullptr, true);
        SetAppActive(false, nullptr);
    }
}

void BroadcastPaletteChanged(HWND changer) {
    BroadcastTopLevel(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(changer), 0);
}

void QtApplicationActiveChanged(bool active) {
    if (!g_forced) SetAppActive(active, nullptr);
}

void PostMouseInput(HWND hwnd, QMouseEvent* event, UINT left_msg, UINT right_msg, UINT middle_msg) {
    // A mouse move has no button of its own, so it is posted as left_msg. Presses and releases of
    // buttons other than left, right and middle are dropped.
    UINT msg = left_msg;
    if (event->type() != QEvent::MouseMove) {
        if (event->button() == Qt::RightButton) msg = right_msg;
        else if (event->button() == Qt::MiddleButton) msg = middle_msg;
        else if (event->button() != Qt::LeftButton) return;
    }
    const QPointF global = event->globalPosition();
    // The capture window takes the input wherever the pointer is. The point is computed afresh
    // from the global position for that target, so it can be negative or lie beyond the client
    // area.
    HWND target = g_capture != nullptr ? g_capture : hwnd;
    POINT pt{static_cast<LONG>(global.x()), static_cast<LONG>(global.y())};
    ScreenToClient(target, &pt);
    const bool down = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (event->type() != QEvent::MouseMove) {
        const int vk = msg == right_msg ? VK_RBUTTON : msg == middle_msg ? VK_MBUTTON : VK_LBUTTON;
        g_keys_down[static_cast<size_t>(vk)] = down;
    }
    PostMessage(target, msg, KeyFlagsNow(event->buttons(), event->modifiers()), MAKELPARAM(pt.x, pt.y));
}

void PostKeyInput(HWND hwnd, QKeyEvent* event, bool down) {
    const int vk = VirtualKeyOf(event);
    if (vk == 0 && event->text().isEmpty()) return;
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // Bits of a key message: repeat count 1 at the bottom, bit 30 for a key that was already down,
    // bit 31 for a release.
    LPARAM lparam = 1;
    if (event->isAutoRepeat()) lparam |= LPARAM{1} << 30;
    if (!down) lparam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    // Modifiers as this key event saw them, for GetKeyState during its translation.
    g_keys_down[VK_SHIFT] = (event->modifiers() & Qt::ShiftModifier) != 0;
    g_keys_down[VK_CONTROL] = (event->modifiers() & Qt::ControlModifier) != 0;
    g_keys_down[VK_MENU] = alt;
    // Comes after the modifiers so that the key's own state wins: the event for releasing Shift
    // may still list Shift among its modifiers.
    if (vk != 0) g_keys_down[static_cast<size_t>(vk)] = down;
    if (down) {
        std::string chars = QStringToCp932(event->text());
        // Ctrl with a letter is the control character, whatever the platform put in the text.
        if ((event->modifiers() & Qt::ControlModifier) != 0 && vk >= 'A' && vk <= 'Z') chars = std::string(1, static_cast<char>(vk - 'A' + 1));
        // Handed over before the key-down is posted, and for presses only. Ctrl+C gives the single
        // byte 'C' - 'A' + 1 = 3.
        SetPendingCharacter(chars);
    }
    PostMessage(hwnd, msg, static_cast<WPARAM>(vk), lparam);
}

} // namespace plat

HWND GetActiveWindow() { return g_active; }

HWND SetActiveWindow(HWND hwnd) {
    const HWND old = g_active;
    if (FindWindowObject(hwnd) == nullptr) return nullptr;
    Activate(hwnd, false);
    return old;
}

// g_active may still name a window while the application is inactive, hence the separate test.
HWND GetForegroundWindow() { return g_app_active ? g_active : nullptr; }

// SetActiveWindow answers the previous window, which is null on success when none was active. The
// comparison with g_active covers that case.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || g_active == hwnd ? TRUE : FALSE; }

BOOL IsApplicationActive() { return g_app_active ? TRUE : FALSE; }

HWND GetFocus() { return g_focus; }

HWND SetFocus(HWND hwnd) {
    const HWND old = g_focus;
    // Null is a valid request and clears the focus; only a non-null handle without a window is
    // refused.
    if (hwnd != nullptr && FindWindowObject(hwnd) == nullptr) return nullptr;
    if (hwnd == old) return old;
    // Changed before the messages, so GetFocus already answers the new window inside WM_KILLFOCUS.
    g_focus = hwnd;
    if (FindWindowObject(old) != nullptr) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr) {
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
        Window* w = FindWindowObject(hwnd);
        // The widget is asked only if it lacks the focus, which avoids a needless round through Qt
        // when Qt started the change.
        if (w != nullptr && w->widget != nullptr && !w->widget->hasFocus()) w->widget->setFocus(Qt::OtherFocusReason);
    }
    return old;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    // Asks for the user's attention for 500 ms. The return value tells whether the window is the
    // active one, not whether anything flashed.
    if (invert != FALSE && w->widget != nullptr) QApplication::alert(w->widget->window(), 500);
    return g_active == hwnd ? TRUE : FALSE;
}

HWND SetCapture(HWND hwnd) {
    const HWND old = g_capture;
    // An unknown or null handle ends the capture instead of failing. Capturing again for the same
    // window sends no WM_CAPTURECHANGED.
    g_capture = FindWindowObject(hwnd) != nullptr ? hwnd : nullptr;
    if (old != nullptr && old != g_capture && FindWindowObject(old) != nullptr)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(g_capture));
    return old;
}

BOOL ReleaseCapture() {
    const HWND old = g_capture;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds no window and
    // the calls do not recurse.
    g_capture = nullptr;
    if (FindWindowObject(old) != nullptr) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return g_capture; }

short GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    // 0x8000 is the sign bit of a short, so a held key tests as negative as well as through the
    // mask. The toggle bit is not reported.
    return g_keys_down[static_cast<size_t>(vk)] ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        // Modifiers as the toolkit sees them now, so a press while another window had focus counts
        // (asked of the display server again after a few milliseconds).
        static plat::RecentQuery<Qt::KeyboardModifiers> modifiers;
        const Qt::KeyboardModifiers mods = modifiers.Get([] { return QGuiApplication::queryKeyboardModifiers(); });
        const bool down = (vk == VK_SHIFT && (mods & Qt::ShiftModifier)) || (vk == VK_CONTROL && (mods & Qt::ControlModifier)) ||
                          (vk == VK_MENU && (mods & Qt::AltModifier));
        // Either source is enough, so a modifier set through SetTestKeyState counts even when the
        // real keyboard does not show it.
        if (down || g_keys_down[static_cast<size_t>(vk)]) return static_cast<short>(0x8000);
        return 0;
    }
    return g_keys_down[static_cast<size_t>(vk)] ? static_cast<short>(0x8000) : 0;
}

// Test seams
void ForceActiveState(HWND active_window, BOOL application_active) {
    g_forced = true;
    Activate(active_window, true);
    // Follows Activate because activating a window marks the application active. To force a window
    // with an inactive application, that state has to be taken back here.
    SetAppActive(application_active != FALSE, nullptr);
}

// Leaves the forced window and state in place; they change with the next activation.
void ReleaseForcedActiveState() { g_forced = false; }

void SetTestKeyState(int vk, BOOL down) {
    if (vk >= 0 && vk <= 255) g_keys_down[static_cast<size_t>(vk)] = down != FALSE;
}
