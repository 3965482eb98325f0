#pragma once
// The map pictures of site actions and attacks. Defined with the map animations.
#include <cstdint>

// The picture of a site event on the command hex: kind 0 occupation, 1 destruction, 2 repair,
// with the party's strength (or 0) as its value.
void ShowSiteEvent(int kind, int value);
// The attack pattern after a battle, from the battle record: result 1 an ordinary attack, 2 a
// blast.
void PutBomberPattern(int result);
// Paints the fallen-capital picture over the site at hex (x, y).
void PaintFallenCapital(int x, int y);
