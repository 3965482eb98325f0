#pragma once
// What the map canvas holds: the back buffer's bytes as they stood when each part of the canvas
// was last copied from it, with the colours of that copy. Showing the back buffer again copies
// only the rows, and within them the columns, that differ: a composition that changed a few
// hexes puts a few hexes' pixels on the canvas, which then holds what a whole copy leaves.
#include "platform/gdi_types.h"

// Copies the back buffer (`backBuffer`, the map view's) within `area` onto the canvas DC, whose
// game palette is selected: the parts that differ from what the canvas holds, or the whole area
// when the canvas, the buffer or the game palette is not the one of the last copy.
void ShowBackBuffer(HWND canvas, HDC canvasDc, HDC backBuffer, const RECT& area);
// The canvas was drawn on within `area` some other way: the next showing copies it again.
void MarkCanvasStale(const RECT& area);
// The canvas holds nothing known (a new back buffer, the canvas gone).
void ForgetCanvasCopy();
