#pragma once
// Logical palettes and the system palette. The screen has no hardware palette here: the system
// palette is a table of 256 colours, the 20 static colours at 0-9 and 246-255 and, between them,
// the entries of the palette last realised in the foreground. Logical index i stands for system
// index i (the program builds its palettes in the system layout). 8-bit device bitmaps, and
// 8-bit pictures drawn on a window that has a palette selected, show through that table.
#include "platform/gdi_types.h"

HPALETTE CreatePalette(const LOGPALETTE* palette); // 1 to 256 entries, version 0x300
// Selects the palette into the DC and answers the previous one; `background` selects it as a
// background palette, whose realisation leaves the system palette as it is.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Realising the DC's foreground palette makes its colours the system palette's entries 10-245
// (entries with PC_EXPLICIT keep the system colour). Answers the entries that changed.
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out);
// The system palette; null `out` answers its size (256).
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* out);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color); // CLR_INVALID for a bad palette
// Recorded only: the static colours always stay. Answers the previous use.
UINT SetSystemPaletteUse(HDC dc, UINT use);
UINT GetSystemPaletteUse(HDC dc);
