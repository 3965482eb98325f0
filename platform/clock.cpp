// The tick clock: real milliseconds, or a manual clock that tests move.
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const auto g_start = std::chrono::steady_clock::now();
std::atomic<bool> g_manual{false};
std::atomic<DWORD> g_manual_now{0};
std::atomic<DWORD> g_step{0};

DWORD RealNow() {
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

DWORD GetTickCount() {
    if (!g_manual) return RealNow();
    return g_manual_now.fetch_add(g_step);
}

DWORD timeGetTime() { return GetTickCount(); }

void Sleep(DWORD ms) {
    if (g_manual) g_manual_now += ms;
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetManualClock(BOOL manual, DWORD start_ms) {
    g_manual_now = start_ms;
    g_manual = manual != FALSE;
    if (!g_manual) g_step = 0;
}

void AdvanceClock(DWORD ms) { g_manual_now += ms; }

void SetClockStepPerRead(DWORD ms) { g_step = ms; }

namespace plat {
// Whether the clock only moves when told (waiting for a timer is then pointless).
bool IsClockManual() { return g_manual; }
} // namespace plat
