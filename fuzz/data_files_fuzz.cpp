// Fuzzing the data files the program loads at start: the first input byte picks WEAPON.PRM,
// THINKCMD.PRM or product.exp of the built data set, the rest changes it (see PatchedCopy), and
// LoadGameData reads the program folder holding it beside the other two. A think list that is
// accepted is then played by the computer on a small built map for a bounded number of steps,
// the way the message loop drives it.
#include "fuzz/fuzz_support.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "model/random_sources.h"
#include "rules/flow_flags.h"
#include "rules/game_active.h"
#include "rules/game_setup.h"
#include "rules/nation_predicates.h"
#include "rules/turn_flow.h"
#include "scenario/map_files.h"
#include "think/think_state.h"
#include "tools/tool/tool_game_state.h"

namespace {

using fuzz::Require;

constexpr const char* kFiles[3] = {kWeaponFileName, kThinkFileName, kProductFileName};
constexpr int kThinkPick = 1;
constexpr int kMaxSteps = 3000;

struct DataSet {
    std::vector<uint8_t> files[3];
    std::string map;
};

const DataSet& BuiltDataSet() {
    static const DataSet set = [] {
        DataSet s;
        for (int i = 0; i < 3; ++i) {
            s.files[i] = fuzz::ReadFile(fuzz::GameFolder() + "/" + kFiles[i]);
            Require(!s.files[i].empty());
        }
        s.map = fuzz::GameFolder() + "/map/test16.vez";
        SetProgramFolder(fuzz::WorkFolder());
        Require(AllocGameArenas() == 1);
        return s;
    }();
    return set;
}

// The small map with every nation taking part played by the computer, run until the first turn
// is over or the steps are used up.
void PlayFirstTurn(const std::string& map) {
    Require(ReadMapFile(map.c_str(), nullptr) == 1);
    InitSitesFromTypes();
    InitNations();
    for (int n = 1; n <= kNationCount; ++n)
        if (IsNationActive(n)) GetNationTable()[n - 1].controller = kControllerComputer;
    ClearAutoPlay();
    SetComputerActing(0);
    ResetThinkState();
    SeedRandom(1);
    SeedStandardRandom(1);
    SetToolGameActive(2);
    BeginGame();
    for (int step = 0; step < kMaxSteps && IsGameActive() && GetMapHeader()->turn == 1; ++step) {
        if (GetComputerActing()) {
            ThinkStep();
            continue;
        }
        const MapHeader before = *GetMapHeader();
        ContinueGame();
        const MapHeader& after = *GetMapHeader();
        if (!GetComputerActing() && after.phase == before.phase && after.nationOnMove == before.nationOnMove)
            break;  // the flow waits for a person
    }
    SetComputerActing(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const DataSet& set = BuiltDataSet();
    const int pick = data[0] % 3;
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint8_t> bytes =
            i == pick ? fuzz::PatchedCopy(set.files[i], data + 1, size - 1) : set.files[i];
        fuzz::WriteFile(fuzz::WorkPath(kFiles[i]), bytes.data(), bytes.size());
    }
    if (LoadGameData() && pick == kThinkPick) PlayFirstTurn(set.map);
    return 0;
}
