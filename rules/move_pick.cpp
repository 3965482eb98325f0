// The map click of state 0: picking the party that is to move.
#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/move_acting.h"
#include "rules/move_state.h"
#include "rules/party_sound.h"

// Turns a map click into a picked party while nothing is selected. Every check comes before the
// first write, so a refused click returns 0 and leaves the command state, the cell and the party
// unchanged.
int SelectMoveParty(uint16_t party, int x, int y) {
    CommandState& state = GetCommandState();
    const MapHeader* header = GetMapHeader();
    const PartyView view = ViewParty(party);
    CellRecord* cell = GetCellPtr(x, y);
    if (state.selection != kSelectNothing || !view || !header || !cell)
        return 0;
    if (GetPartyNation(party) != header->nationOnMove)
        return 0;
    PartyRecord& record = *view.record;
    if (record.status & (kPartyActed | kPartyHeld | kPartyDisabled))
        return 0;
    if ((record.munitionFlags & 1) && !IsComputerActing())
        return 0;
    GetMoveProgress().stepsWalked = 0;
    GetMoveProgress().endCost = 0;
    state.selection = kSelectParty;
    state.actingParty = party;
    state.actingNation = GetPartyNation(party);
    state.sourceX = state.targetX = static_cast<uint16_t>(x);
    state.sourceY = state.targetY = static_cast<uint16_t>(y);
    // Saved before the next line overwrites the cell's party word: ConfirmsMove later reads the
    // saved word to tell whether another party already stood here.
    SetSavedStartCell(*cell);
    cell->party = party;
    record.status |= kPartyPicked;
    PlayPartySound(1, record.weapon);
    return 1;
}
