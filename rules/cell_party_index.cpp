/*
 * Walks the party records in index order and writes each one on the map into its cell, so if two
 * share a hex the higher index remains.
 */
#include "rules/cell_party_index.h"

#include "model/game_arenas.h"

void RebuildCellPartyIndex() {
    const PartyRecord* parties = GetPartyTable();
    if (!parties)
        return;
    for (int u = 0; u < kPartyCount; ++u) {
        const PartyRecord& party = parties[u];
        if (party.weapon == kNoIndex || (party.status & kPartyNotOnMap))
            continue;
        if (CellRecord* cell = GetCellPtr(party.x, party.y))
            cell->party = static_cast<uint16_t>(u);
    }
}
