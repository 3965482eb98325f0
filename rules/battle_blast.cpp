// A blast armament's shot also strikes the six neighbours of the target, own and allied parties
// included: no support, no armament test and no counter-fire.
#include "rules/battle.h"
#include "rules/battle_steps.h"
#include "rules/cell_info.h"
#include "rules/exp_rank.h"

uint16_t ApplyBlast(uint16_t attacker, int attackerRow, int slot, int targetX, int targetY) {
    CellInfoRecord around[6];
    GetNeighbourCellInfo(targetX, targetY, around);
    uint16_t destroyed = 0;
    for (const CellInfoRecord& cell : around) {
        const uint16_t p = cell.party;
        // Each victim is looked up afresh: an earlier one's deletion may have changed the table.
        const PartyView victim = ViewParty(p);
        if (p == attacker || !victim)
            continue;
        CombatResult s{};
        CombatResult t{};
        ComputeBattle(1, attacker, p, slot, &s, &t, 0);
        destroyed = static_cast<uint16_t>(destroyed + s.losses);
        const int victimRow = GetPartyExpRank(*victim.record, nullptr);
        const int survives = victim.record->strength != s.losses ? 1 : 0;
        ApplyBattleDamage(attacker, attackerRow, victimRow, s, t, survives, kRoleBlastSource, 0, p);
        ApplyBattleDamage(p, victimRow, attackerRow, t, s, 0, kRoleBlastVictim, 0, attacker);
        if (victim.record->strength == 0)
            RemoveDestroyedParty(p, GetPartyNation(attacker));
    }
    return destroyed;
}
