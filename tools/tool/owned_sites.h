#pragma once
// The sites a nation owns, as the tool's reports count them.
#include "model/game_arenas.h"

inline int CountOwnedSites(int nation) {
    const SiteRecord* sites = GetSiteTable();
    int count = 0;
    for (int s = 0; s < kSiteCount; ++s)
        count += sites[s].type != kNoIndex && sites[s].owner == nation;
    return count;
}
