#pragma once
// Fonts and text. Texts are CP932 bytes. The face names the program asks for are mapped to the
// free Japanese faces: "ＭＳ ゴシック" to IPA Gothic, "ＭＳ 明朝" and "ＤＦ平成明朝体W7" to IPA
// Mincho; a face that is not installed falls back to gothic, or to mincho for FF_ROMAN. Glyphs
// are drawn without smoothing in the DC's text colour; characters advance by their own widths
// (no kerning). The reference point of a text is the top-left corner of its first character cell.
#include "platform/gdi_types.h"

#include <string>

// Height > 0: cell height (ascent + descent); < 0: character height (the em size); 0: 16-pixel
// cells. Escapement in tenths of a degree, counter-clockwise.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision,
                 DWORD quality, DWORD pitch_and_family, const char* face);
HFONT CreateFontIndirect(const LOGFONTA* font);
// The installed family a font was mapped to (UTF-8), empty for a bad handle.
std::string GetFontFamilyName(HFONT font);

// Draws `length` bytes of text (-1: up to the NUL) at (x, y); an opaque background mode fills the
// text's cells with the background colour first.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
// Draws text into a rectangle with DT_ flags: left, centre or right; top, vertical centre or bottom
// (single line); line breaks, word breaks (at spaces, or between double-byte characters), tab
// expansion, '&' prefixes, clipping and DT_CALCRECT. Answers the height of the text.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRICA* metrics);
