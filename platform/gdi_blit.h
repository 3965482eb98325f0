#pragma once
// Rectangle copies between device contexts with a raster operation of pattern (the destination
// DC's brush), source and destination. Between 8-bit surfaces the indices are copied as they are
// (the program's pictures and the screen share one palette layout); an 8-bit source shown on a
// window converts through the realised palette (or the picture's own colours while the window has
// none selected). Monochrome sources take the destination's text colour for 0 and background
// colour for 1; colour sources become 1 in a monochrome destination where they match the source
// DC's background colour. Only the parts that lie inside both surfaces are touched.
#include "platform/gdi_types.h"

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
// Scales by taking the nearest source pixel (every stretch mode behaves as COLORONCOLOR); a
// negative width or height on either side mirrors.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop);
int SetStretchBltMode(HDC dc, int mode); // answers the previous mode, 0 on failure
