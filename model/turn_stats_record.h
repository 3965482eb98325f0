/*
 * Lays out one nation's figures for one turn as a packed 34-byte record, with its size and offsets
 * checked at compile time.
 */
#pragma once
// Per-nation, per-turn statistics, saved with games.
#include <cstddef>
#include <cstdint>

// One more than the highest turn limit of 100, so a turn number can index directly.
inline constexpr int kTurnStatsTurns = 101; // turn index 0 to 100

#pragma pack(push, 1)
struct TurnStatsRecord {
    uint16_t sitesOwned;
    uint16_t parties;
    uint16_t machinesDestroyed;
    uint16_t machinesLost;
    uint16_t partiesLost;
    // Starts at byte 10 only because of the packing; natural alignment would move it to 12.
    int32_t income;
    int32_t forceValue;
    int32_t lostValue;
    int32_t productionSpending;
    int32_t fundsSpent;
    uint16_t sitesLost;
    uint16_t partiesDestroyed;
};
#pragma pack(pop)
static_assert(sizeof(TurnStatsRecord) == 34);
static_assert(offsetof(TurnStatsRecord, income) == 10 && offsetof(TurnStatsRecord, forceValue) == 14);
static_assert(offsetof(TurnStatsRecord, lostValue) == 18 && offsetof(TurnStatsRecord, productionSpending) == 22);
static_assert(offsetof(TurnStatsRecord, fundsSpent) == 26 && offsetof(TurnStatsRecord, sitesLost) == 30);
static_assert(offsetof(TurnStatsRecord, partiesDestroyed) == 32);
