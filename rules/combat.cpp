/*
 * Works out one exchange of fire from the two parties' records, weapons and terrain.
 * CalcCombatResult looks both up once, then takes the attack, the defender's choice of reply, both
 * defences, the kills and losses, and last the counter-fire. Each defence must be known before the
 * kills and losses that divide by it. The helpers in the unnamed namespace work on parties already
 * looked up, and the public functions wrap them for callers that need a single value. Random draws
 * happen inside these helpers, so reordering or skipping a call changes the numbers that follow.
 */
#include "rules/combat.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/armament_choice.h"
#include "rules/cell_info.h"
#include "rules/combat_random.h"
#include "rules/exp_rank.h"
#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "rules/weapon_access.h"

namespace {

// Both switches are shared by all callers and stay as set, so a caller that turns one on has to
// turn it off again or later computations run under it.
int gSkipReachCheck = 0;
int gNoKillsCap = 0;

constexpr int kMaxValue = 999;
constexpr uint16_t kElectronicWarfareClass = 5;
// Defence bonus in percent from the nearest allied electronic-warfare party, by hex distance.
constexpr int kCoverBonus[5] = {60, 60, 55, 40, 20};

// Only the upper end is capped; a negative value would wrap in the cast, so the argument must be 0
// or more.
uint16_t Cap999(int64_t value) {
    return static_cast<uint16_t>(value > kMaxValue ? kMaxValue : value);
}

// The cover bonus for a party of nation `nation` at (x, y): the nearest uncarried
// electronic-warfare party of an allied nation within 4 hexes, the party itself included.
int CoverBonus(int nation, int x, int y) {
    const PartyRecord* parties = GetPartyTable();
    const WeaponRecord* weapons = GetWeaponTable();
    // 5 is one past the last distance in kCoverBonus and means no cover. Both loops stop at a
    // distance of 1 or 0, since these earn the same 60 and nothing nearer could improve on it.
    int nearest = 5;
    for (int m = 1; m <= kNationCount && nearest > 1; ++m) {
        if (!IsAlliedNation(nation, m))
            continue;
        for (int u = (m - 1) * kPartiesPerNation; u < m * kPartiesPerNation && nearest > 1; ++u) {
            const PartyRecord& q = parties[u];
            if (q.weapon >= kWeaponCount || weapons[q.weapon].classCode != kElectronicWarfareClass ||
                (q.status & kPartyCarried))
                continue;
            nearest = std::min(nearest, HexDistance(x, y, q.x, q.y));
        }
    }
    return nearest < 5 ? kCoverBonus[nearest] : 0;
}

// The computations on parties already looked up; the public forms below look them up.

uint16_t AttackValue(const PartyView& p, const PartyView& q, int support, int width, int slot) {
    if (slot < 0 || slot > 3)
        return 0;
    const bool known = p && q;
    // The draws are made even for parties that name nothing, so the sequence stays the same.
    const int64_t power = known ? PowerAgainst(p.weapon->armaments[slot], q.weapon->targetClass) : 0;
    const int64_t base = known ? GetPartyRankBase(*p.record) : 0;
    // Strength multiplies the whole product: strength 10, power 50, rank base 20 and support 10
    // give 10 * (50 * 104 * 110) / 10000 = 572.
    const int64_t strength = known ? p.record->strength : 0;
    // Left to right, each division truncating; 64 bits so that large powers cannot overflow.
    const int64_t gross = strength * (power * (base * 2 / 10 + 100) * (support + 100)) / 10000;
    const int d = width == 0 ? 1 : width;
    const int r1 = RandomPercent() % (d / 2 + 1);
    const int r2 = RandomPercent() % (d / 2 + 1);
    // With width 80 each roll is 0 to 40, so the factor runs from 60 to 80. With width 1 both
    // rolls come out as 0 and the factor is exactly 100, though the two draws are still made.
    const int factor = 100 - d / 2 + ((r1 + r2) / 4) % d;
    return Cap999(gross * factor / 100);
}

int SupportBonus(uint16_t attacker, const PartyView& p, int nation, const PartyView& q) {
    if (!p || !q)
        return 0;
    CellInfoRecord around[6];
    GetNeighbourCellInfo(q.record->x, q.record->y, around);
    int count = 0;
    bool marked[4] = {};
    for (const CellInfoRecord& cell : around) {
        if (cell.party == kNoIndex || cell.party == attacker || GetPartyNation(cell.party) != nation)
            continue;
        ++count;
        // The digest carries a weapon record whenever it names a party, so no null test is needed
        // here.
        const uint16_t cls = cell.weaponRecord->targetClass;
        if (cls != p.weapon->targetClass && cls < 4)
            marked[cls] = true;
    }
    const int classes = marked[0] + marked[1] + marked[2] + marked[3];
    // Three neighbours of two other classes give 5 * 2 + 2 * 3 = 16; six neighbours of three other
    // classes would give 27 and are cut to 25.
    return std::min(25, 5 * classes + 2 * count);
}

uint16_t TerrainDefence(const PartyView& p, uint16_t opponentMoveType, int terrainSwitch) {
    if (terrainSwitch == 0 || !p || p.weapon->moveType == 0 || p.weapon->moveType >= kMoveTypeCount)
        return 0;
    const uint16_t moveType = p.weapon->moveType;
    const CellRecord* cell = GetCellPtr(p.record->x, p.record->y);
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    if (!cell || !terrain || cell->terrain >= kTerrainTypeCount)
        return 0;
    const int value = terrain[cell->terrain].defence[moveType];
    // A terrain value of 15 counts as 30 when both movement types are 1 to 5. The party's own type
    // 0 has already left above, so only the opponent's needs the lower bound.
    const bool doubled = opponentMoveType > 0 && opponentMoveType < 6 && moveType < 6;
    return static_cast<uint16_t>(doubled ? value * 2 : value);
}

// `w` is the weapon of the opponent and `p` the party that defends: the opponent's target class
// picks the column of the party's defence table. The result is a divisor in CalcCombatResult, so
// it is 1 at the least, even when a record is lacking.
uint16_t DefenceValue(int terrainSwitch, const WeaponRecord* w, const PartyView& p, int nation,
                      uint16_t opponentSlot, uint16_t* terrainTerm) {
    if (!w || !p) {
        *terrainTerm = 0;
        return 1;
    }
    const int64_t base = w->targetClass < kTargetClassCount ? p.weapon->defence[w->targetClass] : 0;
    const uint16_t terrain = TerrainDefence(p, w->moveType, terrainSwitch);
    *terrainTerm = terrain;
    // Base 40, terrain 20 and rank base 20 give 60 * 102 / 100 = 61.
    int64_t v = (base + terrain) * (GetPartyRankBase(*p.record) / 10 + 100) / 100;
    // Cover counts only against armaments of kind 5 or 6. With the nearest covering party 2 hexes
    // away, a defence of 60 becomes 60 + 60 * 55 / 100 = 93. A kNoIndex slot is above 3 and skips
    // this.
    if (opponentSlot < 4) {
        const uint16_t kind = w->armaments[opponentSlot].kind;
        if (kind == 5 || kind == 6)
            v = v + v * CoverBonus(nation, p.record->x, p.record->y) / 100;
    }
    return v == 0 ? 1 : Cap999(v);
}

uint16_t Losses(uint16_t attack, uint16_t defence, const PartyView& q, uint16_t* rolledAttack) {
    // A draw of 70 gives 80 + 30 = 110 percent: an attack of 500 rolls 550, and against defence 60
    // that destroys 9 machines, if the opponent has as many.
    const int percent = 80 + CombatRandom() % 40;
    const uint16_t rolled = Cap999(static_cast<int64_t>(attack) * percent / 100);
    *rolledAttack = rolled;
    const int strength = q ? q.record->strength : 0;
    return static_cast<uint16_t>(std::min(strength, rolled / std::max<int>(defence, 1)));
}

} // namespace

int GetSkipReachCheckFlag() {
    return gSkipReachCheck;
}
void SetSkipReachCheckFlag(int on) {
    gSkipReachCheck = on;
}
int GetNoKillsCapFlag() {
    return gNoKillsCap;
}
void SetNoKillsCapFlag(int on) {
    gNoKillsCap = on;
}

uint16_t CalcAttackValue(uint16_t attacker, uint16_t defender, int support, int width, int slot) {
    return AttackValue(ViewParty(attacker), ViewParty(defender), support, width, slot);
}

int CalcSupportBonus(uint16_t attacker, int nation, uint16_t defender) {
    return SupportBonus(attacker, ViewParty(attacker), nation, ViewParty(defender));
}

uint16_t GetTerrainDefence(uint16_t party, uint16_t opponentMoveType, int terrainSwitch) {
    return TerrainDefence(ViewParty(party), opponentMoveType, terrainSwitch);
}

uint16_t CalcDefenceValue(int terrainSwitch, uint16_t opponentWeapon, uint16_t party, int nation,
                          uint16_t opponentSlot, uint16_t* terrainTerm) {
    return DefenceValue(terrainSwitch, FindWeapon(opponentWeapon), ViewParty(party), nation, opponentSlot,
                        terrainTerm);
}

uint16_t CalcLosses(uint16_t attack, uint16_t defence, uint16_t opponent, uint16_t* rolledAttack) {
    return Losses(attack, defence, ViewParty(opponent), rolledAttack);
}

int CalcCombatResult(int noChecks, uint16_t attacker, uint16_t defender, CombatResult* a, CombatResult* d,
                     int fixedRange) {
    const PartyView av = ViewParty(attacker);
    const PartyView dv = ViewParty(defender);
    if (!av || !dv)
        return 0;
    const PartyRecord* ap = av.record;
    const PartyRecord* dp = dv.record;
    const int s = a->slot;
    // A slot above 3 passes by these tests: the attack is then 0, but the defences and a possible
    // counter-fire are still computed.
    if (s < 4 && !noChecks) {
        if (av.weapon->armaments[s].range == 0)
            return 0;
        if (!gSkipReachCheck && !fixedRange && !CanArmamentReach(av, dv, s))
            return 0;
    }
    const int attackerNation = GetPartyNation(attacker);
    const int defenderNation = GetPartyNation(defender);
    // The fixed distance of 2 also settles two later choices: the spread width is 80 without a
    // roll, and counter-fire, which needs a distance below 2, is ruled out.
    const int g = fixedRange ? 2 : HexDistance(ap->x, ap->y, dp->x, dp->y);
    const int width = g == 1 ? RollAttackSpread() : 80;
    const int support = noChecks ? 0 : SupportBonus(attacker, av, attackerNation, dv);

    // The spread attack feeds only the losses; the second one, with width 1, is what the expected
    // kills are taken from. Both calls draw, so their order matters.
    const uint16_t drawn = AttackValue(av, dv, support, width, s);
    a->shownAttack = AttackValue(av, dv, support, 1, s);
    // The reply is chosen before the defences because the attacker's defence depends on the kind
    // of armament that answers it.
    const uint16_t c = ChooseCounterArmament(dv, av, kNoIndex);
    // The results are packed records that may sit at any address: terrain terms and rolled
    // attacks come back through locals.
    uint16_t attackerTerrain = 0;
    uint16_t defenderTerrain = 0;
    a->defence = DefenceValue(1, dv.weapon, av, attackerNation, c, &attackerTerrain);
    d->defence = DefenceValue(1, av.weapon, dv, defenderNation, static_cast<uint16_t>(s), &defenderTerrain);
    a->terrainTerm = attackerTerrain;
    d->terrainTerm = defenderTerrain;
    a->kills = static_cast<uint16_t>(a->shownAttack / d->defence);
    a->valid = 1;
    if (!gNoKillsCap)
        a->kills = std::min(a->kills, dp->strength);
    uint16_t rolled = 0;
    a->losses = std::min(Losses(drawn, d->defence, dv, &rolled), dp->strength);
    a->rolledAttack = rolled;
    a->kind = GetArmamentKind(av, s);

    if (g < 2 && !noChecks && CanCounterFire(dv, av, c)) {
        const uint16_t drawnBack = AttackValue(dv, av, 0, width, c);
        // The distance, 0 or 1 here, is passed as the width; either gives a factor of 100, so the
        // shown value has no spread.
        d->shownAttack = AttackValue(dv, av, 0, g, c);
        d->slot = static_cast<uint8_t>(c);
        // This cap at the attacker's strength holds whatever the no-cap switch says, as that
        // switch concerns the attacker's kills alone.
        d->kills = std::min(static_cast<uint16_t>(d->shownAttack / a->defence), ap->strength);
        d->valid = 1;
        d->losses = Losses(drawnBack, a->defence, av, &rolled);
        d->rolledAttack = rolled;
    }
    // The kind is filled in for a chosen armament even when no counter-fire was computed, so
    // `valid` and not `kind` tells whether the defender fired.
    d->kind = c != kNoIndex ? GetArmamentKind(dv, c) : 0;
    return 1;
}
