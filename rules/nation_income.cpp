/*
 * Sums what a nation's cities yield, taking each amount from the site type table, which is locked
 * just for the scan. A city at durability 0 pays nothing.
 */
#include "rules/nation_income.h"

#include "model/game_arenas.h"
#include "model/site_types.h"
#include "rules/rule_constants.h"

int32_t GetNationIncome(int nation) {
    const SiteRecord* sites = GetSiteTable();
    if (!sites)
        return 0;
    const SiteTypeRecord* table = LockSiteTypeTable();
    int32_t income = 0;
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = sites[s];
        if (site.owner == nation && site.durability > 0 && site.type >= kCapitalType &&
            site.type <= kSmallCityType)
            income += table[site.type - kFirstSiteType].income;
    }
    ReleaseSiteTypeTable();
    return income;
}
