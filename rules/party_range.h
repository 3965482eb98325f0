#pragma once
// The movement range of a party about to move.
#include <cstdint>

// Computes the range of `party` from hex (x, y) into the game's reach grid: movement points the
// lesser of its fuel and its loadout's movement, its own nation, zones of control, no attack
// positions. 1 when computed; 0 (grid cleared) when the index names no used party.
int CalcPartyMoveRange(uint16_t party, int x, int y);
