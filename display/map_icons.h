#pragma once
// Map pictures drawn into a window at pixel (x, y), 32 by 32 with black (index 0) transparent:
// party icons, terrain and site tiles, strength digits, and the sample hex of the settings dialog.
#include <cstdint>

#include "platform/gdi_types.h"

// The tile of a terrain or site type on the terrain sheets: types 1 to 15 column type - 1 of row
// 0, 16 to 26 column type - 16 of row 1, site types 27 to 42 column type - 27 of `siteRow`;
// false for any other type.
bool TileOf(int terrain, int siteRow, int* column, int* row);
// Weapons 583 to 589 show the missile-base site tile (type 38), 590 the fortress (41), in the
// nation's owner row; any other weapon its 32-pixel icon (nothing for a weapon outside the
// table, a nation outside 1 to 4 or an icon row past the sheet).
void DrawPartyIconDC(HDC dc, int x, int y, uint16_t weapon, int nation);
// Terrain types 1 to 26 their tile (rows 0 and 1); site types 27 to 42 column type - 27, row
// 2 + owner (an owner outside 0 to 4 takes row 0); type 0 and types past 42 draw nothing. The
// 32-pixel sheet whatever the map view's cell size.
void DrawTerrainIconDC(HDC dc, int x, int y, int terrain, int owner);
void DrawSiteIconDC(HDC dc, int x, int y, int terrain, int owner);
// The same tile positions from a device bitmap of the 32-pixel terrain sheet; an owner outside
// 1 to 4 takes row 2.
void DrawTileFromStrip(HDC dc, int x, int y, int terrain, int owner, HBITMAP strip);
// Digit cell n (1 to 10) of the digit strip.
void DrawStrengthDigit(HDC dc, int x, int y, int n);
// The sample hex: a white square framed with the DC's pen from (x - 1, y - 1) to (x + 33, y + 33),
// the tile, and unless the weapon is 255 the party icon over it.
void DrawHexPreview(HDC dc, int x, int y, int terrain, int owner, int weapon, int nation);
