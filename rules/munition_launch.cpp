// A launcher's round leaving as a munition party of its own, which flies at its target in the
// munition phase of the nation's next turn.
#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/new_party.h"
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

    // A munition starts from loadout 0 rather than its weapon's initial one, has already acted,
    // and flies at its target hex (and party, 0xFFFF for a site).
    PartyRecord& m = GetPartyTable()[index];
    FillNewPartyRecord(m, launcher.weapon->armaments[slot].munition, *munition, x, y, kPartyActed);
    const LoadoutRecord& loadout = munition->loadouts[0];
    m.loadout = 0;
    for (int j = 0; j < 4; ++j)
        m.ammo[j] = loadout.ammo[j];
    m.fuel = loadout.fuel;
    m.morale = kMunitionMorale;
    m.destinationOrTarget = targetParty;
    m.destX = static_cast<uint16_t>(targetX);
    m.destY = static_cast<uint16_t>(targetY);
    m.munitionFlags = kLaunchedMunition;
    GetCellPtr(x, y)->party = index;
    return 1;
}
