/*
 * Moves sites between nations by walking the map cells, not the site table. TransferNationSites
 * changes owners and sighting but leaves the per-type site counts alone, so AnnexNation, which
 * builds on it, moves those counts itself.
 */
#include "rules/site_transfer.h"

#include "model/game_arenas.h"
#include "rules/hex_repaint.h"
#include "rules/nation_predicates.h"
#include "rules/party_removal.h"
#include "rules/sighting.h"
#include "rules/turn_stats.h"

void TransferNationSites(int oldOwner, int newOwner) {
    SiteRecord* sites = GetSiteTable();
    if (!sites || newOwner < kNeutralNation || newOwner > kNationCount)
        return;
    const NationRecord* gainer = GetNationRecord(newOwner);
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord* cell = GetCellPtr(x, y);
            if (cell->site >= kSiteCount || cell->siteOwner != oldOwner)
                continue;
            SiteRecord& site = sites[cell->site];
            // The cell and the site record each hold the owner, and both must change together
            // because the search above reads only the cell's copy.
            cell->siteOwner = static_cast<uint16_t>(newOwner);
            site.owner = static_cast<uint16_t>(newOwner);
            DestroySiteParties(cell->site);
            RepaintHexSite(x, y);
            if (gainer) {
                uint16_t ranges[6];
                for (int c = 0; c < 6; ++c)
                    ranges[c] = site.sightRange[c];
                AddSighting(site.x, site.y, ranges, gainer->allianceMask);
            }
        }
    }
}

void AnnexNation(int nation, int conqueror) {
    NationRecord* fallen = GetNationRecord(nation);
    NationRecord* winner = GetNationRecord(conqueror);
    // Equal nations must be refused: a count of 4 would be doubled to 8 and then cleared to 0.
    if (!fallen || !winner || nation == conqueror)
        return;
    DeleteNationParties(nation);
    TransferNationSites(nation, conqueror);
    for (int t = 0; t < kSiteTypeCount; ++t) {
        // Counts 3 and 2 become 5 and 0, so no site is counted for both nations.
        winner->sitesOwned[t] = static_cast<uint16_t>(winner->sitesOwned[t] + fallen->sitesOwned[t]);
        fallen->sitesOwned[t] = 0;
    }
    fallen->fallTurn = GetMapHeader()->turn;
    fallen->defeatedBy = static_cast<uint16_t>(conqueror);
    RecordTurnStatsNoIncome(nation);
}
