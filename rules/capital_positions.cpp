/*
 * Copies the hex of each owned capital site into its owner's record; of two capitals of one nation
 * the later in the table wins, and a nation without one keeps its old HQ hex.
 */
#include "rules/capital_positions.h"

#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"

void SetCapitalPositions() {
    const SiteRecord* sites = GetSiteTable();
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = sites[s];
        if (site.type != kCapitalType || site.owner < 1 || site.owner > kNationCount) continue;
        NationRecord* nation = GetNationRecord(site.owner);
        nation->hqX = site.x;
        nation->hqY = site.y;
    }
}
