#pragma once
// The HQ map window (WIN_HQ): a small floating popup over the main frame with the overview map,
// the viewport rectangle that is dragged to scroll the map view, and three mode buttons.
#include "platform/win_types.h"

inline constexpr const char* kHqWindowClass = "VqHQWinClass";
inline constexpr int kHqModeButtonFirst = 3150; // terrain, sites, parties
inline constexpr int kHqClientWidth = 200;
inline constexpr int kHqClientHeight = 224;

int RegisterHqWindowClass(HINSTANCE instance);
// Makes the window owned by the main frame (the window table calls it).
HWND CreateHqMapWindow(HWND owner);
LRESULT HqWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The display mode, 1 to 3 (1 at the start, kept while the program runs).
int GetHqMode();
