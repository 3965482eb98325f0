#pragma once
// The map images (".vez") built from the map sources in data/maps/.
//
// A map source is UTF-8 text of lines "WORD VALUES..."; blank lines and lines starting with
// '#' are ignored. In any order, except that the rows stand top to bottom:
//   title TEXT          the map title, at most 32 bytes in Shift-JIS (required)
//   size N              the map is the top-left N x N hexes, 1 to 64 (required)
//   turns N             the turn limit, 1 to 100 (required)
//   fog on|off          fog of war (required)
//   row CHARS           one terrain row, N characters, one per hex (exactly N rows); the
//                       characters are those of kTerrainLetters below
//   nation N; name TEXT; controller KIND; allies M...; funds F; product P; victory WORDS;
//          defeat WORDS
//                       nation 1 to 4; KIND none absent person computer person2 net0 to net3;
//                       allies names the other nations it is allied with (kept symmetric, the
//                       own bit is added); funds 0 to 9,999,999; product a production type 10
//                       to 22; victory: capitals keysites targets; defeat: survivors or none.
//                       A nation no line names does not exist (controller kind 0).
//   site TYPE X Y OWNER [variant V] [key]
//                       a site of type 27 to 42 (number or terrain name) at hex (X, Y), whose
//                       row character must show that type; OWNER 0 (neutral) to 4; variant 0
//                       to 6 chooses a missile base's built-in weapon (583 + V); key makes it a
//                       victory target. Every site character of the rows needs its site line.
//   party NATION WEAPON X Y [count C] [loadout L] [stowed] [held] [disabled] [target] [survive]
//                       C parties (1 by default) of weapon WEAPON at (X, Y), (X + 1, Y), ...;
//                       loadout L (default the weapon's initial one); stowed puts them inside
//                       the nation's site at the hex instead of on it; held and disabled are
//                       the scenario status bits; target makes them victory targets of the
//                       enemy, survive parties the nation must keep.
//   place X Y NAME      a place name (at most 32 bytes in Shift-JIS, no blanks) drawn over
//                       hex (X, Y); at most 20 lines, one for each hex
//   road X Y X Y ...    a road through two hexes or more, each next to the one before: every
//                       step sets the edge-link bit of both hexes towards the other (bits 0 to 5
//                       join to the north-east, east, south-east, north-west, west, south-west
//                       neighbour), which makes both road hexes for ground movement and draws the
//                       road across their common side. Roads stay on land (not terrain 0 or the
//                       water types 4, 5, 6 and 9); rivers and sites may carry them.
// Every fault is a BuildError naming the source line, the map and the field.
#include <string>
#include <string_view>

#include "scenario/map_image.h"
#include "tools/databuild/weapon_source.h"

// One character per terrain type 0 to 42, in type order.
inline constexpr std::string_view kTerrainLetters = "#.,\"os-~=wtThmMdDu+:;'yYnkKCLIVPAFONHBSRUGX";
static_assert(kTerrainLetters.size() == 43);

MapImage BuildMapImage(const std::string& text, const std::string& sourceName, const WeaponTable& weapons);
