// Timers, the message loop with its idle hook, nested loops and the quit message.
#include "platform/win_message_loop.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include "platform/window_object.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <thread>
#include <sys/resource.h>

namespace {

// The hooks set by these tests capture local variables by reference. The teardown removes the hook
// first, so that nothing can call it after its test has returned.
class LoopTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetIdleHook(nullptr);
        ResetPlatformState();
    }
    HWND Make() {
        return CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    }
};

// Picks the timer ids out of the recorded messages in order of arrival, so a test can check both
// how many came and which came first.
std::vector<UINT_PTR> TimerIds() {
    std::vector<UINT_PTR> ids;
    for (const auto& m : Recorded())
        if (m.msg == WM_TIMER) ids.push_back(m.wparam);
    return ids;
}

TEST_F(LoopTest, TimersFallDueByTheClockAndStopWhenKilled) {
    // With the clock at 1000, timer 0x7777 falls due at 1500 and timer 100 at 1160. Time moves by
    // AdvanceClock, so the test needs no real waiting.
    SetManualClock(TRUE, 1000);
    HWND w = Make();
    EXPECT_EQ(SetTimer(w, 0x7777, 500, nullptr), 0x7777u);
    SetTimer(w, 100, 160, nullptr);
    PumpWaiting();
    EXPECT_TRUE(TimerIds().empty());
    AdvanceClock(160);
    PumpWaiting();
    EXPECT_EQ(TimerIds(), (std::vector<UINT_PTR>{100}));
    // The clock goes from 1160 to 1560. Timer 100 was due at 1320 and again at 1480 but gives one
    // message; 0x7777 was due at 1500 and comes after it.
    AdvanceClock(400);
    PumpWaiting();
    EXPECT_EQ(TimerIds(), (std::vector<UINT_PTR>{100, 100, 0x7777}))
        << "an overdue timer gives one WM_TIMER, not one per missed period; the earlier due comes first";
    AdvanceClock(1000);
    PumpWaiting();
    const auto ids = TimerIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x7777u), 2);
    EXPECT_TRUE(KillTimer(w, 100));
    // The second kill finds no such timer and says so.
    EXPECT_FALSE(KillTimer(w, 100));
    Recorded().clear();
    AdvanceClock(1000);
    PumpWaiting();
    EXPECT_EQ(TimerIds(), (std::vector<UINT_PTR>{0x7777}));
    DestroyWindow(w);
    Recorded().clear();
    AdvanceClock(1000);
    PumpWaiting();
    EXPECT_TRUE(TimerIds().empty()) << "a window's timers die with it";
    // A handle that belongs to no window gets no timer, which SetTimer reports as 0.
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x5550), 1, 10, nullptr), 0u);
}

int g_proc_calls = 0;
void CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_proc_calls; }

TEST_F(LoopTest, TimerWithProcedureRunsItFromDispatch) {
    SetManualClock(TRUE, 0);
    g_proc_calls = 0;
    // Without a window the id passed in is ignored and a new one returned; that one is needed to
    // kill the timer.
    const UINT_PTR id = SetTimer(nullptr, 0, 250, CountingTimerProc);
    EXPECT_NE(id, 0u);
    AdvanceClock(250);
    PumpWaiting();
    EXPECT_EQ(g_proc_calls, 1);
    KillTimer(nullptr, id);
}

TEST_F(LoopTest, ManualClockStepsOnEveryReadSoBusyWaitsEnd) {
    SetManualClock(TRUE, 500);
    SetClockStepPerRead(10);
    const DWORD start = GetTickCount();
    int reads = 0;
    while (GetTickCount() - start < 100) ++reads;
    // Each read moves the clock by 10. The differences 10 to 90 pass the test and are counted; the
    // tenth read gives 100 and ends the loop.
    EXPECT_EQ(reads, 9);
    Sleep(3000);
    EXPECT_GE(GetTickCount() - start, 3000u) << "sleeping moves the manual clock";
}

// A nested loop the way the game's rules write one: it ends on WM_QUIT and posts it again.
void NestedLoopUntilQuit(int* saw_quit) {
    MSG msg;
    for (;;) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ++*saw_quit;
                // PM_REMOVE has taken the quit message off the queue. Unless it is posted again,
                // with the same exit code, the outer loop would never end.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            DispatchMessage(&msg);
        } else {
            // Blocks until something arrives, so the loop doesn't spin on an empty queue.
            WaitMessage();
        }
    }
}

int g_nested_quit = 0;
LRESULT NestedProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_USER + 1) {
        // Posted before the nested loop starts, so that loop is the one to dispatch it. Its
        // handler then posts the quit message with code 42, which both loops must see.
        PostMessage(hwnd, WM_USER + 2, 0, 0);
        NestedLoopUntilQuit(&g_nested_quit);
        return 0;
    }
    if (msg == WM_USER + 2) {
        PostQuitMessage(42);
        return 0;
    }
    return DefWindowProc(hwnd, msg, w, l);
}

TEST_F(LoopTest, QuitSeenByANestedLoopIsPostedAgainForTheOuterLoop) {
    HWND w = MakeTestWindow(TestClass("TestNestedLoopClass", NestedProc), WS_POPUP, 10, 10);
    g_nested_quit = 0;
    PostMessage(w, WM_USER + 1, 0, 0);
    EXPECT_EQ(RunMessageLoop(nullptr, nullptr, nullptr), 42);
    EXPECT_EQ(g_nested_quit, 1);
}

TEST_F(LoopTest, IdleHookRunsWhileItHasWorkAndMessagesComeFirst) {
    HWND w = Make();
    int steps = 0;
    std::vector<std::string> trace;
    SetIdleHook([&] {
        ++steps;
        trace.push_back("idle");
        // The message is posted in the second step while the hook still reports work. It must be
        // dispatched although the hook would go on, and the steps must continue to the fifth,
        // where the hook posts the quit and reports no more work.
        if (steps == 2) PostMessage(w, WM_USER + 7, 0, 0);
        if (steps == 5) PostQuitMessage(0);
        return steps < 5;
    });
    // Creating the window has recorded messages of its own; without this the count of one below
    // would fail.
    Recorded().clear();
    EXPECT_EQ(RunMessageLoop(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(steps, 5);
    ASSERT_EQ(RecordedIds().size(), 1u);
    EXPECT_EQ(RecordedIds()[0], WM_USER + 7u);
    PostQuitMessage(8);
    EXPECT_FALSE(RunOneLoopPass(nullptr, nullptr, nullptr)) << "one pass meets the quit message ...";
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT) << "... and posts it again for the caller's loop";
    EXPECT_EQ(msg.wParam, 8u);
}

// Input that goes straight to a native control (an edit) still ends the wait, so the idle work
// (the shell polls the Shift key there) runs again.
TEST_F(LoopTest, InputToANativeControlEndsTheWaitForMessages) {
    HWND top = Make();
    HWND edit = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 16, top, nullptr, nullptr, nullptr);
    QWidget* widget = plat::FindWindowObject(edit)->widget;
    int idle_calls = 0;
    SetIdleHook([&] {
        ++idle_calls;
        return false;
    });
    // sendEvent hands the key straight to the widget, past the message queue. The hook has
    // reported no work by then, so the loop is waiting when the key comes at 30 ms.
    QTimer::singleShot(30, widget, [widget] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); // taken by the edit itself
        QCoreApplication::sendEvent(widget, &press);
    });
    QTimer::singleShot(120, widget, [] { PostQuitMessage(0); });
    RunMessageLoop(nullptr, nullptr, nullptr);
    // One call before the wait and at least one after the key. The quit timer at 120 ms ends the
    // test whether or not the second call came.
    EXPECT_GE(idle_calls, 2);
}

std::thread::id g_handled_on;
LRESULT ThreadProbe(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER + 20) {
        g_handled_on = std::this_thread::get_id();
        // The answer is the argument plus one, so 41 must come back as 42; this shows that the
        // result travels back to the sending thread.
        return static_cast<LRESULT>(w) + 1;
    }
    if (m == WM_USER + 21) PostQuitMessage(5);
    return DefWindowProc(h, m, w, l);
}

// The network reader's thread sends its events to the main frame: the procedure runs on the
// windows' thread while the sender waits for the answer; its posted messages arrive in order.
TEST_F(LoopTest, MessagesFromAnotherThreadAreHandledOnTheWindowsThread) {
    HWND frame = MakeTestWindow(TestClass("TestThreadProbeClass", ThreadProbe), WS_POPUP, 10, 10);
    LRESULT answer = 0;
    std::thread reader([&] {
        // SendMessage holds this thread until the windows' thread has handled the message, so the
        // loop below must run before the join. The message posted next ends that loop with code 5.
        answer = SendMessage(frame, WM_USER + 20, 41, 0);
        PostMessage(frame, WM_USER + 21, 0, 0);
    });
    EXPECT_EQ(RunMessageLoop(nullptr, nullptr, nullptr), 5);
    // After the join `answer` can be read here without a race.
    reader.join();
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(g_handled_on, std::this_thread::get_id());
}

// Adds user and system time of the whole process, so work done in the toolkit's other threads
// counts too.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// With windows open and no idle work the loop waits in the toolkit: 1.5 s of idling may use at
// most the CPU share of the 50 ms in 5 s goal (15 ms), with room for a slow machine (x2).
TEST_F(LoopTest, IdlingWithoutWorkUsesAlmostNoCpu) {
    HWND top = CreateWindowEx(0, RecorderClass(), "idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    // Gets the work of showing the window out of the way before the measurement starts.
    PumpWaiting();
    int idle_calls = 0;
    SetIdleHook([&] {
        ++idle_calls;
        return false;
    });
    SetTimer(nullptr, 0, 1500, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(3); });
    const double before = CpuSeconds();
    EXPECT_EQ(RunMessageLoop(nullptr, nullptr, nullptr), 3);
    const double used = CpuSeconds() - before;
    EXPECT_LT(used, 0.030) << "CPU seconds used while idling";
    // A loop that polled the hook could stay within the CPU limit by sleeping briefly between
    // calls; the count rules that out.
    EXPECT_LT(idle_calls, 20) << "the idle hook is not called again and again without work";
}

} // namespace
