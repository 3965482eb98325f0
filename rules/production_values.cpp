// Production prices, a nation's party count, production-type names and the capital test.
#include <cstring>

#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/production.h"
#include "rules/rule_constants.h"
#include "rules/weapon_access.h"

// Works out prices and answers small questions from the nation, party, product type and site
// tables. A price is multiplied by 10 and then taken as a percentage of the market rate, with the
// fraction dropped: price 5 at rate 125 gives 6250 / 100 = 62.
int32_t ProductionCost(uint16_t price, uint16_t rate) {
    return static_cast<int32_t>(price) * 10 * rate / 100;
}

// An unknown nation or weapon costs 0, so a caller must test the weapon itself, as AddPurchase
// does, or it would pass as free.
int32_t NationProductionCost(int nation, uint16_t weapon) {
    const NationRecord* record = GetNationRecord(nation);
    const WeaponRecord* type = FindWeapon(weapon);
    return record && type ? ProductionCost(type->price, record->marketRate) : 0;
}

// Each nation owns one unbroken block of records. With 200 per nation, index 2 covers records 400
// to 599.
int CountNationParties(int nationIndex) {
    const PartyRecord* parties = GetPartyTable();
    if (!parties || nationIndex < 0 || nationIndex >= kNationCount)
        return 0;
    int count = 0;
    for (int u = nationIndex * kPartiesPerNation; u < (nationIndex + 1) * kPartiesPerNation; ++u)
        count += parties[u].weapon != kNoIndex;
    return count;
}

int GetProductTypeName(int type, char (&name)[kProductTypeNameBytes]) {
    const ProductTypeRecord* types = GetProductTypeTable();
    if (!types || type < 0 || type >= kProductTypeCount)
        return 0;
    const ProductTypeRecord& record = types[type];
    bool listsWeapon = false;
    for (const auto& list : record.lists)
        for (uint8_t weapon : list)
            listsWeapon = listsWeapon || weapon != kProductListEmpty;
    // A type whose lists are all empty counts as absent, and `name` is left unwritten.
    if (!listsWeapon)
        return 0;
    std::memcpy(name, record.name, sizeof record.name);
    name[kProductTypeNameBytes - 1] = '\0';
    return 1;
}

// Only type and present owner count here; the site's durability is not looked at.
int NationHasCapital(int nation) {
    const SiteRecord* sites = GetSiteTable();
    if (!sites)
        return 0;
    for (int s = 0; s < kSiteCount; ++s) {
        if (sites[s].type == kCapitalType && sites[s].owner == nation)
            return 1;
    }
    return 0;
}
