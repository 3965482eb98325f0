#pragma once
// Per-nation, per-turn statistics: what each nation owned, earned, spent, destroyed and lost.
// Every writer works on the record of the given nation for the current turn; nothing is written
// for a nation outside 1 to 4 or a turn outside 0 to 100.
#include <cstdint>

#include "model/turn_stats_record.h"

// The record of nation 1 to 4 for turn 0 to 100; nullptr for anything else.
TurnStatsRecord* GetTurnStatsRecord(int nation, int turn);
// Sets the whole table to zero. Answers 1.
int ClearTurnStats();

// Setters: 1 after writing, 0 when nothing was written.
int SetTurnIncome(int nation, int32_t income);
// Sites owned := the sum of the nation's 16 site-type counts.
int SetTurnSiteCount(int nation);
// Parties and force value over the nation's 200 records that hold a weapon and have strength.
int SetTurnPartyTotals(int nation);

// Income now, sites owned, party totals, in this order.
void RecordTurnStats(int nation);
// Sites owned, party totals, then income 0 (a nation that falls).
void RecordTurnStatsNoIncome(int nation);

void AddCombatKills(int nation, uint16_t machines);
// Machines lost, and lost value by the weapon's price.
void AddLostStrength(int nation, uint16_t machines, uint16_t weapon);
void AddLostParties(int nation, uint16_t count);
void AddKilledParties(int nation, uint16_t count);
void AddSpentFunds(int nation, int32_t amount);
void AddSitesLost(int nation, uint16_t count);

// Sums over turns 0 to the current turn inclusive; the nation is taken as its low 8 bits.
int32_t SumSpentFunds(int nation);
uint16_t SumLostParties(int nation);
uint16_t SumKilledParties(int nation);
