// Speed of the message machinery: a sent message, a burst of posted messages, one idle pass.
#include "platform/win_message_loop.h"
#include "platform/windows.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

long g_handled = 0;

LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg >= WM_USER) {
        g_handled += static_cast<long>(wparam);
        return 1;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND BenchWindow() {
    static HWND hwnd = [] {
        // Without a display the benchmarks run on Qt's offscreen platform, as the tests do.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        WNDCLASS wc{};
        wc.lpfnWndProc = CountingProc;
        wc.lpszClassName = "BenchCountingClass";
        RegisterClass(&wc);
        return CreateWindowEx(0, "BenchCountingClass", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    }();
    return hwnd;
}

// Goal: under 1 microsecond per call.
void BM_SendMessageToWindowProcedure(benchmark::State& state) {
    HWND hwnd = BenchWindow();
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER + 1, 1, 0));
}
BENCHMARK(BM_SendMessageToWindowProcedure);

// Goal: 100,000 posted messages taken and dispatched in under 100 ms.
void BM_Dispatch100kPostedMessages(benchmark::State& state) {
    HWND hwnd = BenchWindow();
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) PostMessage(hwnd, WM_USER + 2, 1, i);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Dispatch100kPostedMessages)->Unit(benchmark::kMillisecond);

// One pass of the shell's loop when nothing waits: the empty idle hook runs once.
void BM_IdlePassWithEmptyHook(benchmark::State& state) {
    BenchWindow();
    SetIdleHook([] { return true; });
    for (auto _ : state) benchmark::DoNotOptimize(RunOneLoopPass(nullptr, nullptr, nullptr));
    SetIdleHook(nullptr);
}
BENCHMARK(BM_IdlePassWithEmptyHook);

} // namespace
