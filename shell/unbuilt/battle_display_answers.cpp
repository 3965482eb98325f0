// The program has no battle displays yet: no forecast is shown, so the attack goes on; nor is
// any scene or result. The battle displays' own code takes the place of this file.
#include <cstdint>

#include "rules/battle_display.h"

int ShowTempBattle(uint16_t, uint16_t, CombatResult, CombatResult) { return 1; }
int ShowRealFight(const BattleRecord&) { return 1; }
int ShowBattleResult(const BattleRecord&) { return 1; }
