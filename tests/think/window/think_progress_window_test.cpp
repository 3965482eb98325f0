// The think-progress window offscreen: opening, its size, the progress messages (unchanged, new,
// -1, the map view hidden), the bar it paints and the network game that shows nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "display/palettes.h"
#include "model/game_arenas.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "tests/think/window/think_window_seams.h"
#include "think/window/think_progress_window.h"

namespace {

class ThinkProgressWindowTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        // The bar takes the colour of this nation, so it is set before a window can paint.
        GetMapHeader()->nationOnMove = 2;
        SetResourceFolder(VELMORA_SOURCE_DIR "/resources");
        // The answers are shared by the whole program. Without this reset a minimised frame or a
        // network game set by one test would carry over into the next.
        WindowSeams() = ThinkWindowSeams{};
        // The view has to be visible from the start, since a hidden one makes the next progress
        // message close the window.
        view = CreateWindowEx(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
        ASSERT_NE(view, nullptr);
        WindowSeams().mapView = view;
    }
    void TearDown() override {
        // Some tests have closed the window already. What is left of it goes before the arenas,
        // which hold the nation its bar is coloured by.
        if (GetThinkMemoryDialog())
            DestroyWindow(GetThinkMemoryDialog());
        DestroyWindow(view);
        FreeGameArenas();
    }
    HWND view = nullptr;
};

TEST_F(ThinkProgressWindowTest, OpensWithoutActivationAt290By100) {
    HWND window = CreateThinkMemoryDialog(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetThinkMemoryDialog(), window);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 290);
    EXPECT_EQ(rect.bottom - rect.top, 100);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_NE(GetActiveWindow(), window);
    // A second call hands back the window that is already open instead of making another.
    EXPECT_EQ(CreateThinkMemoryDialog(nullptr), window) << "one window at a time";
}

TEST_F(ThinkProgressWindowTest, StaysHiddenWhileTheMainFrameIsMinimised) {
    WindowSeams().iconic = 1;
    HWND window = CreateThinkMemoryDialog(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(ThinkProgressWindowTest, NetworkGameShowsNothing) {
    WindowSeams().singleGame = 0;
    EXPECT_EQ(CreateThinkMemoryDialog(nullptr), nullptr);
    // Without a window the message still reports success, so the caller needs no special case for
    // a network game.
    EXPECT_EQ(SetThinkProgress(50), 1);
}

TEST_F(ThinkProgressWindowTest, ProgressMessages) {
    HWND window = CreateThinkMemoryDialog(nullptr);
    ASSERT_NE(window, nullptr);
    // The first paint is forced out before the count is taken, or it would be counted as the work
    // of a later message.
    UpdateWindow(window);
    const int before = GetThinkProgressPaintCount();
    // A new window already stands at 0, so even the first of these two calls changes nothing.
    SetThinkProgress(0);
    SetThinkProgress(0);
    EXPECT_EQ(GetThinkProgressPaintCount(), before) << "an unchanged percentage repaints nothing";
    SetThinkProgress(50);
    EXPECT_EQ(GetThinkProgressPaintCount(), before + 1);
    // The bar runs from x 40 to 41 + 2 x 50 in the colour of the nation on move.
    RECT client{};
    GetClientRect(window, &client);
    const QImage* surface = GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    // At 50 % the bar ends at x 141, so 120 lies inside and 200 beyond it. Comparing the two
    // points with each other keeps the test free of any fixed palette colour.
    const QRgb inBar = surface->pixel(120, 45);
    const QRgb pastBar = surface->pixel(200, 45);
    EXPECT_NE(inBar, pastBar);
    SetThinkProgress(-1);
    EXPECT_EQ(GetThinkMemoryDialog(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetThinkProgressPaintCount(), before + 2) << "100 % shown before it closes";
}

TEST_F(ThinkProgressWindowTest, FrameTimerRepaintsEvery400Milliseconds) {
    // The clock is stopped before the window is made, so its timer counts from 1000 and moves only
    // when the test says so.
    SetManualClock(TRUE, 1000);
    HWND window = CreateThinkMemoryDialog(nullptr);
    ASSERT_NE(window, nullptr);
    // It empties the queue and returns. With the clock standing still no new timer message can
    // turn up meanwhile.
    const auto pump = [] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    };
    pump();
    const int before = GetThinkProgressPaintCount();
    // 399 milliseconds must bring no repaint, and the single one added afterwards completes the
    // 400.
    AdvanceClock(399);
    pump();
    EXPECT_EQ(GetThinkProgressPaintCount(), before);
    AdvanceClock(1);
    pump();
    EXPECT_EQ(GetThinkProgressPaintCount(), before + 1);
    // The real clock comes back for the tests that follow.
    SetManualClock(FALSE);
}

TEST_F(ThinkProgressWindowTest, HiddenMapViewClosesItAtTheNextMessage) {
    HWND window = CreateThinkMemoryDialog(nullptr);
    ASSERT_NE(window, nullptr);
    // Hiding the view does not close the window by itself. That happens inside the next
    // SetThinkProgress call, which looks at the view.
    ShowWindow(view, SW_HIDE);
    SetThinkProgress(10);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetThinkMemoryDialog(), nullptr);
}

TEST_F(ThinkProgressWindowTest, MissingMapViewClosesItToo) {
    HWND window = CreateThinkMemoryDialog(nullptr);
    ASSERT_NE(window, nullptr);
    WindowSeams().mapView = nullptr;
    SetThinkProgress(10);
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
