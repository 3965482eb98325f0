#pragma once
// What the information windows take from the map view. Defined with the map view.
#include <cstdint>

#include "platform/gdi_types.h"

// The party the person last pointed at on the map; 0xFFFF for none.
uint16_t GetCurrentParty();
// The current hex's terrain (0 for none), its site owner (5 for no site) and its site index
// (0xFFFF for none).
int GetCurrentTerrain();
int GetCurrentSiteOwner();
uint16_t GetCurrentHexSite();
// The weapon's 32-pixel party icon in the nation's colours at (x, y).
void DrawPartyIconDC(HDC dc, int x, int y, uint16_t weapon, int nation);
// The strength digit cell of n at (x, y).
void DrawStrengthDigit(HDC dc, int x, int y, int n);
// The 32-pixel tile of a terrain or site type in the owner's row of the tile strip at (x, y).
void DrawTileFromStrip(HDC dc, int x, int y, int terrain, int owner, HBITMAP strip);
