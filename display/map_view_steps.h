#pragma once
// The arithmetic of the map view frame: scroll steps, the snap of the frame to whole cells, the
// size limits of tracking, and the right-drag steps.
#include "platform/win_types.h"

// The new scroll position for a scroll code: lines and pages move 2, the thumb moves to its
// position with the odd part of the move dropped (toward the old position), every other code
// (thumb tracking, end of scroll) 0; the result is clamped into min..max.
int ScrollStepPosition(int code, int thumb, int position, int min, int max);

// The canvas area that holds whole cells, for a canvas of width x height at cell size s: an even
// number of columns and rows plus the half cell of the odd rows and the corner band.
struct CanvasSnap {
    int usableWidth;
    int usableHeight;
    int columns;
    int rows;
};
CanvasSnap SnapCanvas(int canvasWidth, int canvasHeight, int s);

// The frame's tracking limits for cell size s (at least 8 columns and rows of 32-pixel cells, 16
// of 16-pixel ones; at most the map or the MDI client), from the frame sizes of the platform.
struct TrackLimits {
    SIZE minimum;
    SIZE maximum;
};
TrackLimits FrameTrackLimits(int s, int mapPixelWidth, int mapPixelHeight, int clientWidth, int clientHeight);

// The scroll code a right drag sends on one axis: moving 32 pixels or more toward the low end
// sends line-down (the map follows the hand), 32 or more toward the high end line-up; -1 none.
int DragScrollCode(int position, int anchor);
