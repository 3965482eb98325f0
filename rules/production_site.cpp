// What a site offers the production dialog: whether it opens, the stock, the kinds and the
// candidates. No site of this system produces anything, so the dialog always refuses.
#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/production.h"

namespace {

// Answers the production dialog's questions about a site, treating an index outside the table or a
// record without a type as unusable. LoadSiteStock lists the parties present and returns the mask
// of producible kinds, which is 0 here; BeginProduction passes it to ChooseProductionKind, gets
// kNoProductionKind and skips the candidates.
const SiteRecord* UsedSite(uint16_t s) {
    const SiteRecord* sites = GetSiteTable();
    return sites && s < kSiteCount && sites[s].type != kNoIndex ? &sites[s] : nullptr;
}

} // namespace

int CanSelProduction(uint16_t site) {
    const SiteRecord* record = UsedSite(site);
    const MapHeader* header = GetMapHeader();
    return record && header && IsHumanNation(record->owner) && record->owner == header->nationOnMove &&
           record->capacity > 0;
}

int LoadSiteStock(uint16_t site, StockList& stock) {
    stock.fill(StockEntry{kNoIndex, 0});
    const SiteRecord* record = UsedSite(site);
    if (!record)
        return 0;
    // Places are copied one to one, so an empty place stays kNoIndex and counts as a free row. The
    // 0 marks these parties as not bought.
    for (int j = 0; j < kStockPlaces && j < record->capacity; ++j)
        stock[static_cast<size_t>(j)] = StockEntry{record->parties[j], 0};
    return 0;
}

int FillProductionCandidates(uint16_t, CandidateList& candidates, uint16_t) {
    candidates.fill(CandidateEntry{kNoIndex, kNoIndex});
    return 0;
}

uint16_t ChooseProductionKind(int producibleKinds) {
    uint16_t kind = kNoProductionKind;
    if (producibleKinds & kProducibleAir)
        kind = kProduceAir;
    else if (producibleKinds & kProducibleArmy)
        kind = kProduceArmy;
    // This test stands apart from the chain above, so navy overrides both others: air with army
    // gives air, air with navy gives navy.
    if (producibleKinds & kProducibleNavy)
        kind = kProduceNavy;
    return kind;
}

int GetAllocationStock(int, uint16_t* rows, size_t capacity) {
    for (size_t i = 0; rows && i < capacity; ++i)
        rows[i] = kNoIndex;
    return 0;
}
