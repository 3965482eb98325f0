// Sound speed goals: an effect starts within 2 ms; the music costs at most 2 % of a core while
// it plays (the synthesiser's rendering, measured as processor time per second of music).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/media_files.h"
#include "platform/midi_render.h"
#include "platform/win_media.h"

namespace {

const std::string kGame = VELMORA_GAME_DIR;

// sndPlaySound of a built effect, asynchronous as the explosions are played (each start cuts the
// last one short). Reports the start only: the sound plays on while the game goes on.
void BM_StartEffect(benchmark::State& state) {
    const std::string path = kGame + "/exp0.wav";
    sndPlaySound(path.c_str(), SND_ASYNC); // read once, as in a game after the first explosion
    for (auto _ : state) benchmark::DoNotOptimize(sndPlaySound(path.c_str(), SND_ASYNC));
    sndPlaySound(nullptr, 0);
}
BENCHMARK(BM_StartEffect)->Unit(benchmark::kMicrosecond);

std::string TempPath(const std::string& name) { return (std::filesystem::temp_directory_path() / ("media-bench-" + name)).string(); }

// Processor seconds of rendering the file (SoundFont loading included); -1 when it fails.
double RenderCost(const std::string& midi, const std::string& wave) {
    const std::clock_t start = std::clock();
    if (!plat::RenderMidiToWave(midi, wave, 22050)) return -1.0;
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The cost of a render without its music: the SoundFont loaded, one short note played.
double FixedRenderCost() {
    const unsigned char tiny[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                                  0x00, 0x90, 60, 1, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    const std::string midi = TempPath("tiny.mid");
    std::FILE* f = std::fopen(midi.c_str(), "wb");
    if (f == nullptr) return 0.0;
    std::fwrite(tiny, 1, sizeof tiny, f);
    std::fclose(f);
    const double cost = RenderCost(midi, TempPath("tiny.wav"));
    std::filesystem::remove(midi);
    std::filesystem::remove(TempPath("tiny.wav"));
    return cost > 0 ? cost : 0.0;
}

// A whole piece rendered by the synthesiser as it plays: "core_percent" is the processor time
// of the rendering per second of music, in percent of one core.
void BM_MusicCost(benchmark::State& state, const char* piece) {
    const std::string wave = TempPath(std::string(piece) + ".wav");
    const double fixed = FixedRenderCost();
    double cpu = 0.0, music = 0.0;
    for (auto _ : state) {
        const double cost = RenderCost(kGame + "/" + piece + ".mid", wave);
        if (cost < 0) {
            state.SkipWithError("no SoundFont or no piece");
            return;
        }
        cpu += cost - fixed;
        plat::WaveLayout layout;
        if (plat::ReadWaveLayout(plat::ReadWholeFile(wave, 64u << 20), &layout)) music += static_cast<double>(layout.DurationMs()) / 1000.0;
    }
    std::filesystem::remove(wave);
    state.counters["core_percent"] = music > 0 ? 100.0 * cpu / music : 0.0;
}
BENCHMARK_CAPTURE(BM_MusicCost, Blue, "Blue")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicCost, Red, "Red")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicCost, Green, "Green")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicCost, Yellow, "Yellow")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicCost, Theme, "Theme")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
