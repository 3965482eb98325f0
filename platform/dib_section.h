#pragma once
// Bitmaps: 8-bit DIB sections whose pixels the program writes directly, device bitmaps made from
// DIBs or compatible with a DC, monochrome masks, and reading a bitmap back as DIB rows.
// Device bitmaps hold indices into the system palette (the realised one); DIB sections hold
// indices into their own colour table.
#include "platform/gdi_types.h"

// An 8-bit uncompressed DIB section (height < 0: rows stored top first). The colour table has
// biClrUsed entries (0: 256); DIB_PAL_COLORS takes them as 16-bit indices into the DC's palette.
// `bits` receives the pixel memory: rows padded to 4 bytes, the first stored row first. The
// file-mapping arguments must be null and 0. Null for any other form or a size past the limit.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
// A device bitmap of the header's size; with CBM_INIT filled from the DIB (1, 4 or 8 bits,
// uncompressed), each colour mapped to the nearest entry of the DC's palette.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// Reads `lines` scan lines from `start` (scan line 0 is the bottom row of a positive height) as
// 8-bit rows in the orientation of info's height. With biBitCount 0 only the header is filled;
// with null bits the header and colour table. DIB_PAL_COLORS fills the colour table with 16-bit
// palette indices. Answers the lines read, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// A monochrome (1 plane, 1 bit) or 8-bit device bitmap; `bits` rows are padded to 16 bits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
// A bitmap in the form of the DC's surface: monochrome for a memory DC that holds a monochrome
// bitmap (a fresh one does), else an 8-bit device bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
