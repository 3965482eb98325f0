// Refreshing the party table after a move: the view nation's 200 rows built, sorted by party
// name (the slowest key: every comparison reads two names) and their texts made, as a refresh
// does before it hands them to the list. Goal: at most 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "model/game_arenas.h"
#include "panels/party_rows.h"

namespace {

bool MakeParties() {
    if (!AllocGameArenas()) return false;
    for (int w = 0; w < 8; ++w) {
        WeaponRecord& weapon = GetWeaponTable()[w];
        std::snprintf(weapon.name, sizeof(weapon.name), "weapon %d", w);
        weapon.classCode = static_cast<uint16_t>(w * 5);
        weapon.loadouts[0].fuel = 100;
    }
    for (int p = 0; p < kPartiesPerNation; ++p) {
        PartyRecord& party = GetPartyTable()[p];
        party = PartyRecord{};
        std::snprintf(party.name, sizeof(party.name), "party %03d", (p * 37) % 200);
        party.weapon = static_cast<uint16_t>(p % 8);
        party.strength = static_cast<uint16_t>(p % 11);
        party.x = static_cast<uint16_t>(p % 64);
        party.y = static_cast<uint16_t>(p / 64);
        party.fuel = static_cast<uint16_t>(p % 100);
    }
    return true;
}

void BM_PartyTableRefresh(benchmark::State& state) {
    if (!MakeParties()) {
        state.SkipWithError("no game blocks");
        return;
    }
    PartyRowRecord rows[kPartyRows];
    for (auto _ : state) {
        GetPartyTable()[17].x = static_cast<uint16_t>(GetPartyTable()[17].x ^ 1); // the move
        BuildPartyRows(1, rows);
        SortPartyRows(rows, 1, kSortName, 0);
        size_t bytes = 0;
        for (const PartyRowRecord& row : rows) bytes += FormatPartyRowText(row, 1).size();
        benchmark::DoNotOptimize(bytes);
    }
    FreeGameArenas();
}
BENCHMARK(BM_PartyTableRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
