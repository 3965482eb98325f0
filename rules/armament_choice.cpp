/*
 * Decides which of a party's four slots can fire, pairing the weapon's armament at an index with
 * the party's ammunition word at the same index. The overloads taking indices turn both into views
 * and hand over to the view overloads, which make the null checks. ChooseCounterArmament and
 * ChooseArmamentAtHex differ in where the target's class and hex come from, then share ChooseSlot.
 * Nothing here writes to a record.
 */
#include "rules/armament_choice.h"

#include "rules/cell_info.h"
#include "rules/hex_geometry.h"

namespace {

constexpr int kSlots = 4;

uint16_t ChooseSlot(const PartyRecord& party, const WeaponRecord& weapon, uint16_t targetClass, int distance,
                    uint16_t rangeOverride) {
    if (party.morale == 0 || SumPartyAmmo(party) == 0)
        return kNoIndex;
    uint16_t best = kNoIndex;
    uint16_t bestPower = 0;
    for (int j = 0; j < kSlots; ++j) {
        const ArmamentRecord& arm = weapon.armaments[j];
        // An override replaces the range of each slot alike, so 3 lets an armament of range 1
        // qualify at distance 3. Without one, range 1 has no exemption from the distance here,
        // unlike in CanArmamentReach.
        const int reach = rangeOverride != kNoIndex ? rangeOverride : arm.range;
        if (arm.kind == kNoIndex || reach < distance || party.ammo[j] == 0)
            continue;
        const uint16_t power = PowerAgainst(arm, targetClass);
        // The strict comparison keeps the earlier slot: powers 4, 7, 7, 2 choose slot 1. Starting
        // from 0, it also passes over powerless armaments.
        if (power > bestPower) {
            best = static_cast<uint16_t>(j);
            bestPower = power;
        }
    }
    return best;
}

} // namespace

int SumPartyAmmo(const PartyRecord& party) {
    return party.ammo[0] + party.ammo[1] + party.ammo[2] + party.ammo[3];
}

int CanArmamentReach(const PartyView& p, const PartyView& q, int slot) {
    if (slot < 0 || slot >= kSlots || !p || !q)
        return 0;
    const ArmamentRecord& arm = p.weapon->armaments[slot];
    if (p.record->morale == 0 || PowerAgainst(arm, q.weapon->targetClass) == 0 || p.record->ammo[slot] == 0 ||
        arm.range == 0)
        return 0;
    // The conditional applies to the whole test, and range 1 passes before any distance is
    // computed.
    return arm.range == 1 || HexDistance(p.record->x, p.record->y, q.record->x, q.record->y) <= arm.range ? 1 : 0;
}

int CanArmamentReach(uint16_t party, uint16_t target, int slot) {
    return CanArmamentReach(ViewParty(party), ViewParty(target), slot);
}

uint16_t ChooseCounterArmament(const PartyView& p, const PartyView& q, uint16_t rangeOverride) {
    if (!p || !q)
        return kNoIndex;
    return ChooseSlot(*p.record, *p.weapon, q.weapon->targetClass,
                      HexDistance(p.record->x, p.record->y, q.record->x, q.record->y), rangeOverride);
}

uint16_t ChooseCounterArmament(uint16_t party, uint16_t opponent, uint16_t rangeOverride) {
    return ChooseCounterArmament(ViewParty(party), ViewParty(opponent), rangeOverride);
}

uint16_t ChooseArmamentAtHex(uint16_t party, const WeaponRecord& opponentWeapon, int x, int y,
                             uint16_t rangeOverride) {
    const PartyView p = ViewParty(party);
    if (!p)
        return kNoIndex;
    return ChooseSlot(*p.record, *p.weapon, opponentWeapon.targetClass, HexDistance(p.record->x, p.record->y, x, y),
                      rangeOverride);
}

int CanCounterFire(const PartyView& p, const PartyView& q, uint16_t slot) {
    // The slot is unsigned, so the kNoIndex of a failed ChooseCounterArmament can be passed
    // straight in and answers 0.
    if (slot >= kSlots || !p || !q)
        return 0;
    const ArmamentRecord& arm = p.weapon->armaments[slot];
    // Neither the distance nor this slot's own ammunition word is examined; a slot from
    // ChooseCounterArmament has already passed both tests.
    if (p.record->morale == 0 || SumPartyAmmo(*p.record) == 0 || PowerAgainst(arm, q.weapon->targetClass) == 0)
        return 0;
    switch (arm.kind) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 11:
        return 0;
    default:
        return 1;
    }
}

int CanCounterFire(uint16_t party, uint16_t opponent, uint16_t slot) {
    return CanCounterFire(ViewParty(party), ViewParty(opponent), slot);
}

uint16_t GetArmamentKind(const PartyView& p, int slot) {
    return slot >= 0 && slot < kSlots && p ? p.weapon->armaments[slot].kind : 0;
}

uint16_t GetArmamentKind(uint16_t party, int slot) {
    return GetArmamentKind(ViewParty(party), slot);
}
