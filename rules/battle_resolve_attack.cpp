// The ordered attack: forecast, stray shot, blast, statistics and both sides' damage, in this
// order on every machine.
#include "rules/battle.h"
#include "rules/battle_display.h"
#include "rules/battle_seed.h"
#include "rules/battle_steps.h"
#include "rules/cell_info.h"
#include "rules/current_hex.h"
#include "rules/detach_party.h"
#include "rules/effect_sound.h"
#include "rules/exp_rank.h"
#include "rules/hex_geometry.h"
#include "rules/map_redraw.h"
#include "rules/message_line.h"
#include "rules/turn_stats.h"

namespace {

constexpr uint16_t kHighAirClass = 0;
constexpr uint16_t kLowAirClass = 1;
constexpr uint16_t kGroundClass = 2;
constexpr uint16_t kSeaSurfaceClass = 3;

bool IsAir(uint16_t targetClass) {
    return targetClass == kHighAirClass || targetClass == kLowAirClass;
}

bool IsBlastKind(uint16_t kind) {
    return kind == 2 || kind == 4 || kind == 6;
}

// A stray shot aimed at a party of class `aimedClass` that fell on `hit`: parties of some classes
// are not hit at all (the hit becomes 0xFFFF, both results zero), others take no losses.
void FilterStrayHit(uint16_t aimedClass, uint16_t attacker, int slot, uint16_t* hit, CombatResult* a,
                    CombatResult* d) {
    const PartyView view = ViewParty(*hit);
    if (!view)
        return;
    const uint16_t hitClass = view.weapon->targetClass;
    bool missed = false;
    bool harmless = false;
    // The aimed class selects the rule. A shot at high air harms no one outside the two air
    // classes; a shot at ground misses air parties and leaves sea surface ones unharmed; a shot at
    // sea surface does the reverse for ground. Other aimed classes, low air among them, keep the
    // computed result.
    if (aimedClass == kHighAirClass) {
        harmless = !IsAir(hitClass);
    } else if (aimedClass == kGroundClass) {
        missed = IsAir(hitClass);
        harmless = hitClass == kSeaSurfaceClass;
    } else if (aimedClass == kSeaSurfaceClass) {
        missed = IsAir(hitClass);
        harmless = hitClass == kGroundClass;
    }
    if (missed) {
        *hit = kNoIndex;
        // The index is cleared first because the recomputation must run against nobody, replacing
        // both results at once.
        ComputeBattle(0, attacker, *hit, slot, a, d, 1);
    } else if (harmless) {
        // Just the attacker's result is cleared; the losses in the other result still count
        // against the attacker.
        a->losses = 0;
    }
}

} // namespace

int ResolveAttack(uint16_t attacker, uint16_t defender, int orderedAttack, int slot) {
    const PartyView av = ViewParty(attacker);
    const PartyView dv = ViewParty(defender);
    if (!av || !dv || attacker == defender || slot < 0 || slot > 3)
        return kAttackDeclined;
    // Seeding comes before the first computation, so machines of a network game that hold the same
    // seed start the battle from the same point.
    SeedBattleRandom();
    CombatResult a{};
    CombatResult d{};
    // An attack the combat computation refuses (out of reach, no ammunition, ...) does not take
    // place: it would cost both sides morale and give experience for a fight never fought.
    if (!ComputeBattle(0, attacker, defender, slot, &a, &d, 0))
        return kAttackDeclined;
    if (orderedAttack) {
        // Declining has to be possible here, before the party is detached and the record is
        // written, because the caller takes 0 as an attack that did not happen.
        if (!ForecastAccepted(attacker, defender, a, d))
            return kAttackDeclined;
    } else {
        a.shownAttack = 0;
        a.losses = 0;
    }
    StopActingPartySound();

    // Nation, weapon and aimed class are saved now: the blast may free the attacker's record
    // before the statistics, and a stray shot replaces the defender.
    const int attackerNation = GetPartyNation(attacker);
    const uint16_t attackerWeapon = av.record->weapon;
    const uint16_t aimedClass = dv.weapon->targetClass;
    uint16_t targetX = dv.record->x;
    uint16_t targetY = dv.record->y;
    DetachActingParty();
    const uint16_t attackerX = av.record->x;
    const uint16_t attackerY = av.record->y;

    uint16_t strayShot = 0;
    // The distance is tested first, so a shot at an adjacent hex draws no value from the sequence.
    // Swapping the two tests would shift later draws.
    if (HexDistance(attackerX, attackerY, targetX, targetY) > 1 && ShotGoesAstray()) {
        SetMessageLine("弾道がずれました！", 255);
        defender = PickStrayTarget(&targetX, &targetY);
        // The earlier results belong to the party aimed at, so they are computed anew for whatever
        // stands on the landing hex.
        ComputeBattle(0, attacker, defender, slot, &a, &d, 1);
        ShowHexCursor(targetX, targetY);
        PlayExp0Sound();
        strayShot = 1;
        // This edits the new results and may clear the defender, so it must run after the
        // computation and before the party hit is looked up.
        FilterStrayHit(aimedClass, attacker, slot, &defender, &a, &d);
    }
    // The party actually hit (none when the stray shot fell on an empty hex).
    const PartyView hit = ViewParty(defender);
    const int defenderNation = hit ? GetPartyNation(defender) : attackerNation;
    const uint16_t defenderWeapon = hit ? hit.record->weapon : kNoIndex;

    // The hexes are filled in after the last computation, which works on these same two results;
    // the defender's side gets the landing hex of a stray shot.
    a.x = attackerX;
    a.y = attackerY;
    d.x = targetX;
    d.y = targetY;
    BattleRecord record{};
    record.attacker = attacker;
    record.attackerTerrain = HexTerrain(attackerX, attackerY);
    record.defender = defender;
    record.targetTerrain = HexTerrain(targetX, targetY);
    record.distance = static_cast<uint16_t>(HexDistance(attackerX, attackerY, targetX, targetY) & 0xFF);
    record.strayShot = strayShot;
    record.orderedAttack = orderedAttack ? 1 : 0;
    record.attackerResult = a;
    record.defenderResult = d;
    SetBattleRecord(record);
    ShowBattle(record, attackerNation, defenderNation, hit ? 1 : 0);
    RedrawViewMap();

    // No damage has been applied yet, so strength is still the value from before the battle:
    // strength 5 with 5 losses gives 0, strength 8 with 5 losses gives 1.
    a.survives = av.record->strength != d.losses ? 1 : 0;
    d.survives = hit && hit.record->strength != a.losses ? 1 : 0;
    record.attackerResult.survives = a.survives;
    record.defenderResult.survives = d.survives;
    SetBattleRecord(record);

    int outcome = kAttackFought;
    uint16_t destroyed = a.losses;
    if (IsBlastKind(a.kind)) {
        // The row is read before the blast because each neighbour struck can add to the attacker's
        // experience.
        const int rowBeforeBlast = GetPartyExpRank(*av.record, nullptr);
        // The blast is centred on the landing hex and its losses join the direct ones: 3 direct
        // and 2 and 1 among the neighbours make 6.
        destroyed = static_cast<uint16_t>(destroyed + ApplyBlast(attacker, rowBeforeBlast, slot, targetX, targetY));
        outcome = kAttackBlast;
    }

    AddCombatKills(attackerNation, destroyed);
    AddLostStrength(attackerNation, d.losses, attackerWeapon);
    if (hit) {
        AddCombatKills(defenderNation, d.losses);
        AddLostStrength(defenderNation, destroyed, defenderWeapon);
    }

    // Both records are looked up again: nothing may be written into a record the blast freed.
    const PartyView attackerNow = ViewParty(attacker);
    const PartyView defenderNow = hit ? ViewParty(defender) : PartyView{};
    // Both rows are taken after the blast but before either side's damage, so the experience the
    // attacker gains below cannot alter the row the defender is measured against.
    const int attackerRow = attackerNow ? GetPartyExpRank(*attackerNow.record, nullptr) : 0;
    const int defenderRow = defenderNow ? GetPartyExpRank(*defenderNow.record, nullptr) : 0;
    if (attackerNow) {
        // The round is spent here. ApplyBlast passes 0 for it, so a blast shot costs one round
        // however many neighbours it strikes.
        ApplyBattleDamage(attacker, attackerRow, defenderRow, a, d, d.survives, kRoleBattleSide, a.valid, defender);
        if (attackerNow.record->strength == 0)
            RemoveDestroyedParty(attacker, hit ? defenderNation : 0);
        else
            attackerNow.record->status = static_cast<uint16_t>(attackerNow.record->status | kPartyFought);
    }
    if (defenderNow) {
        // The attacker may already be gone, so its saved row and survival are used. A defender of
        // equal row that caused 2 losses and destroyed it gains 2 * 1 + 10 = 12 experience,
        // against 7 had it survived.
        ApplyBattleDamage(defender, defenderRow, attackerRow, d, a, a.survives, kRoleBattleSide, d.valid, attacker);
        if (defenderNow.record->strength == 0) {
            const uint32_t hex = RemoveDestroyedParty(defender, attackerNation);
            // The hex comes back packed in one value, the first coordinate in the low half:
            // 0x00070005 gives 5 and 7.
            SetCurrentHex(static_cast<int>(hex & 0xFFFF), static_cast<int>(hex >> 16), 1);
        }
    }
    SetMessageLine(" ", 0);
    return outcome;
}
