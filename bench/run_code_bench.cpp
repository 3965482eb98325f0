// The run-length code of the map and game transfer on the game image of the largest test map of
// the built data set (goal at least 200 MB/s each way, counted in image bytes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/test_game_image.h"
#include "model/game_arenas.h"
#include "net/run_code.h"

namespace {

void BM_EncodeRunGameImage(benchmark::State& state) {
    const std::vector<uint8_t> image = TestGameImage();
    if (image.empty()) return state.SkipWithError("the test map cannot be loaded");
    std::vector<uint8_t> code(image.size());
    size_t coded = 0;
    for (auto _ : state) {
        coded = EncodeRun(code.data(), image.data(), kRunModeBytes, image.size());
        benchmark::DoNotOptimize(code.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    state.counters["coded_bytes"] = static_cast<double>(coded);
}
BENCHMARK(BM_EncodeRunGameImage);

void BM_DecodeRunGameImage(benchmark::State& state) {
    const std::vector<uint8_t> image = TestGameImage();
    if (image.empty()) return state.SkipWithError("the test map cannot be loaded");
    std::vector<uint8_t> code(image.size());
    code.resize(EncodeRun(code.data(), image.data(), kRunModeBytes, image.size()));
    std::vector<uint8_t> decoded(image.size());
    for (auto _ : state) {
        const auto length = DecodeRun(decoded.data(), decoded.size(), code.data(), kRunModeBytes, code.size());
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(decoded.data());
    }
    if (decoded != image) state.SkipWithError("the image did not decode to itself");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_DecodeRunGameImage);

} // namespace
