// From a chosen scenario to its first phase: the map loaded, checked and normalised, the model set
// up for a new game, the game windows opened and the turn flow run on to the person's action
// phase, through the shell as the main frame's command runs it (the briefing is passed at once).
// Goal: at most 150 ms on the 64 x 64 test map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/program_game_flow.h"

namespace {

namespace fs = std::filesystem;

// The program as far as its main frame, made once for every run: its own configuration folder
// (whose registry stand-in names the built program folder), the data set, the game flow with
// no briefing and no question before the previous game closes.
class ProgramUpToTheFrame {
public:
    ProgramUpToTheFrame() {
        if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        fs::create_directories(config_ / "velmora");
        std::ofstream(config_ / "velmora" / "registry")
            << "[HKLM\\Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO]\nDSTPATH=" << VELMORA_GAME_DIR << "/\n";
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        setenv("XDG_DATA_HOME", (config_ / "data").c_str(), 1);
        setenv("VELMORA_INSTANCE_KEY", ("start-flow-bench-" + std::to_string(getpid())).c_str(), 1); // runs at once do not clash
        SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
        SetResourceLanguage(LANG_JAPANESE);
        SetProgramFolder(VELMORA_GAME_DIR);
        SetScriptedAnswersOnly(TRUE);
        made_ = RegisterMainClass(nullptr) && AllocGameArenas() && LoadGameData() && CreateMainFrame(nullptr, SW_HIDE);
        InstallProgramGameFlow();
        GameFlowParts parts = GetGameFlowParts();
        parts.showBriefing = nullptr;
        parts.showGameSetting = nullptr;
        parts.saveGameWithConfirm = nullptr;
        SetGameFlowParts(parts);
    }
    ~ProgramUpToTheFrame() {
        std::error_code error;
        fs::remove_all(config_, error);
    }
    bool Made() const { return made_; }

private:
    fs::path config_ = fs::temp_directory_path() / ("velmora-start-flow-bench-" + std::to_string(getpid()));
    bool made_ = false;
};

void BM_ScenarioToFirstPhase(benchmark::State& state) {
    static ProgramUpToTheFrame program;
    if (!program.Made()) {
        state.SkipWithError("the main frame could not be made");
        return;
    }
    const std::string map = std::string(VELMORA_GAME_DIR) + "/map/test64.vez";
    for (auto _ : state) {
        if (!BeginSingleGame(GetMainFrame(), IDM_NEW_GAME, map.c_str()) || GetMapHeader()->phase != 5) {
            state.SkipWithError("the game did not reach the person's action phase");
            break;
        }
    }
}
BENCHMARK(BM_ScenarioToFirstPhase)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
