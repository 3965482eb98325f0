/*
 * Keeps a table of counters per nation and turn and answers totals from it. Writers reach their
 * record through CurrentRecord, which takes the turn from the map header and leaves the range
 * check to GetTurnStatsRecord, so a bad nation or turn makes them do nothing. The Set functions
 * overwrite and may run again within a turn, while the Add functions accumulate, so an event must
 * be reported only once. The Sum functions walk one nation's records from turn 0 upward and change
 * nothing.
 */
#include "rules/turn_stats.h"

#include <cstring>

#include "model/game_arenas.h"
#include "rules/nation_income.h"
#include "rules/weapon_access.h"

namespace {

// 16-bit fields wrap at 65,536; 32-bit fields are signed and wrap the same way.
uint16_t Add16(uint16_t a, uint16_t b) {
    return static_cast<uint16_t>(a + b);
}
int32_t Add32(int32_t a, int32_t b) {
    // Added as unsigned because signed overflow is undefined in C++; 2,147,483,647 + 1 comes out
    // as -2,147,483,648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

TurnStatsRecord* CurrentRecord(int nation) {
    const MapHeader* header = GetMapHeader();
    return header ? GetTurnStatsRecord(nation, header->turn) : nullptr;
}

// Last turn the sums may read. Without a map header it is -1, so the loop in SumOverTurns never
// runs and the sum is 0. A turn past the table is clamped to the last record: the writers then
// store nothing, but the sums still cover all stored turns.
int CurrentTurnBound() {
    const MapHeader* header = GetMapHeader();
    if (!header)
        return -1;
    return header->turn < kTurnStatsTurns ? header->turn : kTurnStatsTurns - 1;
}

// The field read by `field` summed over turns 0 to the current turn of nation (low 8 bits).
template <typename T, typename Field, typename Add> T SumOverTurns(int nation, Field field, Add add) {
    T sum = 0;
    for (int t = 0; t <= CurrentTurnBound(); ++t) {
        if (const TurnStatsRecord* record = GetTurnStatsRecord(nation & 0xFF, t))
            sum = add(sum, field(*record));
    }
    return sum;
}

} // namespace

TurnStatsRecord* GetTurnStatsRecord(int nation, int turn) {
    TurnStatsRecord* table = GetTurnStatsTable();
    if (!table || nation < 1 || nation > kNationCount || turn < 0 || turn >= kTurnStatsTurns)
        return nullptr;
    // Records lie nation by nation, 101 turns each: nation 2, turn 5 is entry (2 - 1) * 101 + 5 =
    // 106.
    return &table[(nation - 1) * kTurnStatsTurns + turn];
}

int ClearTurnStats() {
    TurnStatsRecord* table = GetTurnStatsTable();
    if (table)
        std::memset(table, 0, sizeof(TurnStatsRecord) * kNationCount * kTurnStatsTurns);
    return 1;
}

int SetTurnIncome(int nation, int32_t income) {
    TurnStatsRecord* record = CurrentRecord(nation);
    if (!record)
        return 0;
    record->income = income;
    return 1;
}

int SetTurnSiteCount(int nation) {
    TurnStatsRecord* record = CurrentRecord(nation);
    if (!record)
        return 0;
    // CurrentRecord has already refused nations outside 1 to 4, so this index stays inside the
    // table.
    const NationRecord& owner = GetNationTable()[nation - 1];
    uint16_t sites = 0;
    for (int t = 0; t < kSiteTypeCount; ++t)
        sites = Add16(sites, owner.sitesOwned[t]);
    record->sitesOwned = sites;
    return 1;
}

int SetTurnPartyTotals(int nation) {
    TurnStatsRecord* record = CurrentRecord(nation);
    if (!record)
        return 0;
    const PartyRecord* parties = GetPartyTable() + (nation - 1) * kPartiesPerNation;
    uint16_t count = 0;
    uint32_t value = 0;
    for (int i = 0; i < kPartiesPerNation; ++i) {
        const WeaponRecord* weapon = FindWeapon(parties[i].weapon);
        // A slot without a known weapon or with strength 0 adds to neither total. A party of
        // strength 10 at price 300 adds 1 to the count and 3,000 to the value.
        if (!weapon || parties[i].strength == 0)
            continue;
        count = Add16(count, 1);
        value += static_cast<uint32_t>(weapon->price) * parties[i].strength;
    }
    record->parties = count;
    record->forceValue = static_cast<int32_t>(value);
    return 1;
}

void RecordTurnStats(int nation) {
    // Only the low byte names the nation, so 0x102 is recorded as nation 2.
    nation &= 0xFF;
    SetTurnIncome(nation, GetNationIncome(nation));
    SetTurnSiteCount(nation);
    SetTurnPartyTotals(nation);
}

void RecordTurnStatsNoIncome(int nation) {
    SetTurnSiteCount(nation);
    SetTurnPartyTotals(nation);
    // Replaces any income already stored for this turn.
    SetTurnIncome(nation, 0);
}

void AddCombatKills(int nation, uint16_t machines) {
    if (TurnStatsRecord* record = CurrentRecord(nation))
        record->machinesDestroyed = Add16(record->machinesDestroyed, machines);
}

void AddLostStrength(int nation, uint16_t machines, uint16_t weapon) {
    TurnStatsRecord* record = CurrentRecord(nation);
    if (!record)
        return;
    record->machinesLost = Add16(record->machinesLost, machines);
    const WeaponRecord* type = FindWeapon(weapon);
    // An unknown weapon counts as price 0: its machines are still added to the losses, but the
    // value stays as it was. Otherwise 20 machines at price 150 add 3,000.
    const uint32_t lost = static_cast<uint32_t>(machines) * (type ? type->price : 0u);
    record->lostValue = Add32(record->lostValue, static_cast<int32_t>(lost));
}

void AddLostParties(int nation, uint16_t count) {
    if (TurnStatsRecord* record = CurrentRecord(nation))
        record->partiesLost = Add16(record->partiesLost, count);
}

void AddKilledParties(int nation, uint16_t count) {
    if (TurnStatsRecord* record = CurrentRecord(nation))
        record->partiesDestroyed = Add16(record->partiesDestroyed, count);
}

void AddSpentFunds(int nation, int32_t amount) {
    if (TurnStatsRecord* record = CurrentRecord(nation))
        record->fundsSpent = Add32(record->fundsSpent, amount);
}

void AddSitesLost(int nation, uint16_t count) {
    if (TurnStatsRecord* record = CurrentRecord(nation))
        record->sitesLost = Add16(record->sitesLost, count);
}

int32_t SumSpentFunds(int nation) {
    return SumOverTurns<int32_t>(
        nation, [](const TurnStatsRecord& r) { return r.fundsSpent; }, Add32);
}

uint16_t SumLostParties(int nation) {
    return SumOverTurns<uint16_t>(
        nation, [](const TurnStatsRecord& r) { return r.partiesLost; }, Add16);
}

uint16_t SumKilledParties(int nation) {
    return SumOverTurns<uint16_t>(
        nation, [](const TurnStatsRecord& r) { return r.partiesDestroyed; }, Add16);
}
