#pragma once
// Device bitmaps drawn into windows: whole, in part, with black transparent, in the colours of
// the DC, with a backdrop under a weapon picture, and the WM_PAINT of a window that shows a ready
// bitmap.
#include "platform/gdi_types.h"

// The whole bitmap with the DC's background and text colours set for the copy (which colours a
// monochrome bitmap); 0 for a null or -1 handle.
int BlitBitmapColored(HDC dc, int x, int y, HBITMAP bitmap, COLORREF background, COLORREF text);
// Copies that part of the bitmap to (x, y) through a memory DC with the game palette.
void BlitBitmapPart(HDC dc, int x, int y, HBITMAP bitmap, int src_x, int src_y, int width, int height);
// The top-left part of bitmap resource `id` at (x, y) with the game palette; nothing when the
// resource is missing.
void DrawBitmapResourcePart(HDC dc, int id, int x, int y, int width, int height);
// The same with black (palette index 0) transparent: mask, then XOR, AND with the mask, XOR.
void BlitBitmapTransparent(HDC dc, int x, int y, HBITMAP bitmap, int src_x, int src_y, int width, int height);
// The whole bitmap with the raster operation, the palette (when given) selected and realised.
// Failures show string 22021 after the failing step's name and answer 0.
int DrawBitmapAt(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y, DWORD rop);
// The backdrop file and source corner for a weapon picture of that target class; false when the
// class has none.
struct WeaponBackdrop {
    const char* file;
    int srcX;
    int srcY;
};
bool ChooseWeaponBackdrop(int target_class, int backdrop_width, int backdrop_height, int picture_width,
                          int picture_height, WeaponBackdrop* out);
// The backdrop of the weapon's target class under the picture, then the picture over it with
// black transparent. Backdrops come from the background folder `backdrop_folder`.
int DrawWeaponPicture(HDC dc, HBITMAP picture, int target_class, int x, int y, const char* backdrop_folder);
// The whole WM_PAINT of a window that shows a ready bitmap: the invalid part copied, and with a
// rectangle (hex x, y, width, height) a white frame (3x, 3y)-(3(x + width), 3(y + height)).
int PaintFromBitmap(HWND window, HBITMAP bitmap, const RECT* view);
