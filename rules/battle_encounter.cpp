// A moving party runs into a hidden enemy: the mover fires nothing, the enemy fires back when it
// is next to it and able to. Only the lost and destroyed parties are counted.
#include "rules/battle.h"
#include "rules/battle_seed.h"
#include "rules/battle_steps.h"
#include "rules/cell_info.h"
#include "rules/detach_party.h"
#include "rules/exp_rank.h"
#include "rules/hex_geometry.h"
#include "rules/net_mode.h"

void ResolveEncounter(uint16_t mover, uint16_t enemy, int orderedAttack) {
    const PartyView mv = ViewParty(mover);
    const PartyView ev = ViewParty(enemy);
    if (!mv || !ev || mover == enemy)
        return;
    SeedBattleRandom();
    CombatResult a{};
    CombatResult d{};
    ComputeBattle(0, mover, enemy, kNoSlot, &a, &d, 0);
    if (orderedAttack && IsSingleGame()) {
        if (!ForecastAccepted(mover, enemy, a, d))
            return;
    } else {
        a.shownAttack = 0;
        a.losses = 0;
    }
    StopActingPartySound();

    a.x = mv.record->x;
    a.y = mv.record->y;
    d.x = ev.record->x;
    d.y = ev.record->y;
    BattleRecord record{};
    record.attacker = mover;
    record.attackerTerrain = HexTerrain(a.x, a.y);
    record.defender = enemy;
    record.targetTerrain = HexTerrain(d.x, d.y);
    record.distance = static_cast<uint16_t>(HexDistance(a.x, a.y, d.x, d.y) & 0xFF);
    // An encounter is never a stray shot; the field is cleared so that the displays do not show
    // the previous battle's deviation.
    record.strayShot = 0;
    record.orderedAttack = orderedAttack ? 1 : 0;
    record.attackerResult = a;
    record.defenderResult = d;
    SetBattleRecord(record);
    DetachActingParty();
    const int moverNation = GetPartyNation(mover);
    const int enemyNation = GetPartyNation(enemy);
    ShowBattle(record, moverNation, enemyNation, 1);

    const int moverRow = GetPartyExpRank(*mv.record, nullptr);
    const int enemyRow = GetPartyExpRank(*ev.record, nullptr);
    ApplyBattleDamage(mover, moverRow, enemyRow, a, d, 1, kRoleBattleSide, 0, enemy);
    const int moverSurvives = mv.record->strength != 0 ? 1 : 0;
    if (moverSurvives)
        mv.record->status = static_cast<uint16_t>(mv.record->status | kPartyFought);
    else
        RemoveDestroyedParty(mover, enemyNation);
    // The mover's deletion may have taken the enemy with it only if the enemy was its cargo,
    // which a hidden enemy on the map never is; it is looked up again all the same.
    if (ViewParty(enemy))
        ApplyBattleDamage(enemy, enemyRow, moverRow, d, a, moverSurvives, kRoleBattleSide, d.valid, mover);
}
