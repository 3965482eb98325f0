#pragma once
// The displays around a battle. Defined with the battle displays; they never draw from the game
// generator or the fixed sequence, because they run on some machines only.
#include <cstdint>

#include "rules/battle_record.h"
#include "rules/combat.h"

// The forecast over the view frame before a person's attack: both parties and what each side is
// expected to do. 1 to go on, 0 to cancel.
int ShowTempBattle(uint16_t attacker, uint16_t defender, CombatResult attackerResult, CombatResult defenderResult);
// The real-fight scene of the battle over the main frame.
int ShowRealFight(const BattleRecord& record);
// The simple result display of the battle over the main frame.
int ShowBattleResult(const BattleRecord& record);
// Draws the hex cursor on (x, y) (centring it when out of view), where a stray shot landed.
void ShowHexCursor(int x, int y);
