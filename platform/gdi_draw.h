#pragma once
// Pens, brushes and the shapes drawn with them: lines, rectangles, fills, frames, pattern fills
// with raster operations and single pixels.
#include "platform/gdi_types.h"

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// A brush that tiles a copy of the bitmap from the DC's origin; a monochrome pattern shows in the
// DC's text colour (0 bits) and background colour (1 bits).
HBRUSH CreatePatternBrush(HBITMAP bitmap);

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// A line from the current position up to, not including, (x, y), which becomes the position.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Outline with the pen on the rectangle's edge pixels (right and bottom excluded), inside filled
// with the brush. Wide pens draw inside the rectangle.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fills (left, top)-(right, bottom), right and bottom excluded. The brush may be a system colour
// index + 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel border just inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every other pixel of the rectangle's border; drawing it twice restores the picture.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Combines the brush with the destination by a raster operation that takes no source.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

COLORREF GetPixel(HDC dc, int x, int y); // CLR_INVALID outside the drawable area
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color); // the colour set, or CLR_INVALID
