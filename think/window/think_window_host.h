#pragma once
// What the think-progress window asks of the program's shell. Defined by the shell (its window
// table and main frame).
#include "platform/win_types.h"

// The index of the map view frame in the shell's window table.
inline constexpr int kMapViewWindowIndex = 5;
// The shell's message that carries the percentage to this window.
inline constexpr UINT kThinkProgressMessage = 1137;

HWND GetMainFrame();
int IsMainFrameIconic();
// The window in slot `index` of the shell's window table, nullptr when there is none.
HWND GetChildWindow(int index);
