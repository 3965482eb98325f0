#pragma once
// Snapping a moved floating window (HQ map, tool window, the two information popups) to the
// edge of another one, as option bytes 9 and 10 ask. Pure arithmetic over rectangles, all in one
// coordinate system (the main frame's client coordinates).
#include <vector>

#include "platform/win_types.h"

struct DockTarget {
    RECT rect;     // where it stands
    bool visible;  // shown
    bool isMoved;  // it is the moved window itself
};

struct DockInput {
    int dockSwitch = 0;        // option byte 9: 1 = docking on
    int alignment = 0;         // option byte 10: 0 stack below, 1 stack above, else keep the top
    RECT moved{};              // the moved window at its new position
    bool movedVisible = true;
    std::vector<DockTarget> targets; // tool window, HQ map, selected party, selected terrain
    int borderWidth = 1;       // the line of the stacking scan runs three borders inside the edge
    int boundsWidth = 0;       // the result stays within (0, 0)-(boundsWidth, boundsHeight)
    int boundsHeight = 0;
};

struct DockResult {
    bool moved = false;  // a snap was found
    POINT position{};    // the new top-left of the moved window
};

inline constexpr int kDockDistance = 20;

DockResult ComputeDockPosition(const DockInput& in);

// Snaps the moved window (the HQ map, tool window or an information popup, given its new
// top-left on the screen) to the edge of another visible one when option byte 9 asks: moves it
// there and answers 1, else 0.
int DockWindow(HWND moved, POINT screenPosition);
// DockWindow at the window's present top-left (its WM_MOVE).
int DockMovedWindow(HWND moved);
// 1 once a window has been snapped.
int IsWindowDocked();
