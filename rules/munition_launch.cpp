// A launcher's round leaving as a munition party of its own, which flies at its target in the
// munition phase of the nation's next turn.
#include <cstring>

#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/rule_constants.h"
#include "rules/weapon_access.h"

namespace {
constexpr uint16_t kMunitionMorale = 30;
constexpr uint16_t kLaunchedMunition = 0x0001;
} // namespace

int LaunchMunition(uint16_t party, int targetX, int targetY, uint16_t targetParty, uint16_t slot) {
    const PartyView launcher = ViewParty(party);
    if (!launcher || slot > 3)
        return 0;
    const WeaponRecord* munition =
        launcher.weapon->armaments[slot].munition != 0 ? FindWeapon(launcher.weapon->armaments[slot].munition) : nullptr;
    int x = 0;
    int y = 0;
    const uint16_t index = FindFreePartySlot(GetPartyNation(party));
    // On a machine replaying the order the room may be gone: the fire then stays pending.
    if (!munition || index == kNoIndex || !FindLaunchHex(launcher.record->x, launcher.record->y, targetX, targetY, &x, &y))
        return 0;
    if (launcher.record->ammo[slot] > 0)
        --launcher.record->ammo[slot];

    PartyRecord& m = GetPartyTable()[index];
    const LoadoutRecord& loadout = munition->loadouts[0];
    std::memcpy(m.name, munition->name, sizeof m.name);
    m.weapon = launcher.weapon->armaments[slot].munition;
    m.strength = kFullStrength;
    m.x = static_cast<uint16_t>(x);
    m.y = static_cast<uint16_t>(y);
    m.loadout = 0;
    for (int j = 0; j < 4; ++j)
        m.ammo[j] = loadout.ammo[j];
    m.fuel = loadout.fuel;
    m.status = kPartyActed;
    m.experience = 0;
    m.morale = kMunitionMorale;
    m.cargoCount = 0;
    m.value = munition->partyValue;
    for (int i = 0; i < kMaxCargo; ++i)
        m.cargo[i] = kNoIndex;
    m.carrier = kNoIndex;
    m.targetOrSite = 0;
    m.mustSurvive = 0;
    m.destinationOrTarget = targetParty;
    m.destX = static_cast<uint16_t>(targetX);
    m.destY = static_cast<uint16_t>(targetY);
    m.munitionFlags = kLaunchedMunition;
    GetCellPtr(x, y)->party = index;
    return 1;
}
