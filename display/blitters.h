#pragma once
// Rectangle copies between 8-bit pictures: opaque, colour-keyed (a source byte equal to the key
// is skipped, so the destination shows through), inverting under a key mask, masked and
// recolouring. Coordinates count y downward from the picture's top whatever the row order in
// memory. Every copy is clipped to both pictures, so no read or write leaves either one.
#include "display/dib_image.h"
#include "display/packed_dib.h"

#include <cstddef>
#include <cstdint>

// Row loops: `rows` rows of `width` bytes; each pitch is the signed distance from one row's start
// to the next row's start.
void BlitKeyedRows(uint8_t* dst, const uint8_t* src, int width, int rows, ptrdiff_t dst_pitch,
                   ptrdiff_t src_pitch, uint8_t key);
void BlitOpaqueRows(uint8_t* dst, const uint8_t* src, int width, int rows, ptrdiff_t dst_pitch,
                    ptrdiff_t src_pitch);

// Colour-keyed copy between DibImages; answers 1 when pixels were copied. A destination position
// right of or below the destination, or a source position outside the source, copies nothing; a
// negative destination position cuts the rectangle and moves the source start.
int RnDIBitBlt(DibImage* dst, int x, int y, int width, int height, DibImage* src, int src_x, int src_y, int key);
// The same without a key.
int CopyDIBRect(DibImage* dst, int x, int y, int width, int height, DibImage* src, int src_x, int src_y);

// Copies from an 8-bit bottom-up or top-down pixel block into another (the map view's back
// buffer); mode 1 colour-keyed, any other mode opaque.
int ClipBlitDib(const BITMAPINFOHEADER* dst_header, uint8_t* dst_pixels, int x, int y, int width, int height,
                const uint8_t* src_pixels, const BITMAPINFOHEADER* src_header, int src_x, int src_y, int key,
                int mode);
// Replaces every destination byte under a source byte other than the key by 255 - value; doing it
// twice restores the picture.
int ClipInvertDib(const BITMAPINFOHEADER* dst_header, uint8_t* dst_pixels, int x, int y, int width, int height,
                  const uint8_t* src_pixels, const BITMAPINFOHEADER* src_header, int src_x, int src_y, int key);

// Copies into the back buffer the source bytes that lie under mask bytes equal to `mask_value`,
// whatever their value; the rest of the rectangle keeps its own bytes.
int ClipBlitDibMasked(const BITMAPINFOHEADER* dst_header, uint8_t* dst_pixels, int x, int y, int width, int height,
                      const PackedDib* src, int src_x, int src_y, const PackedDib* mask, int mask_x, int mask_y,
                      int mask_value);

// Copies between packed DIBs (sprite work).
int CopyPackedRect(PackedDib* dst, int x, int y, int width, int height, const PackedDib* src, int src_x, int src_y);
// Each destination byte takes the source byte where the mask byte equals `mask_value`, else `fill`.
int CopyPackedMasked(PackedDib* dst, int x, int y, int width, int height, const PackedDib* src, int src_x,
                     int src_y, const PackedDib* mask, int mask_x, int mask_y, int mask_value, int fill);
// Source bytes equal to the key are skipped; bytes equal to `from` are written as `to`.
int CopyPackedKeyedRecolour(PackedDib* dst, int x, int y, int width, int height, const PackedDib* src, int src_x,
                            int src_y, int from, int to, int key);
