// The whole program from the command line: start-up to the main frame shown and on to its exit
// ("velmora --quit-after-start"), as the player waits for it. Goal: at most 0.2 s a run, with a
// peak of at most 80 MB (reported as the counter peak_kb).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A configuration folder whose registry stand-in knows the install path, so the start goes on.
fs::path PrepareConfig() {
    const fs::path config = fs::temp_directory_path() / ("velmora-start-bench-" + std::to_string(getpid()));
    fs::create_directories(config / "velmora");
    std::ofstream(config / "velmora" / "registry")
        << "[HKLM\\Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO]\nDSTPATH=" << VELMORA_GAME_DIR << "/\n";
    return config;
}

void BM_ProgramStartToExit(benchmark::State& state) {
    const fs::path config = PrepareConfig();
    const std::string program = std::string(VELMORA_GAME_DIR) + "/velmora";
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("VELMORA_INSTANCE_KEY", "start-bench", 1);
            if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(program.c_str(), program.c_str(), "--quit-after-start", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_kb"] = static_cast<double>(peakKb);
    fs::remove_all(config);
}
BENCHMARK(BM_ProgramStartToExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
