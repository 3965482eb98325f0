#pragma once
// What the map view frame and its canvas share: their windows, the back buffer's DC, the
// recompose flag, the drag and the message line.
#include <string>

#include "platform/win_types.h"

struct MapViewWindows {
    HWND frame = nullptr;
    HWND canvas = nullptr;
    HWND vbar = nullptr;
    HWND hbar = nullptr;
    HWND coordinates = nullptr;
    HWND message = nullptr;
    HWND corner = nullptr;
    HDC backBuffer = nullptr;
    int recompose = 1;
    int minimised = 0;
    int sizing = 0;            // inside the frame's own snap
    int dragging = 0;
    POINT anchor{-1, -1};
    HCURSOR savedCursor = nullptr;
    POINT shownHex{-1, -1};    // last pair on the coordinate label
    POINT clickScreen{0, 0};   // where the last left click was, for the party popup
    std::string messageText = " ";
    int messageColour = 0;
    std::string title;
    int animating = 0;         // an animation holds saved pixels: no scrolling meanwhile
};
MapViewWindows& ViewWindows();

// Builds the back buffer from the whole-map image and the view cells.
void ComposeBackBuffer();
// The frame's handling of a scroll message on one axis.
void ScrollViewAxis(HWND frame, int vertical, int code, int thumb);
// Sends the HQ map that the viewport moved.
void NotifyViewMoved();
// Repaints the square of view hex (vx, vy) from the back buffer, without recomposing.
void RepaintViewHex(int vx, int vy);
