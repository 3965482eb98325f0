// Finding a picture of the built resources by its number, as every owner-drawn button does each
// time it is painted (goal at most 20 µs: the tool window paints a dozen at once).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/win_resources.h"

namespace {

void BM_FindBitmapResource(benchmark::State& state) {
    SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
    if (FindResource(nullptr, MAKEINTRESOURCE(8201), RT_BITMAP) == nullptr) {
        state.SkipWithError("picture 8201 is not among the built resources");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(FindResource(nullptr, MAKEINTRESOURCE(8201), RT_BITMAP));
}
BENCHMARK(BM_FindBitmapResource)->Unit(benchmark::kMicrosecond);

} // namespace
