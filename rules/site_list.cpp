/*
 * Removes a party from a site's sixteen-place list once table and index are checked.
 */
#include "rules/site_list.h"

#include "model/game_arenas.h"
#include "rules/index_places.h"

int RemoveFromSiteList(uint16_t site, uint16_t party) {
    SiteRecord* sites = GetSiteTable();
    if (!sites || site >= kSiteCount)
        return 0;
    return RemoveIndexPlace(sites[site].parties, 16, party, 1);
}
