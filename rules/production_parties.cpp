// Bought parties entering the game: one placement for purchases made here and for purchases
// relayed from another machine, so every machine builds the same party in the same record.
#include "model/game_arenas.h"
#include "rules/action_predicates.h"
#include "rules/cargo.h"
#include "rules/net_mode.h"
#include "rules/new_party.h"
#include "rules/party_release.h"
#include "rules/production.h"
#include "rules/production_relay.h"
#include "rules/rule_constants.h"
#include "rules/turn_stats.h"
#include "rules/weapon_access.h"

namespace {

// Turns each bought weapon into a party standing in the site and passes the purchase on in a
// network game. CreatePurchasedParties walks the stock list and hands its new entries to
// PlacePurchasedParty, which tests the site, takes a record, fills it, puts it into the site and
// books the cost. A purchase that could not be placed here is neither counted nor relayed.
bool SiteHasFreePlace(const SiteRecord& site) {
    for (int i = 0; i < 16 && i < site.capacity; ++i) {
        if (site.parties[i] == kNoIndex)
            return true;
    }
    return false;
}

// The sum is made in unsigned arithmetic because signed overflow is undefined in C++. Without a
// map header or a record for this turn nothing is booked.
void AddProductionSpending(int nation, int32_t cost) {
    const MapHeader* header = GetMapHeader();
    if (TurnStatsRecord* record = header ? GetTurnStatsRecord(nation, header->turn) : nullptr)
        record->productionSpending = static_cast<int32_t>(static_cast<uint32_t>(record->productionSpending) +
                                                          static_cast<uint32_t>(cost));
}

} // namespace

uint16_t PlacePurchasedParty(int nation, uint16_t site, uint16_t weapon, uint16_t status) {
    const SiteRecord* sites = GetSiteTable();
    const WeaponRecord* type = FindWeapon(weapon);
    if (!sites || !type || nation < 1 || nation > kNationCount || site >= kSiteCount)
        return kNoIndex;
    const SiteRecord& where = sites[site];
    const CellRecord* cell = GetCellPtr(where.x, where.y);
    // The map cell must name this same site, so a site record and a map that disagree are refused
    // before a party record is taken.
    if (where.type == kNoIndex || where.owner != nation || !cell || cell->site != site || !SiteHasFreePlace(where))
        return kNoIndex;
    const uint16_t party = FindFreePartySlot(nation);
    if (party == kNoIndex)
        return kNoIndex;
    FillNewPartyRecord(GetPartyTable()[party], weapon, *type, where.x, where.y, status);
    // The record is already filled at this point, so a refusal has to release it, or it would stay
    // behind as a party without a place.
    if (!TakeSitePlace(party, where.x, where.y)) {
        FreePartyRecord(party);
        return kNoIndex;
    }
    // This only feeds the turn statistics. The nation's funds are not touched here; AddPurchase
    // has already charged them.
    AddProductionSpending(nation, NationProductionCost(nation, weapon));
    return party;
}

int CreatePurchasedParties(const StockList& stock, int nation, uint16_t site) {
    int created = 0;
    for (const StockEntry& entry : stock) {
        if (entry.isNew != 1 ||
            PlacePurchasedParty(nation, site, entry.index, kBoughtPartyStatus) == kNoIndex)
            continue;
        ++created;
        if (IsSingleGame())
            continue;
        // Single games have left the loop body above, so this branch means the host.
        if (IsSingleOrHost())
            RelayProduction(nation, site, entry.index);
        else
            RelayProductionRequest(nation, site, entry.index);
    }
    return created;
}
