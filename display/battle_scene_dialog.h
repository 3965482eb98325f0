#pragma once
// The entry of the battle-scene test: the scene from typed values (the battle's own entry is
// ShowRealFight of rules/battle_display.h).
#include <cstdint>

#include "platform/win_types.h"

// Runs the scene over `owner` whatever the window state: losses capped at the strengths, distance
// 1, no values, both hexes (0, 0), not an ordered attack; the armament slots of the last battle.
int ShowRealFightFromValues(HWND owner, uint16_t attacker, int attackerStrength, int attackerLosses,
                            int attackerTerrain, uint16_t defender, int defenderStrength, int defenderLosses,
                            int defenderTerrain);
