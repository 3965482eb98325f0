// Armament change: the person picks another loadout and the party is refilled to it.
#include "rules/action_steps.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/orders.h"
#include "rules/rule_dialogs.h"

int ChangeLoadout() {
    const uint16_t acting = GetCommandState().actingParty;
    const PartyView party = ViewParty(acting);
    if (!party)
        return 0;
    // A replayed change takes the pack the person chose on the machine that acted.
    const uint16_t choice = IsReplayingOrder() ? GetCurrentOrder().answer : SelectArmamentPack(acting);
    if (choice > 3)
        return 0;
    const LoadoutRecord& loadout = party.weapon->loadouts[choice];
    for (int j = 0; j < 4; ++j)
        party.record->ammo[j] = loadout.ammo[j];
    party.record->fuel = loadout.fuel;
    party.record->loadout = choice;
    return 1;
}
