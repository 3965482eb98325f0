// The program has no map view yet: no hex or party is ever pointed at, and the party icons and strength
// digits of the map's sheets and its tile strip are not drawn. The map view's own code takes the place of this file.
#include "panels/map_view_calls.h"

uint16_t GetCurrentParty() { return 0xFFFF; }
int GetCurrentTerrain() { return 0; }
int GetCurrentSiteOwner() { return 5; }
uint16_t GetCurrentHexSite() { return 0xFFFF; }
void DrawPartyIconDC(HDC, int, int, uint16_t, int) {}
void DrawStrengthDigit(HDC, int, int, int) {}
void DrawTileFromStrip(HDC, int, int, int, int, HBITMAP) {}
