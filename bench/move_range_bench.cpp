// Range searches of the movement range on a 64 x 64 map. Goals: at most 20 us for a 20-point
// mover on an open map and on a maze-like one; at most 250 us for a mover whose points cover the
// whole maze.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "model/game_arenas.h"
#include "model/terrain_table.h"
#include "rules/move_range.h"

namespace {

constexpr uint16_t kPlains = 1;
constexpr uint16_t kForest = 11;
constexpr uint16_t kTankWeapon = 3;

// A 64 x 64 map of plains, or of forest with plains lanes that fork every few hexes (a maze of
// cheap corridors between dear blocks); two computer enemies stand in the way of nation 1.
bool MakeMap(bool maze) {
    if (!AllocGameArenas())
        return false;
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    MapHeader* header = GetMapHeader();
    header->mapSize = kMapGrid;
    header->fogOfWar = 0;
    ClearBenchMap([maze](int x, int y) { return maze && (y % 4 != 0) && (x % 6 != y % 5) ? kForest : kPlains; });
    NationRecord* nations = GetNationTable();
    nations[0].controller = kControllerPerson;
    nations[0].allianceMask = 0x1;
    nations[1].controller = kControllerComputer;
    nations[1].allianceMask = 0x2;
    WeaponRecord& tank = GetWeaponTable()[kTankWeapon];
    tank.moveType = 2;
    tank.targetClass = 2;
    for (int j = 0; j < 4; ++j)
        tank.armaments[j].kind = 0xFFFF;
    tank.armaments[0].kind = 1;
    tank.armaments[0].power[2] = 10;
    for (int i = 0; i < 2; ++i) {
        PartyRecord& enemy = GetPartyTable()[kPartiesPerNation + i];
        enemy.weapon = kTankWeapon;
        enemy.x = static_cast<uint16_t>(40 + 8 * i);
        enemy.y = static_cast<uint16_t>(30 - 10 * i);
        enemy.morale = 30;
        enemy.ammo[0] = 5;
    }
    return true;
}

void RunRange(benchmark::State& state, bool maze, int points) {
    if (!MakeMap(maze)) {
        state.SkipWithError("the game state could not be allocated");
        return;
    }
    ReachQuery query{};
    query.grid = GetReachGrid();
    query.queue = GetReachQueueBuffer();
    query.startX = 32;
    query.startY = 32;
    query.weapon = &GetWeaponTable()[kTankWeapon];
    query.movePoints = static_cast<int16_t>(points);
    query.nation = 1;
    for (auto _ : state) {
        CalcMoveRange(query);
        benchmark::DoNotOptimize(query.grid[0].cost);
    }
    FreeGameArenas();
}

void BM_MoveRangeOpen20(benchmark::State& state) {
    RunRange(state, false, 20);
}
void BM_MoveRangeMaze20(benchmark::State& state) {
    RunRange(state, true, 20);
}
void BM_MoveRangeWholeMap(benchmark::State& state) {
    RunRange(state, true, 400);
}

} // namespace

BENCHMARK(BM_MoveRangeOpen20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveRangeMaze20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveRangeWholeMap)->Unit(benchmark::kMicrosecond);
