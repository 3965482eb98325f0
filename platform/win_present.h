#pragma once
// Showing a window's picture on the screen at once, for animations that draw several frames
// inside one message: a repaint request alone would only be shown after they returned.
#include "platform/win_types.h"

// Sends the window's pending WM_PAINT and puts the part it redrew on the screen now (nothing
// inside a paint the window system started, or for a hidden window).
void PresentWindowNow(HWND hwnd);
// Presents the window, then waits `ms` milliseconds on the platform clock (at once under the
// tests' manual clock, which it advances).
void PresentAndWait(HWND hwnd, DWORD ms);
