#pragma once
// The economy steps of a nation's turn: income, market rate, morale and resupply,
// replenishment. Defined with the economy rules.

// Turn start: recomputes the market rate of the nation on move (from turn 4 on).
void UpdateMarketRate();
// Turn start: pays the nation on move its income (from turn 2 on) and records the turn statistics.
void AddNationIncome();
// Phase 2: morale and resupply of the nation on move's parties.
void RegenerateParties();
// Phase 3: replenishment of the nation on move's parties inside friendly sites.
void AutoReplenishParties();
