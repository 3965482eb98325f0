#include "rules/party_removal.h"

#include "model/game_arenas.h"
#include "rules/party_release.h"
#include "rules/site_list.h"
#include "rules/turn_stats.h"

void RemovePartyFromMap(int x, int y, uint16_t party) {
    CellRecord* cell = GetCellPtr(x, y);
    if (!cell)
        return;
    RemoveFromSiteList(cell->site, party);
    if (cell->party == party)
        cell->party = kNoIndex;
}

void DestroySiteParties(uint16_t site) {
    SiteRecord* sites = GetSiteTable();
    const PartyRecord* parties = GetPartyTable();
    if (!sites || site >= kSiteCount || sites[site].capacity == 0)
        return;
    // Every place is looked at: no site type holds more than six parties, but a file may.
    for (int i = 0; i < 16; ++i) {
        const uint16_t q = sites[site].parties[i];
        // The place is emptied first, so that the deletion finds no list to compact under us.
        sites[site].parties[i] = kNoIndex;
        if (q >= kPartyCount || parties[q].weapon == kNoIndex)
            continue;
        const int nation = GetPartyNation(q);
        AddLostStrength(nation, parties[q].strength, parties[q].weapon);
        DeleteParty(q, 0);
        AddLostParties(nation, 1);
    }
}

void DeleteNationParties(int nation) {
    const PartyRecord* parties = GetPartyTable();
    if (!parties || nation < 1 || nation > kNationCount)
        return;
    for (int u = (nation - 1) * kPartiesPerNation; u < nation * kPartiesPerNation; ++u) {
        const PartyRecord& party = parties[u];
        if (party.weapon == kNoIndex)
            continue;
        RemovePartyFromMap(party.x, party.y, static_cast<uint16_t>(u));
        AddLostStrength(nation, party.strength, party.weapon);
        DeleteParty(static_cast<uint16_t>(u), 0);
        AddLostParties(nation, 1);
    }
}
