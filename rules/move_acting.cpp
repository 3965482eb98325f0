/*
 * Looks up the acting party and reads or writes the party words of map cells, ignoring hexes that
 * have no cell.
 */
#include "rules/move_acting.h"

#include "rules/command_state.h"

PartyView ActingParty() {
    return ViewParty(GetCommandState().actingParty);
}

void SetCellParty(int x, int y, uint16_t party) {
    if (CellRecord* cell = GetCellPtr(x, y))
        cell->party = party;
}

void ClearCellPartyIf(int x, int y, uint16_t party) {
    CellRecord* cell = GetCellPtr(x, y);
    // Another party may stand here by now; its entry must survive.
    if (cell && cell->party == party)
        cell->party = kNoIndex;
}

uint16_t PartyAtHex(int x, int y) {
    const CellRecord* cell = GetCellPtr(x, y);
    return cell && ViewParty(cell->party) ? cell->party : kNoIndex;
}
