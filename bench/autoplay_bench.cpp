// A computer nation's whole action phase on the largest test map of the built data set, with its
// 200 party slots all in use: the think run from its start to the end order, every think step of
// the think list, every order the letters issue (goal at most 100 ms). The game is restored
// before every phase, outside the timing. The whole four-nation game is measured from the command
// line: velmora-tool autoplay map/test64.vez --turns 100 (see the README).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/game_snapshot.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "rules/computer_player.h"
#include "rules/flow_flags.h"
#include "rules/sighting.h"
#include "rules/turn_flow.h"
#include "scenario/map_files.h"
#include "think/think_state.h"

namespace {

constexpr int kThinkingNation = 1;
constexpr size_t kThinkWorkOffset = 2048;

// A free plain hex near (x, y): no party, no site.
bool FindFreeHex(int x, int y, int* outX, int* outY) {
    for (int r = 1; r < kMapGrid; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const CellRecord* cell = GetCellPtr(x + dx, y + dy);
                if (!cell || cell->party != kNoIndex || cell->site != kNoIndex || cell->terrain != 1)
                    continue;
                *outX = x + dx;
                *outY = y + dy;
                return true;
            }
        }
    }
    return false;
}

// The test map as the map file holds it, nation 1 filled to 200 parties with copies of its own
// parties on free plains near them, every nation the computer's, nation 1 in its action phase.
bool MakeFullNationGame() {
    SetProgramFolder(VELMORA_GAME_DIR);
    if (!AllocGameArenas() || !LoadGameData())
        return false;
    const std::string map = std::string(VELMORA_GAME_DIR) + "/map/test64.vez";
    if (!ReadMapFile(map.c_str(), nullptr))
        return false;
    for (int n = 0; n < kNationCount; ++n) {
        if (GetNationTable()[n].controller >= 2)
            GetNationTable()[n].controller = kControllerComputer;
    }
    PartyRecord* parties = GetPartyTable();
    const int first = (kThinkingNation - 1) * kPartiesPerNation;
    std::vector<int> onMap;
    for (int u = first; u < first + kPartiesPerNation; ++u) {
        if (parties[u].weapon != kNoIndex && !(parties[u].status & 0x38))
            onMap.push_back(u);
    }
    if (onMap.empty())
        return false;
    size_t next = 0;
    for (int u = first; u < first + kPartiesPerNation; ++u) {
        if (parties[u].weapon != kNoIndex)
            continue;
        const PartyRecord model = parties[onMap[next++ % onMap.size()]];
        int x = 0;
        int y = 0;
        if (!FindFreeHex(model.x, model.y, &x, &y))
            return false;
        parties[u] = model;
        parties[u].x = static_cast<uint16_t>(x);
        parties[u].y = static_cast<uint16_t>(y);
        GetCellPtr(x, y)->party = static_cast<uint16_t>(u);
    }
    GetNationTable()[kThinkingNation - 1].partySlotsInUse = kPartiesPerNation;
    MapHeader& header = *GetMapHeader();
    header.gameStarted = 1;
    header.turn = 2;
    header.nationOnMove = kThinkingNation;
    header.phase = kPhaseAction;
    ComputeSighting();
    return true;
}

// The action phase as the flow runs it for a computer nation: the think run starts, then think
// steps until the end order has ended the phase.
void BM_ComputerActionPhase(benchmark::State& state) {
    if (!MakeFullNationGame()) {
        state.SkipWithError("no test map or data set");
        FreeGameArenas();
        return;
    }
    GameSnapshot game;
    game.Take();
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        ResetThinkState();
        SetComputerActing(0);
        state.ResumeTiming();
        if (!StartThink(GetReachGrid(), GetWorkBuffer() + kThinkWorkOffset)) {
            state.SkipWithError("the think run did not start");
            break;
        }
        SetComputerActing(1);
        while (GetComputerActing()) {
            ThinkStep();
            ++steps;
        }
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    FreeGameArenas();
}
BENCHMARK(BM_ComputerActionPhase)->Unit(benchmark::kMillisecond);

} // namespace
