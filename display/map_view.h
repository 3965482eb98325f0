#pragma once
// The map view: the MDI child frame "VqViewFrameWinClass" (WIN_VIEW) with its canvas
// "VqViewMapClass", two scroll bars, a corner box and two status labels. The canvas composes the
// visible part of the map into the 8-bit back buffer and shows it through the game palette; its
// clicks drive the move state machine and production, its right drags scroll.
#include "platform/win_types.h"

inline constexpr const char* kViewFrameClass = "VqViewFrameWinClass";
inline constexpr const char* kViewMapClass = "VqViewMapClass";

// The frame's title (CP932): an open frame shows it at once, and a frame made later takes it.
void SetViewFrameTitle(const char* title);
// Registers both classes; 1, or 0 when a registration failed.
int RegisterViewFrameClasses(HINSTANCE instance);
// Makes the frame in the MDI client (minimised when its saved state says so) and shows it.
HWND CreateViewFrame(HWND mdiClient);
LRESULT ViewFrameWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT ViewMapWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The frame and the canvas while they exist, else nullptr.
HWND GetViewFrame();
HWND GetViewCanvas();
// The map hex under the mouse when it stands over the canvas: 1 with the hex, else 0.
int GetHexUnderMouse(int* x, int* y);
// A left click (press and release) on the middle of map hex (x, y), the hex scrolled into view
// first, as a person gives it; nothing without a canvas.
void ClickViewHex(int x, int y);

// The geometry of a game beginning: map size of the header, cell size 32 or 16.
void SetViewGeometry(int cellSize);
// Stores the origin (callers clamp it), sets the scroll bars and, with a back buffer, composes
// it and repaints the map.
void SetViewOrigin(int column, int row);
// 1 for 32-pixel cells, 0 for 16; the whole-map image is rebuilt and the frame resized.
void SetViewZoom(int flag);
void ToggleViewZoom();
// Invalidates the hex block from map hex (x, y), columns x rows cells of s pixels both ways, for
// recomposing, and updates at once.
void RedrawViewHexRect(int x, int y, int columns, int rows);
// Invalidates a canvas rectangle without recomposing and updates at once.
void RedrawViewRect(const RECT& rect);
// In the action phase, unless the computer acts, three cancel steps of the command window.
void CancelCommandSteps();
// The text last shown on the message line (CP932) and its colour.
const char* GetMessageLineText();
int GetMessageLineColour();
