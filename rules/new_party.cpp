/*
 * Overwrites a party slot with a new party: the record is zeroed first, then filled from the
 * weapon's data and the caller's position and status.
 */
#include "rules/new_party.h"

#include <cstring>

#include "model/map_records.h"
#include "rules/rule_constants.h"

void FillNewPartyRecord(PartyRecord& party, uint16_t weapon, const WeaponRecord& type, int x, int y,
                        uint16_t status) {
    const uint16_t loadoutIndex = type.initialLoadout < 4 ? type.initialLoadout : 0;
    const LoadoutRecord& loadout = type.loadouts[loadoutIndex];
    // This must precede the assignments below, which it would otherwise wipe.
    std::memset(&party, 0, sizeof party);
    std::memcpy(party.name, type.name, sizeof party.name);
    party.weapon = weapon;
    party.strength = kFullStrength;
    party.x = static_cast<uint16_t>(x);
    party.y = static_cast<uint16_t>(y);
    party.loadout = loadoutIndex;
    for (int i = 0; i < 4; ++i)
        party.ammo[i] = loadout.ammo[i];
    party.fuel = loadout.fuel;
    party.status = status;
    party.morale = kFullMorale;
    party.value = type.partyValue;
    // Zero is a valid party index, so the zeroed cargo and carrier fields need kNoIndex to mean
    // empty.
    for (int i = 0; i < kMaxCargo; ++i)
        party.cargo[i] = kNoIndex;
    party.carrier = kNoIndex;
    party.destX = kNoIndex;
    party.destY = kNoIndex;
}
