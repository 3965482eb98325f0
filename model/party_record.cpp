/*
 * Derives a party's nation from its index and brings the map cells' party words back in line with
 * the party records. The records are the authority: a cell that disagrees is changed, a record
 * never is.
 */
#include "model/party_record.h"

#include "model/game_arenas.h"

uint16_t GetPartyNation(uint16_t party) {
    // This also catches 0xFFFF; party 399 gives 399 / 200 + 1 = 2.
    if (party >= kPartyCount) return kNoIndex;
    return static_cast<uint16_t>(party / kPartiesPerNation + 1);
}

int IsNoIndex(uint16_t value) { return value == kNoIndex ? 1 : 0; }

void RepairCellPartyWords() {
    CellRecord* cells = GetCellTable();
    const PartyRecord* parties = GetPartyTable();
    if (!cells || !parties) return;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord& cell = cells[y * kMapGrid + x];
            uint16_t u = cell.party;
            if (u == kNoIndex) continue;
            // A word that names no party slot at all is treated like a free slot.
            if (u >= kPartyCount || parties[u].weapon == kNoIndex) {
                cell.party = kNoIndex;
                continue;
            }
            const PartyRecord& party = parties[u];
            if (party.x == x && party.y == y) continue;
            // The stale word goes first, then the party is written at its recorded hex, replacing
            // whatever word stood there.
            cell.party = kNoIndex;
            if (party.status & (kPartyCarried | kPartyStowed)) continue;
            if (party.x < kMapGrid && party.y < kMapGrid) cells[party.y * kMapGrid + party.x].party = u;
        }
    }
}
