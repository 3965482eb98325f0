// The turn start's economy: the market rate follows last turn's production spending against the
// income, then the income is paid.
#include <algorithm>

#include "model/game_arenas.h"
#include "rules/economy_limits.h"
#include "rules/economy_steps.h"
#include "rules/nation_income.h"
#include "rules/nation_predicates.h"
#include "rules/turn_stats.h"

namespace {

// The market rate is left alone in the first three turns.
constexpr int kFirstRatedTurn = 4;

} // namespace

void UpdateMarketRate() {
    const MapHeader& header = *GetMapHeader();
    NationRecord* nation = GetNationRecord(header.nationOnMove);
    if (!nation || header.turn < kFirstRatedTurn)
        return;
    const TurnStatsRecord* last = GetTurnStatsRecord(header.nationOnMove, header.turn - 1);
    // Full width throughout: a large spending figure from a file must not wrap.
    int64_t excess = (last ? int64_t{last->productionSpending} : 0) * 17 / 10;
    const int64_t income = GetNationIncome(header.nationOnMove);
    if (income != 0)
        excess /= income;
    const int64_t rate = (excess * 100 + int64_t{nation->marketRate} * 3) / 4;
    nation->marketRate = static_cast<uint16_t>(std::clamp<int64_t>(rate, kMinMarketRate, kMaxMarketRate));
}

void AddNationIncome() {
    const MapHeader& header = *GetMapHeader();
    NationRecord* nation = GetNationRecord(header.nationOnMove);
    if (!nation)
        return;
    if (header.turn > 1) {
        const int64_t funds = int64_t{nation->funds} + GetNationIncome(header.nationOnMove);
        nation->funds = static_cast<int32_t>(std::min<int64_t>(funds, kMaxFunds));
    }
    RecordTurnStats(header.nationOnMove);
}
