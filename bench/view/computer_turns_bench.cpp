// What a person waits for after ending the action phase, through the program's windows: the
// phase-end command, then the computer nations' phases (their think steps and orders, sighting,
// the map redrawn after each order, the notices) and the phase changes until the person's next
// action phase, with the message loop's dispatching in between, as the idle loop runs them. The
// battle scenes are off in the settings and the clock is manual (blinks and walks take no
// time), so what is measured is the program's own work. One iteration is one such wait, turn by
// turn from the first turn of a fresh game (seed 7), on each scenario map (the 64 x 64 ones
// first) and on the 64 x 64 test map. Counters: think steps per wait, and the part of the wait
// spent in the think steps (orders and their redraws included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "shell/main_command_ids.h"
#include "shell/settings.h"
#include "support/map_view_game.h"
#include "think/think_state.h"
#include "view_bench_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSeed = 7;
constexpr int kPersonPhase = 5;
constexpr int kMaxPassesPerWait = 1000000;

void Dispatch() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

bool PersonsTurn(int turn) {
    const MapHeader* h = GetMapHeader();
    return !IsComputerActing() && h->nationOnMove == 1 && h->phase == kPersonPhase && h->turn == turn;
}

void BM_PhaseEndToPersonsNextTurn(benchmark::State& state, const char* mapFile) {
    UseBenchConfigFolder("turns-bench");
    auto game = std::make_unique<MapViewGame>(mapFile, true);
    if (!game->Begun()) {
        state.SkipWithError("the game did not begin in the person's action phase");
        return;
    }
    SizeBenchWindows(game->Frame());
    GetOptionFlags()[kOptRealFightSw] = 0;
    SeedRandom(kSeed);
    SeedStandardRandom(kSeed);
    Dispatch();
    int64_t steps = 0;
    Clock::duration thinking{};
    for (auto _ : state) {
        const int next = GetMapHeader()->turn + 1;
        SendMessage(game->Frame(), WM_COMMAND, IDM_END_PHASE, 0);
        int pass = 0;
        for (; pass < kMaxPassesPerWait; ++pass) {
            Dispatch();
            if (PersonsTurn(next) || GetMapHeader()->phase == 0) break;
            if (IsComputerActing()) {
                const auto start = Clock::now();
                ThinkStep();
                thinking += Clock::now() - start;
                ++steps;
            }
        }
        if (!PersonsTurn(next)) {
            state.SkipWithError("the turn did not come back to the person");
            break;
        }
    }
    state.counters["think_steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["think_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(thinking).count(),
                                                    benchmark::Counter::kAvgIterations);
}

#define TURNS_ON(name, file) \
    BENCHMARK_CAPTURE(BM_PhaseEndToPersonsNextTurn, name, file)->Iterations(5)->Unit(benchmark::kMillisecond)

TURNS_ON(test64, "test64.vez");
TURNS_ON(seoul, "第２次朝鮮戦争・ソウル奪回戦.vez");
TURNS_ON(incheon, "第２次朝鮮戦争・仁川上陸作戦.vez");
TURNS_ON(japan_joins, "第２次朝鮮戦争・日本参戦！.vez");
TURNS_ON(strait_naval, "2つの中国・台湾海峡海戦.vez");
TURNS_ON(taiwan_ablaze, "2つの中国・台湾炎上！.vez");
TURNS_ON(spratly, "南沙諸島争奪戦.vez");
TURNS_ON(india_pakistan, "印パ核戦争勃発!!.vez");
TURNS_ON(gulf, "第２次湾岸戦争.vez");
TURNS_ON(civil_war, "中国内戦・燃える紅旗.vez");
TURNS_ON(ilbon, "日韓激突！・敵はイルボン.vez");
TURNS_ON(seoul_taken, "日韓激突！・ソウル占領.vez");
TURNS_ON(okinawa, "中国沖縄侵攻・幻の独立.vez");
TURNS_ON(golan, "第５次中東戦争・ゴラン高原の戦い.vez");
TURNS_ON(kosovo, "再燃！コソボ紛争.vez");

} // namespace

BENCHMARK_MAIN();
