// The start-up load of the data set: goal at most 2 ms per LoadGameData on the built data set.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/last_startup_message.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"

static void BM_LoadGameData(benchmark::State& state) {
    SetProgramFolder(VELMORA_GAME_DIR);
    if (!AllocGameArenas()) {
        state.SkipWithError("the game state could not be allocated");
        return;
    }
    for (auto _ : state) {
        if (!LoadGameData()) {
            std::string why = "the data set in " VELMORA_GAME_DIR " was refused: " + LastStartupMessage();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    FreeGameArenas();
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);
