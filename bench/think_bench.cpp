// The computer player on a busy 64 x 64 plain: four nations of 100 tanks each, HQs in the corners.
// One ThinkStep looks at one party and runs the current command on it (the game is restored
// before every step, outside the timing). Goal: at most 0.5 ms per party looked at. The route
// toward a far goal (three range searches, a path trace and a move order) is measured alone too.
// Displays and relays do nothing: see order_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/game_snapshot.h"
#include "bench/bench_game.h"
#include "model/game_arenas.h"
#include "model/terrain_table.h"
#include "rules/flow_flags.h"
#include "rules/sighting.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr uint16_t kTankWeapon = 3;
constexpr uint16_t kProbe = 67;
constexpr int kPartiesEach = 100;

// The benchmark tank also occupies and closes in against ground targets.
void DefineTank(WeaponRecord& tank) {
    DefineBenchTank(tank, 3);
    tank.categoryGroup = 1;
    tank.ability = 1;
}

// The corner HQs and every party; nation 1 (top left) thinks in its action phase.
bool MakeBusyGame() {
    if (!AllocGameArenas())
        return false;
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    MapHeader& header = *GetMapHeader();
    header.mapSize = kMapGrid;
    header.turn = 3;
    header.turnLimit = 100;
    header.nationOnMove = 1;
    header.phase = 5;
    header.gameStarted = 1;
    ClearBenchMap([](int, int) -> uint16_t { return 1; });
    for (int s = 0; s < kSiteCount; ++s) {
        for (uint16_t& p : GetSiteTable()[s].parties)
            p = kNoIndex;
    }
    const int corners[4][2] = {{4, 4}, {59, 4}, {4, 59}, {59, 59}};
    for (int n = 0; n < kNationCount; ++n) {
        NationRecord& nation = GetNationTable()[n];
        nation.controller = kControllerComputer;
        nation.allianceMask = static_cast<uint16_t>(1u << n);
        nation.partySlotsInUse = kPartiesPerNation;
        nation.hqX = static_cast<uint16_t>(corners[n][0]);
        nation.hqY = static_cast<uint16_t>(corners[n][1]);
    }
    DefineTank(GetWeaponTable()[kTankWeapon]);
    DefineTank(GetWeaponTable()[kProbe]);
    for (int u = 0; u < kPartyCount; ++u) {
        PartyRecord& p = GetPartyTable()[u];
        std::memset(&p, 0, sizeof p);
        p.weapon = kNoIndex;
        p.carrier = kNoIndex;
        for (uint16_t& c : p.cargo)
            c = kNoIndex;
        const int n = u / kPartiesPerNation;
        const int i = u % kPartiesPerNation;
        if (i >= kPartiesEach)
            continue;
        // A 10 x 10 block around the nation's corner, every other hex.
        const int x = corners[n][0] + (corners[n][0] < 32 ? 1 : -1) * (i % 10) * 2;
        const int y = corners[n][1] + (corners[n][1] < 32 ? 1 : -1) * (i / 10) * 2;
        PlaceBenchTank(static_cast<uint16_t>(u), kTankWeapon, x, y);
    }
    ComputeSighting();
    return true;
}

// One think step of a list whose only command is the letter given as the argument.
void BM_ThinkStep(benchmark::State& state) {
    if (!MakeBusyGame()) {
        state.SkipWithError("no game blocks");
        return;
    }
    ThinkData& data = *GetThinkData();
    std::memset(&data, 0, sizeof data);
    data.commands[0] = ThinkCommandRecord{static_cast<uint8_t>(state.range(0)), 1, {1, 1, 3}, 0};
    GameSnapshot game;
    game.Take();
    SetComputerActing(1);
    if (!PrepareThinkRun(GetReachGrid(), GetWorkBuffer() + 2048)) {
        state.SkipWithError("no think run");
        return;
    }
    int looked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        ThinkState& think = GetThinkState();
        think.cursor = static_cast<uint16_t>(looked % kPartiesEach); // a party in the block
        think.command = data.commands[0];
        SetComputerActing(1);
        ++looked;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThinkStep());
    }
    FreeGameArenas();
}
BENCHMARK(BM_ThinkStep)->Arg('F')->Arg('G')->Arg('N')->Arg('R')->Unit(benchmark::kMicrosecond);

// RouteToward from a party of the top-left block to the far corner's HQ.
void BM_RouteToward(benchmark::State& state) {
    if (!MakeBusyGame()) {
        state.SkipWithError("no game blocks");
        return;
    }
    GameSnapshot game;
    game.Take();
    SetComputerActing(1);
    if (!SetUpThinkState(GetReachGrid(), GetWorkBuffer() + 2048)) {
        state.SkipWithError("no think state");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        GetThinkState().cursor = 99; // the block's far corner
        SetComputerActing(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RouteToward(59, 59));
    }
    FreeGameArenas();
}
BENCHMARK(BM_RouteToward)->Unit(benchmark::kMicrosecond);

} // namespace
