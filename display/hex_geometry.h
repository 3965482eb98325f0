#pragma once
// The hex grid as drawn: pointy-top hexes in horizontal rows, odd rows shifted right by half a
// cell. With cell size s (32 or 16 pixels) a row lies s - s/4 pixels below the one above, and
// hex (c, r) has its top-left pixel at (c * s + (r odd ? s / 2 : 0), r * (s - s / 4)).

// The map view's cell size: 32 (the start value) or 16.
int GetViewCellSize();
// Any size other than 16 sets 32.
void SetViewCellSize(int size);
// Top-left pixel of hex (c, r) at cell size s.
void HexTopLeft(int s, int c, int r, int* x, int* y);
// Top-left pixel of hex (c, r) at the view's cell size; a row of -1 counts as odd (the margin row
// above a view-relative block).
void HexToPixel(int c, int r, int* x, int* y);
