// Full sighting under the fog of war: four nations of 200 parties each spread over a 64 x 64
// map, each party sighting two to six hexes around it per target class. Goal: at most 200 us.
#include <benchmark/benchmark.h>

#include "model/game_arenas.h"
#include "model/terrain_table.h"
#include "rules/net_mode.h"
#include "rules/sighting.h"

// A game on this machine: the sighting asks who plays each nation.
int IsSingleGame() {
    return 1;
}
int GetOwnPlayerNo() {
    return 0;
}

namespace {

// Sight ranges per target class of four weapon kinds, as the data set's weapons have them.
constexpr uint16_t kSights[4][6] = {
    {2, 2, 3, 2, 0, 0}, {2, 3, 4, 3, 0, 0}, {3, 4, 5, 3, 0, 0}, {6, 5, 3, 6, 3, 0}};

bool MakeGame() {
    if (!AllocGameArenas())
        return false;
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    MapHeader* header = GetMapHeader();
    header->mapSize = kMapGrid;
    header->fogOfWar = 1;
    for (int s = 0; s < kSiteCount; ++s)
        GetSiteTable()[s].type = kNoIndex;
    for (int w = 0; w < 4; ++w) {
        for (int c = 0; c < 6; ++c)
            GetWeaponTable()[w + 1].sight[c] = kSights[w][c];
    }
    for (int n = 0; n < kNationCount; ++n) {
        NationRecord& nation = GetNationTable()[n];
        nation.controller = n == 0 ? kControllerPerson : kControllerComputer;
        nation.allianceMask = static_cast<uint16_t>(1u << n);
        nation.partySlotsInUse = kPartiesPerNation;
    }
    for (int u = 0; u < kPartyCount; ++u) {
        PartyRecord& party = GetPartyTable()[u];
        party.weapon = static_cast<uint16_t>(u % 4 + 1);
        party.x = static_cast<uint16_t>((u * 7) % kMapGrid);
        party.y = static_cast<uint16_t>((u * 13 + u / 64) % kMapGrid);
        party.strength = 10;
    }
    return true;
}

void BM_SightingFull800(benchmark::State& state) {
    if (!MakeGame()) {
        state.SkipWithError("the game state could not be allocated");
        return;
    }
    for (auto _ : state) {
        ComputeSighting();
        benchmark::DoNotOptimize(GetCellTable()[0].sightMask[0]);
    }
    FreeGameArenas();
}

} // namespace

BENCHMARK(BM_SightingFull800)->Unit(benchmark::kMicrosecond);
