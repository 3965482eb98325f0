#pragma once
// The status label control ("RN_StatusBar"): one line of text, aligned by the low two style bits
// (0 left, 1 centred, 2 right), with a sunken one-pixel frame when style bit 0x8000 is set.
#include "platform/win_types.h"

inline constexpr const char* kStatusBarClass = "RN_StatusBar";
inline constexpr DWORD kStatusBarSunken = 0x8000;

// Registers the class; 1/0.
int RegisterStatusBarClass(HINSTANCE instance);
LRESULT StatusBarWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The DrawText format of a label with that style.
UINT StatusLabelFormat(DWORD style);
// A new text erases the old one's remains only when it is narrower (widths as 16-bit numbers).
bool StatusLabelNeedsErase(int old_width, int new_width);
