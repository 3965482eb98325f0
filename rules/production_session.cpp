// The bookkeeping of one production dialog: purchases within the funds, the site's capacity and
// the nation's 200 party records; cancel puts everything back, OK creates the parties.
#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/production.h"
#include "rules/turn_stats.h"
#include "rules/weapon_access.h"

namespace {

// Carries a ProductionSession from opening to OK or cancel. BeginProduction has to run first,
// because it stores the funds, market rate and party count that the later steps compare with or
// restore. AddPurchase and RemovePurchase change the nation's real funds at once, together with
// the stock rows, while party records are made only when FinishProduction hands the stock to
// CreatePurchasedParties.
int StockCapacity(uint16_t site) {
    const SiteRecord* sites = GetSiteTable();
    if (!sites || site >= kSiteCount)
        return 0;
    return sites[site].capacity < kStockPlaces ? sites[site].capacity : kStockPlaces;
}

} // namespace

// The session is reset and both lists are emptied before the owner is tested, so a site without a
// valid owner leaves no rows from an earlier dialog.
uint16_t BeginProduction(ProductionSession& session, uint16_t site) {
    session = ProductionSession{};
    const SiteRecord* sites = GetSiteTable();
    const NationRecord* owner = sites && site < kSiteCount ? GetNationRecord(sites[site].owner) : nullptr;
    session.candidates.fill(CandidateEntry{kNoIndex, kNoIndex});
    session.stock.fill(StockEntry{kNoIndex, 0});
    if (!owner)
        return kNoProductionKind;
    session.site = site;
    session.nation = sites[site].owner;
    session.openingFunds = owner->funds;
    session.openingRate = owner->marketRate;
    // Nations are numbered from 1, but CountNationParties takes an index from 0.
    session.partiesAtOpening = CountNationParties(session.nation - 1);
    session.producibleKinds = LoadSiteStock(site, session.stock);
    session.kind = ChooseProductionKind(session.producibleKinds);
    if (session.kind != kNoProductionKind)
        FillProductionCandidates(session.kind, session.candidates, site);
    return session.kind;
}

void SelectProductionKind(ProductionSession& session, uint16_t kind) {
    session.kind = kind;
    FillProductionCandidates(kind, session.candidates, session.site);
}

int CountStockRows(const StockList& stock) {
    int rows = 0;
    for (const StockEntry& entry : stock)
        rows += entry.index != kNoIndex;
    return rows;
}

// Purchases have no party records yet, so they are added to the count taken at opening. With a
// limit of 200, 198 parties and 2 purchases make 200, and a further purchase is refused.
int CanAddPurchase(const ProductionSession& session) {
    return CountStockRows(session.stock) < StockCapacity(session.site) &&
           session.partiesAtOpening + session.purchases < kMaxNationParties;
}

int AddPurchase(ProductionSession& session, uint16_t weapon) {
    NationRecord* owner = GetNationRecord(session.nation);
    const int32_t cost = NationProductionCost(session.nation, weapon);
    if (!owner || !FindWeapon(weapon) || !CanAddPurchase(session) || owner->funds < cost)
        return 0;
    for (StockEntry& entry : session.stock) {
        if (entry.index == kNoIndex) {
            // The mark 1 tells a purchase from a party that was already in the site;
            // RemovePurchase and CreatePurchasedParties both go by it.
            entry = StockEntry{weapon, 1};
            owner->funds -= cost;
            ++session.purchases;
            return 1;
        }
    }
    return 0;
}

int RemovePurchase(ProductionSession& session, int place) {
    NationRecord* owner = GetNationRecord(session.nation);
    if (!owner || place < 0 || place >= kStockPlaces || session.purchases == 0)
        return 0;
    StockList& stock = session.stock;
    if (stock[static_cast<size_t>(place)].isNew != 1 || stock[static_cast<size_t>(place)].index == kNoIndex)
        return 0;
    // The refund is worked out anew from price and market rate, so it equals the sum paid only
    // while the rate stays unchanged during the dialog.
    owner->funds += NationProductionCost(session.nation, stock[static_cast<size_t>(place)].index);
    // Later rows move up to close the gap. Removing place 2 puts row 3 into 2 and row 4 into 3,
    // and so on; the last row is then emptied.
    for (size_t j = static_cast<size_t>(place); j + 1 < stock.size(); ++j)
        stock[j] = stock[j + 1];
    stock.back() = StockEntry{kNoIndex, 0};
    --session.purchases;
    return 1;
}

// No party exists before OK, so putting back funds and rate is enough; the session's own rows stay
// as they are.
void CancelProduction(const ProductionSession& session) {
    if (NationRecord* owner = GetNationRecord(session.nation)) {
        owner->funds = session.openingFunds;
        owner->marketRate = session.openingRate;
    }
}

int FinishProduction(const ProductionSession& session) {
    const NationRecord* owner = GetNationRecord(session.nation);
    if (!owner)
        return 0;
    // The purchases have already lowered the funds, so the difference is their total: 500 at
    // opening and 380 now books 120.
    AddSpentFunds(session.nation, session.openingFunds - owner->funds);
    return CreatePurchasedParties(session.stock, session.nation, session.site);
}
