#pragma once
// Bringing a freshly installed map into a playable state, and the HQ helpers it uses.
#include <cstdint>

// The normalisation after a map image was installed: sites refreshed and recounted per type for
// the map and per nation, bare cells without a site cleared, every party at full strength with
// fuel and ammunition of its first usable loadout at or below its own, carriers' cargo lists
// made to name live parties only, place-label values freed.
void RebuildAfterLoad();
// Position of the nation's first used party whose weapon has class code 49 (its HQ party), as
// x and y; 1, or 0 with `x` and `y` unchanged when it has none.
int FindHQPartyPosition(int nation, uint16_t* x, uint16_t* y);
