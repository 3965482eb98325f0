#pragma once
// What a built map must satisfy besides the layout: references into the weapon, terrain and
// site-type tables, parties that can stand where they stand, nations that can play.
#include "scenario/map_image.h"
#include "tools/databuild/field_reader.h"
#include "tools/databuild/weapon_source.h"

// Whether a party of `weapon` may stand on a hex of `terrain` (no road links, intact bridges),
// by the movement rules' entry costs.
bool CanStandOn(const WeaponRecord& weapon, int terrain);

// Whether a site of `type` takes a party of `weapon` inside (the replenishment rule's kinds).
bool SiteTakesWeapon(int type, const WeaponRecord& weapon);

// Fills what follows from the sources: header words, site parameters from the site-type table
// and the built-in parties' ammunition, the site counts, each nation's HQ hex.
void FinishMapImage(MapImage& image, const WeaponTable& weapons);

// The first fault of a finished map is a BuildError at `place` naming the map and the field:
// a site character without its site line, three river hexes that touch one another, an alliance that is not mutual, a playing nation
// without a capital or HQ party, victory or defeat words nothing can fulfil, parties of a
// nation that does not exist, and whatever the program's own image check refuses.
void CheckBuiltMap(const MapImage& image, const FieldReader& reader, const SourcePlace& place);
