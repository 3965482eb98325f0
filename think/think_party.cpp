// The per-party tests the think letters ask first: condition, position and movement points.
#include "rules/move_state.h"
#include "think/think_state.h"

namespace {

constexpr int kLoadouts = 4;
constexpr uint16_t kWeakStrength = 5;

// The party's current loadout; an index outside 0..3 counts as an empty loadout.
LoadoutRecord CurrentLoadout(const PartyRecord& party, const WeaponRecord& weapon) {
    return party.loadout < kLoadouts ? weapon.loadouts[party.loadout] : LoadoutRecord{};
}

} // namespace

int ThinkAmmoSum(const PartyRecord& party) {
    return party.ammo[0] + party.ammo[1] + party.ammo[2] + party.ammo[3];
}

int GetPartyCondition() {
    const PartyRecord& party = ThinkParty();
    const WeaponRecord& weapon = ThinkWeapon();
    if (party.strength <= kWeakStrength)
        return 2;
    const LoadoutRecord loadout = CurrentLoadout(party, weapon);
    const int share = weapon.targetClass <= 1 ? 60 : 50; // aircraft turn back earlier
    const int fuelLimit = loadout.fuel * share / 100;
    const bool carriesAmmo = loadout.ammo[0] || loadout.ammo[1] || loadout.ammo[2] || loadout.ammo[3];
    if (party.fuel < fuelLimit || (carriesAmmo && ThinkAmmoSum(party) == 0))
        return 1;
    return 0;
}

int IsPartyOnMap(const PartyRecord& party) {
    return (party.status & kPartyNotOnMap) ? 0 : 1;
}

int CanLeavePosition(const PartyRecord& party) {
    return !(party.status & kPartyCarried) || CanUnloadPartyRecord(party) ? 1 : 0;
}

int GetThinkMovePoints(const PartyRecord& party, const WeaponRecord& weapon) {
    const LoadoutRecord loadout = CurrentLoadout(party, weapon);
    return party.fuel < loadout.move ? party.fuel : loadout.move;
}
