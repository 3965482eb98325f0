/*
 * Releases the acting party from the holder its status bits name, site first and then carrier. It
 * reads the source hex from the command state, so it must run before that state is reset.
 */
#include "rules/detach_party.h"

#include "model/game_arenas.h"
#include "rules/cargo.h"
#include "rules/command_state.h"
#include "rules/site_list.h"

void DetachActingParty() {
    const CommandState& command = GetCommandState();
    PartyRecord* parties = GetPartyTable();
    if (!parties || command.actingParty >= kPartyCount || parties[command.actingParty].weapon == kNoIndex)
        return;
    PartyRecord& party = parties[command.actingParty];
    if (party.status & (kPartyStowed | kPartyStowed2)) {
        if (const CellRecord* cell = GetCellPtr(command.sourceX, command.sourceY))
            RemoveFromSiteList(cell->site, command.actingParty);
        // The flags go even when the source hex has no cell.
        party.status &= static_cast<uint16_t>(~(kPartyStowed | kPartyStowed2));
    }
    if (party.status & kPartyCarried)
        TakeOffCarrier(command.actingParty);
}
