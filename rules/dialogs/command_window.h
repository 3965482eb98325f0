#pragma once
// The command window: a small top-most captioned popup over the map view frame with the eleven
// owner-drawn command buttons. It draws the states that rules/command_buttons.h keeps and hands
// every press to DoUnitCommand; a right click anywhere on it cancels.
#include "platform/win_types.h"

inline constexpr const char* kCommandWindowClass = "VqCommandWinClass";
// The button picture: 11 columns of 22 pixels, rows normal (y 0), highlighted (22), disabled (44).
inline constexpr int kCommandButtonBitmap = 8976;
inline constexpr int kCommandClientWidth = 60;
inline constexpr int kCommandClientHeight = 150;
// The palette index of the window's background.
inline constexpr int kCommandBackgroundIndex = 235;

// Registers "VqCommandWinClass"; 1 when done (the shell calls it with the other child classes).
int RegisterCommandWindowClass(HINSTANCE instance);
// Creates the hidden command window at (0, 0), owned by the map view frame; nullptr on failure.
HWND CreateCommandWindow(HWND owner);
// The command window made by CreateCommandWindow while it exists; else nullptr.
HWND GetCommandWindow();
LRESULT CommandWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The buttons' procedure: a per-button hook, then the standard button procedure; a right click
// on a button goes on to the command window, so it cancels as anywhere else on the window.
LRESULT DrawButtonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The window size for the 60 x 150 client area with the window's style and extended style.
SIZE GetCommandWindowSize();
