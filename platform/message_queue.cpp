// The message queue of the windows' thread: posted messages, the quit message, paint and timers.
#include "platform/recent_query.h"
#include "platform/win_queue.h"
#include "platform/window_internal.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <mutex>
#include <set>

using plat::FindWindowObject;

namespace plat {
bool IsClockManual();
}

namespace {

// Guards g_posted and the quit state, which other threads may write through PostMessage and
// PostQuitMessage.
std::mutex g_mutex;
std::deque<MSG> g_posted;
bool g_quit = false;
int g_quit_code = 0;
int g_peeks_since_pump = 0;
// The text of a key waits here until PeekMessage removes the key message, then moves to
// g_char_of_removed_key, where TranslateMessage uses it up.
std::string g_pending_char;
std::string g_char_of_removed_key;

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    DWORD due;
    TIMERPROC proc;
};
std::vector<Timer> g_timers;
UINT_PTR g_next_thread_timer = 0x8000;

bool Matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
    // A window filter also lets through messages of the window's children; a null filter lets
    // through every window's.
    if (hwnd != nullptr && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
    if (min == 0 && max == 0) return true;
    return m.message >= min && m.message <= max;
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MSG m{hwnd, message, wparam, lparam, GetTickCount(), POINT{0, 0}};
    static plat::RecentQuery<POINT> cursor;
    m.pt = cursor.Get([] {
        POINT at{0, 0};
        GetCursorPos(&at);
        return at;
    });
    return m;
}

// Lets Qt deliver its own events (input, window-system changes) into the queue.
void PumpQt() {
    if (QCoreApplication::instance() == nullptr || !plat::OnUiThread()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    g_peeks_since_pump = 0;
}

bool TakePosted(MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The oldest match wins, and messages passed over keep their place for a later call with
    // another filter.
    for (auto it = g_posted.begin(); it != g_posted.end(); ++it) {
        if (!Matches(*it, hwnd, min, max)) continue;
        *out = *it;
        if (remove) g_posted.erase(it);
        return true;
    }
    return false;
}

bool HasPosted() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return !g_posted.empty();
}

bool TakePaint(MSG* out, HWND hwnd, UINT min, UINT max) {
    // Paint messages are never queued but made up from the windows' update areas. The same window
    // is therefore reported again on each peek, removed or not, until its update area is emptied.
    for (HWND h : plat::InvalidWindows()) {
        plat::Window* w = FindWindowObject(h);
        if (w == nullptr || w->painting || !IsWindowVisible(h) || plat::IsRectEmpty(w->update) || !w->redraw) continue;
        const MSG m = MakeMsg(h, WM_PAINT, 0, 0);
        if (!Matches(m, hwnd, min, max)) continue;
        *out = m;
        return true;
    }
    return false;
}

bool TakeTimer(MSG* out, HWND hwnd, UINT min, UINT max, bool remove) {
    const DWORD now = GetTickCount();
    Timer* best = nullptr;
    for (Timer& t : g_timers) {
        // The signed difference survives the wrap of the tick count: with due 0xFFFFFFF0 and now
        // 0x10 it is 32, so the timer is due; 50 ms early it is -50.
        if (static_cast<int32_t>(now - t.due) < 0) continue;
        const MSG m = MakeMsg(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
        if (!Matches(m, hwnd, min, max)) continue;
        // The longest overdue timer goes first, so a short timer cannot crowd out a slower one.
        if (best == nullptr || static_cast<int32_t>(t.due - best->due) < 0) best = &t;
    }
    if (best == nullptr) return false;
    *out = MakeMsg(best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc));
    // The next period counts from now, so missed periods collapse into one message: a 100 ms timer
    // due at 1000 but taken at 1350 is next due at 1450.
    if (remove) best->due = now + best->elapse;
    return true;
}

// Milliseconds until the next timer falls due (by the real clock), or -1 without timers.
int MsUntilNextTimer() {
    // Under a manual clock real waiting brings no timer nearer, so the wait gets no limit.
    if (g_timers.empty() || plat::IsClockManual()) return -1;
    const DWORD now = GetTickCount();
    int best = -1;
    for (const Timer& t : g_timers) {
        const int left = std::max(0, static_cast<int>(static_cast<int32_t>(t.due - now)));
        if (best < 0 || left < best) best = left;
    }
    return best;
}

void WakeUiThread() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread())) d->wakeUp();
    }
}

} // namespace

namespace plat {

void KillWindowTimers(HWND hwnd) {
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                   g_timers.end());
}

void SetPendingCharacter(const std::string& cp932) { g_pending_char = cp932; }

} // namespace plat

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Off the UI thread the call is run there while the caller blocks, which keeps the captured
    // references valid. A caller holding a lock the window procedure needs would deadlock.
    if (!plat::OnUiThread()) {
        LRESULT result = 0;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = SendMessage(hwnd, msg, wparam, lparam); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    plat::Window* w = FindWindowObject(hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    return w->proc(hwnd, msg, wparam, lparam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    const bool ui = plat::OnUiThread();
    // Only the UI thread looks the window up. A message from another thread is queued unchecked,
    // and SendMessage returns 0 if the window is gone at dispatch.
    if (ui && hwnd != nullptr && FindWindowObject(hwnd) == nullptr) return FALSE;
    MSG m{hwnd, msg, wparam, lparam, GetTickCount(), POINT{0, 0}};
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_posted.push_back(m);
    }
    // The UI thread may be asleep inside WaitMessage and would not notice the new entry by itself.
    if (!ui) WakeUiThread();
    return TRUE;
}

// Quit is a flag rather than a queue entry, so messages already posted are delivered first.
// Repeated calls leave one quit with the last code.
void PostQuitMessage(int exit_code) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quit = true;
    g_quit_code = exit_code;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    if (msg == nullptr) return FALSE;
    const bool take = (remove & PM_REMOVE) != 0;
    // Qt is pumped when nothing is posted, and at the latest on the 64th peek; without the count a
    // steady stream of posted messages would keep input from arriving.
    if (++g_peeks_since_pump >= 64 || !HasPosted()) PumpQt();
    // The order of the sources is the priority: posted messages, quit, paint, then timers, so the
    // later ones wait while earlier ones have a match.
    if (TakePosted(msg, hwnd, min, max, take)) {
        if (take && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) g_char_of_removed_key = g_pending_char;
        return TRUE;
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The window filter is left out on purpose: a caller peeking for one window still gets
        // quit, provided its message range includes WM_QUIT.
        if (g_quit && Matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}}, nullptr, min, max)) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quit_code), 0, GetTickCount(), POINT{0, 0}};
            if (take) g_quit = false;
            return TRUE;
        }
    }
    if (TakePaint(msg, hwnd, min, max)) return TRUE;
    return TakeTimer(msg, hwnd, min, max, take) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    plat::EnsureApplication();
    MSG m;
    const unsigned input_before = plat::InputSerial();
    // The peek removes nothing, so the message found is still there for the caller. A changed
    // input serial also ends the wait, even with no message queued.
    while (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) && plat::InputSerial() == input_before) {
        // processEvents alone does not carry out deleteLater, and no Qt event loop is running here
        // to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int timeout = MsUntilNextTimer();
        QTimer wake;
        wake.setSingleShot(true);
        // With -1 the timer is never started and only an event or a wake-up ends the block; 0
        // returns almost at once.
        if (timeout >= 0) wake.start(timeout);
        // Blocks in the toolkit until an event, a posted message from another thread or the timer.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max) {
    if (msg == nullptr) return FALSE;
    while (!PeekMessage(msg, hwnd, min, max, PM_REMOVE)) WaitMessage();
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr) return 0;
    // A timer with a callback carries it in lParam and bypasses the window procedure; one without
    // goes on to SendMessage as WM_TIMER.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->message == WM_PAINT) {
        UpdateWindow(msg->hwnd);
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // Taken and cleared in one go, so translating the same key message twice posts its characters
    // once.
    const std::string chars = g_char_of_removed_key;
    g_char_of_removed_key.clear();
    if (chars.empty()) return FALSE;
    const UINT char_msg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // One message per byte: a double-byte character 0x82 0xA0 arrives as two, lead byte first. The
    // unsigned type keeps bytes above 0x7F from turning negative in wparam.
    for (unsigned char c : chars) PostMessage(msg->hwnd, char_msg, c, msg->lParam);
    return TRUE;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
    if (hwnd != nullptr && FindWindowObject(hwnd) == nullptr) return 0;
    // Without a window the caller's id is ignored and a fresh one given, from 0x8001 up, so each
    // such call adds a timer and KillTimer needs the returned id.
    if (hwnd == nullptr) id = ++g_next_thread_timer;
    const UINT elapse = std::max(10u, elapse_ms);
    const DWORD due = GetTickCount() + elapse;
    // Setting a timer that exists restarts it with the new period and callback instead of adding a
    // second.
    for (Timer& t : g_timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.due = due;
            t.proc = proc;
            // Zero means failure to the caller, so window timer 0 is reported as 1; it stays
            // stored under 0, and KillTimer must be given 0.
            return hwnd != nullptr && id == 0 ? 1 : id;
        }
    }
    g_timers.push_back(Timer{hwnd, id, elapse, due, proc});
    return hwnd != nullptr && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    const auto before = g_timers.size();
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                  [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
                   g_timers.end());
    return g_timers.size() != before ? TRUE : FALSE;
}
