// One update of the main menu as its popups open: every item's state, check and text set on the
// menu bar that shows it. Goal: at most 50 microseconds a pass.
#include "platform/win_menu.h"
#include "platform/win_resources.h"
#include "platform/windows.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

// A window showing the main menu in its bar (built on Qt with all its submenus, as the player
// sees it).
HWND MenuFrame() {
    static HWND hwnd = [] {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
        SetResourceLanguage(LANG_JAPANESE);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BenchMenuFrameClass";
        RegisterClass(&wc);
        return CreateWindowEx(0, "BenchMenuFrameClass", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAIN_MENU)), nullptr, nullptr);
    }();
    return hwnd;
}

void BM_UpdateMainMenuPass(benchmark::State& state) {
    HMENU menu = GetMenu(MenuFrame());
    for (auto _ : state) UpdateMainMenu(menu);
}
BENCHMARK(BM_UpdateMainMenuPass)->Unit(benchmark::kMicrosecond);

} // namespace
