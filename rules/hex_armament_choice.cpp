// The strongest armament a party could fire at another from a given hex.
#include "rules/action_steps.h"
#include "rules/armament_choice.h"
#include "rules/cell_info.h"
#include "rules/hex_geometry.h"

// Walks the four slots and keeps the strongest one that has ammunition and reaches the defender
// from (x, y), which need not be the attacker's own hex. The comparison is strict, so the lower
// slot wins a tie: powers 5, 8, 8 give slot 1. Power 0 is never chosen.
uint16_t ChooseArmamentForHex(uint16_t party, int x, int y, uint16_t target) {
    const PartyView attacker = ViewParty(party);
    const PartyView defender = ViewParty(target);
    if (!attacker || !defender)
        return kNoIndex;
    const int distance = HexDistance(x, y, defender.record->x, defender.record->y);
    uint16_t best = kNoIndex;
    uint16_t bestPower = 0;
    for (uint16_t j = 0; j < 4; ++j) {
        const ArmamentRecord& arm = attacker.weapon->armaments[j];
        const uint16_t power = PowerAgainst(arm, defender.weapon->targetClass);
        if (attacker.record->ammo[j] != 0 && power > bestPower && arm.range >= distance) {
            best = j;
            bestPower = power;
        }
    }
    return best;
}
