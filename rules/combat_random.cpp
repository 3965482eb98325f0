/*
 * Every percent or spread roll costs exactly one draw from the generator the game mode selects.
 */
#include "rules/combat_random.h"

#include "model/random_sources.h"
#include "rules/net_mode.h"

int CombatRandom() {
    return IsSingleGame() ? StandardRandom() : NextRandom();
}

int RandomPercent() {
    return CombatRandom() % 100;
}

int RollAttackSpread() {
    return RandomPercent() % 6 == 0 ? 80 : 40;
}
