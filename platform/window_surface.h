#pragma once
// The meeting point of the layer's two halves: every window keeps a backing image of its client
// area (32-bit RGB, the size of the client rectangle). The windows half owns and shows it; the
// drawing half draws into it through window device contexts and painting.
#include "platform/win_types.h"

class QImage;

// The backing image of the window's client area; nullptr for a window that does not exist.
QImage* GetWindowSurface(HWND hwnd);
// The part of the surface that changed reaches the screen at the next repaint.
void FlushWindowSurface(HWND hwnd, const RECT& changed);
// During WM_PAINT: the rectangle that needs painting (empty outside WM_PAINT).
RECT GetWindowUpdateRect(HWND hwnd);
// Ends the pending paint of the window: its update region becomes empty.
void ValidateWindowUpdate(HWND hwnd);
