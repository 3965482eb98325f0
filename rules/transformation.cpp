// Transformation: the party becomes the other form of its weapon, keeping machines and supplies.
#include "rules/action_steps.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/weapon_access.h"

void TransformParty() {
    const PartyView party = ViewParty(GetCommandState().actingParty);
    if (!party || !FindWeapon(party.weapon->transformsInto))
        return;
    party.record->weapon = party.weapon->transformsInto;
    party.record->status ^= kPartyTransformed;
}
