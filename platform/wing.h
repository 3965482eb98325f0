#pragma once
// The off-screen calls of the map's back buffer: 8-bit DIB sections in memory DCs, copied to a
// window. The recommended form is 8-bit, uncompressed, rows stored top first.
#include "platform/gdi_types.h"

// Fills the header of the recommended form (width 1, height -1: top-down). Answers TRUE.
BOOL WinGRecommendDIBFormat(BITMAPINFO* info);
HDC WinGCreateDC();
// An 8-bit DIB section of the header's size and orientation with its colour table; `bits`
// receives the pixel memory.
HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* info, void** bits);
// A straight copy of a rectangle (SRCCOPY).
BOOL WinGBitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y);
