// The start-up load of the data set: goal at most 2 ms per LoadGameData on the built data set.
#include <benchmark/benchmark.h>

#include <string>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "model/startup_message.h"

namespace {
std::string gLastMessage;
}

// The benchmark executable hosts the model: a refused data set is reported as the error.
void ShowStartupMessage(const char* text, const char* caption) { gLastMessage = std::string(caption) + ": " + text; }

static void BM_LoadGameData(benchmark::State& state) {
    SetProgramFolder(VELMORA_GAME_DIR);
    if (!AllocGameArenas()) {
        state.SkipWithError("the game state could not be allocated");
        return;
    }
    for (auto _ : state) {
        if (!LoadGameData()) {
            state.SkipWithError(("the data set in " VELMORA_GAME_DIR " was refused: " + gLastMessage).c_str());
            break;
        }
    }
    FreeGameArenas();
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);
