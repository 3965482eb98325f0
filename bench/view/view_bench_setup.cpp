/*
 * Redirects the process environment to a temporary folder before a game is built, then fixes the
 * window sizes once its windows exist.
 */
#include "view_bench_setup.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "display/map_view.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"

void UseBenchConfigFolder(const char* name) {
    const auto config = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", (config / "data").c_str(), 1);
    setenv("VELMORA_INSTANCE_KEY", config.filename().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
    SetResourceLanguage(LANG_JAPANESE);
}

void SizeBenchWindows(HWND frame) {
    MoveWindow(frame, 0, 0, 1400, 1100, TRUE);
    const int v = GetSystemMetrics(SM_CXVSCROLL);
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    // The outer size adds a scroll bar each way, both frame edges and the caption, so that what is
    // left inside comes to 1024 x 768 pixels.
    MoveWindow(GetViewFrame(), 0, 0, 1024 + v + 2 * GetSystemMetrics(SM_CXFRAME),
               768 + h + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), TRUE);
}
