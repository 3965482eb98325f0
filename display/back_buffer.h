#pragma once
// The map view's off-screen back buffer (an 8-bit picture in a memory DC with the back buffer's
// colour table) and the sprites put into it at a hex: party icons, marks, shades and the
// hex-shaped piece of the whole-map image. Hexes are view-relative; every copy is clipped to the
// buffer, keyed with 0 (the fog shade with 255), and does nothing while the buffer, the sheet or
// the work cell is missing.
#include <cstdint>

#include "platform/gdi_types.h"

// Makes the buffer (the first call) or a new one of the new size, fills it with index 0 and
// answers its DC.
HDC CreateBackBuffer(int width, int height);
void FreeBackBuffer(HDC dc);
// FreeBackBuffer and FreeMapImage.
void FreeViewImages();
// The buffer's header (its height negative when rows are stored top first) and pixels; null
// without a buffer.
const BITMAPINFOHEADER* GetBackBufferHeader();
uint8_t* GetBackBufferBits();

// The weapon's icon of the nation's colour block at pixel (x, y). An icon row at 800 pixels or
// more takes row 0; a weapon outside the table, a nation outside 1 to 4, or a row past the
// sheet draws nothing.
void DrawPartyIcon32(int x, int y, uint16_t weapon, int nation);
void DrawPartyIcon16(int x, int y, uint16_t weapon, int nation);
// Marks at hex (x, y). The acted mark, strength digit and cargo mark exist at 32-pixel cells only;
// the reach shade is drawn only in the action phase.
void DrawActedMark(int x, int y);
void DrawReachShade(int x, int y);
void DrawFogShade(int x, int y);
void DrawTargetMark(int x, int y);
void DrawHexCursorMark(int x, int y);
// The strength digit (1 to 10, when it is not 0 and the setting shows it), the cargo mark for
// `carries` and again for `siteHoldsParty`, and the acted mark for `acted`.
void DrawHexMarks(int x, int y, int strength, int carries, int siteHoldsParty, int acted);
// Complements the buffer under the hex mask and copies the hex's square to the DC; twice
// restores it.
void InvertHexMark(HDC dc, int x, int y);
// The hex-shaped piece of the whole-map image under hex (x, y) into the buffer at the same hex,
// every pixel inside the hex mask taken as it is (index 0 included).
void DrawMapHexToBackBuffer(int x, int y);
