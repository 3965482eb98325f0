#pragma once
// The layer's record of a menu (internal to the platform layer).
#include "platform/win_menu.h"

#include <string>
#include <vector>

struct HMENU__ {
    struct Item {
        UINT flags = 0;       // MF_ state and kind bits
        UINT_PTR id = 0;      // command id (0 for separators and submenus)
        std::string text;     // CP932
        HMENU submenu = nullptr;
        uintptr_t data = 0;   // owner-drawn item data
    };
    std::vector<Item> items;
    bool popup = false;
    HWND bar_of = nullptr; // the window whose menu bar shows it
};

namespace plat {

bool IsMenu(HMENU menu);

} // namespace plat
