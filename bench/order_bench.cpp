// One computer order as the think step issues it: a tank picks, walks three hexes along open
// plain, presses battle and attacks an adjacent enemy, the whole order from pick to commit with
// every display, sound and relay call doing nothing. Goal: at most 1 ms per order.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_game.h"
#include "model/game_arenas.h"
#include "model/terrain_table.h"
#include "rules/continue_game.h"
#include "rules/current_hex.h"
#include "rules/flow_flags.h"
#include "rules/game_over.h"
#include "rules/game_result.h"
#include "rules/hex_blink.h"
#include "rules/label_reminder.h"
#include "rules/map_view.h"
#include "rules/net_mode.h"
#include "rules/orders.h"
#include "rules/phase_notices.h"
#include "rules/phase_relay.h"
#include "rules/player_windows.h"
#include "rules/replenish_dialog.h"
#include "rules/sighting.h"
#include "rules/think_armament.h"
#include "rules/window_refresh.h"

namespace {

constexpr uint16_t kTankWeapon = 3;
constexpr uint16_t kAttacker = 200;
constexpr uint16_t kDefender = 0;

void AddTank(uint16_t u, int x, int y) {
    PlaceBenchTank(u, kTankWeapon, x, y);
}

// A 32 x 32 plain; the computer's nation 2 on move in its action phase, nation 1 a computer too.
bool MakeGame() {
    if (!AllocGameArenas())
        return false;
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    ClearBenchMap([](int x, int y) -> uint16_t { return x < 32 && y < 32 ? 1 : 0; });
    NationRecord* nations = GetNationTable();
    for (int n = 0; n < kNationCount; ++n) {
        nations[n].controller = n < 2 ? kControllerComputer : kControllerAbsent;
        nations[n].allianceMask = static_cast<uint16_t>(1u << n);
    }
    MapHeader* header = GetMapHeader();
    header->mapSize = 32;
    header->turn = 1;
    header->turnLimit = 100;
    header->nationOnMove = 2;
    header->phase = 5;
    header->gameStarted = 1;
    DefineBenchTank(GetWeaponTable()[kTankWeapon], 2);
    ComputeSighting();
    return true;
}

void BM_MoveAndAttackOrder(benchmark::State& state) {
    if (!MakeGame()) {
        state.SkipWithError("no game blocks");
        return;
    }
    AddTank(kAttacker, 10, 10);
    AddTank(kDefender, 14, 10);
    std::vector<uint8_t> parties(reinterpret_cast<uint8_t*>(GetPartyTable()),
                                 reinterpret_cast<uint8_t*>(GetPartyTable() + kPartyCount));
    std::vector<uint8_t> cells(reinterpret_cast<uint8_t*>(GetCellTable()),
                               reinterpret_cast<uint8_t*>(GetCellTable() + kMapGrid * kMapGrid));
    OrderRecord order = MakeOrder(kAttacker, kOrderBattle);
    order.hasDestination = 1;
    order.destX = 13;
    order.destY = 10;
    order.targetX = 14;
    order.targetY = 10;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(GetPartyTable(), parties.data(), parties.size());
        std::memcpy(GetCellTable(), cells.data(), cells.size());
        SetComputerActing(1);
        SetThinkArmament(0);
        OrderRecord run = order;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExecuteOrder(&run));
    }
    if (GetPartyTable()[kAttacker].x != 13 || GetPartyTable()[kDefender].morale == 30)
        state.SkipWithError("the order did not move and attack");
    FreeGameArenas();
}
BENCHMARK(BM_MoveAndAttackOrder)->Unit(benchmark::kMicrosecond);

} // namespace

// Displays off: what the rules ask of windows, sound, dialogs and the network while the order
// runs shows nothing, asks no one and sends nothing. The headless tool's answers serve most calls
// (see bench/CMakeLists.txt); these are the rest (a game on this machine: sighting_bench.cpp
// answers IsSingleGame and GetOwnPlayerNo).
int IsSingleOrHost() {
    return 1;
}
void SetCurrentHex(int, int, int) {}
void SetCurrentParty(uint16_t) {}
void CenterViewOnHex(int, int, int) {}
void FlashHexOnMap(int, int, int) {}
void BlinkHex(int, int, int) {}
void SetFullRefresh() {}
void RefreshChildren() {}
void ShowPlayerWindows(int) {}
void BroadcastPhaseChanged(int, int) {}
int ShowReplenishDialog(const ReplenishRequest&) {
    return 1;
}
int CheckVictoryLabelPlaced(int) {
    return 1;
}
void SetGameResult(int) {}
void SetGameOver() {}
void SendContinueGame() {}
void RelayPhaseChange(int, int, int) {}
void RelayPhaseEnd(int, int) {}
