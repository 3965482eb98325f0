#pragma once
// Device bitmaps and palettes made from packed DIBs, and the way back: a bitmap turned into a
// packed DIB and written as an 8-bit ".bmp" file (the whole-map images).
#include "display/packed_dib.h"

#include <cstdio>

// The bitmap resource with that number as a device bitmap made with the current game palette;
// `palette` receives the picture's own palette. Null (and no palette) when missing.
HBITMAP LoadBitmapResource(int id, HPALETTE* palette);
// The same from a ".bmp" file.
HBITMAP LoadBitmapFile(const char* path, HPALETTE* palette);
int DeleteBitmapAndPalette(HBITMAP bitmap, HPALETTE palette); // palette first, then the bitmap
// A palette of the DIB's colours (flags 0); a 24-bit DIB without colours gets the 256-entry
// colour cube (red fastest in steps of 32, green in steps of 32, blue slowest in steps of 64).
HPALETTE CreatePaletteFromDib(const PackedDib* dib);
// A device bitmap from the DIB's pixels, colours matched through the palette (when given).
HBITMAP CreateBitmapFromDib(const PackedDib* dib, HPALETTE palette, UINT usage);
// The bitmap as an 8-bit packed DIB (compression 0 with usage 0 through DibFromBitmapPalette).
PackedDibPtr DibFromBitmap(HBITMAP bitmap, DWORD compression, int bit_count, HPALETTE palette, UINT usage);
// The bitmap's pixels as indices with the palette's colours as the colour table. Only 8 bits
// (bit count 8, or 0 with a palette of more than 16 colours).
PackedDibPtr DibFromBitmapPalette(HBITMAP bitmap, int bit_count, HPALETTE palette);
// The 14-byte file header and the packed DIB; 1 when everything was written.
int WriteBmpFile(std::FILE* file, const PackedDib* dib);
// Writes the bitmap as an 8-bit ".bmp" whose colour table is the given 256 entries: into a fresh
// file beside the target, then renamed over it, so a failed write leaves the old file untouched.
// 1 on success, 0 on any failure.
int SaveBitmapAsBmp(const char* path, HBITMAP bitmap, const RGBQUAD* colors);
