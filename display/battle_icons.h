#pragma once
// The small pictures both battle displays lay into their images: party icons from the party
// sheet, terrain tiles from the terrain sheet, and the category icon class of a weapon.
#include <cstdint>

#include "display/dib_image.h"
#include "model/weapon_records.h"

// The category icon class of a weapon: 49 for the built-in parties 583 to 590, else its class.
int BattleIconClass(uint16_t weapon, const WeaponRecord& record);
// The weapon's 32-pixel icon in the nation's block of "unit32.bmp" (`units`), index 0
// transparent; nothing without a sheet, for a nation outside 1 to 4 or a row past the sheet.
void BlitPartyIcon(DibImage* image, DibImage* units, int x, int y, const WeaponRecord& weapon, int nation);
// The 32-pixel tile of terrain 1 to 42 from "ter32.bmp" (`tiles`): terrain 1 to 15 in row 0,
// 16 to 26 in row 1, site types in row 2 + owner (an owner past 4 counts as neutral). Nothing
// for terrain 0 or past 42.
void BlitTerrainTile(DibImage* image, DibImage* tiles, int x, int y, int terrain, int owner);
