// Whether the acting party can attack a party now, and whether it has any target at all.
#include "rules/action_predicates.h"
#include "rules/action_targets.h"
#include "rules/armament_choice.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"

int CanAttackParty(uint16_t party, uint16_t target) {
    PartyTarget t;
    if (!OpenPartyTarget(party, target, &t))
        return 0;
    int qualifies = 0;
    int rangeOne = 0;
    for (int j = 0; j < 4; ++j) {
        const ArmamentRecord& arm = t.party.weapon->armaments[j];
        if (arm.range >= t.distance && PowerAgainst(arm, t.target.weapon->targetClass) != 0 && arm.munition == 0 &&
            t.party.record->ammo[j] != 0) {
            qualifies = 1;
            rangeOne |= arm.range == 1;
        }
    }
    // A party that has moved in this command may only close in with a range-1 armament.
    if (!qualifies || (GetCommandState().selection == kSelectDestination && !rangeOne))
        return 0;
    MarkShownTarget(t.x, t.y);
    return 1;
}

int CanBattle(uint16_t party) {
    if (!ViewParty(party))
        return 0;
    const int nation = GetPartyNation(party);
    int any = 0;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            const uint16_t target = SeenForeignParty(*GetCellPtr(x, y), nation);
            // Every target is tried, so that each one gets its mark.
            if (target != kNoIndex && CanAttackParty(party, target))
                any = 1;
        }
    }
    return any;
}
