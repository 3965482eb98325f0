#include "shell/game_start_flow.h"

#include <cstring>
#include <string>

#include "model/game_arenas.h"
#include "rules/game_result.h"
#include "rules/game_setup.h"
#include "rules/load_normalise.h"
#include "rules/turn_stats.h"
#include "scenario/file_error_box.h"
#include "scenario/image_file_read.h"
#include "scenario/map_files.h"
#include "scenario/scenario_titles.h"
#include "shell/file_dialogs.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/main_frame.h"
#include "shell/message_boxes.h"
#include "shell/scenario_list.h"

namespace {

int gGameMode = kSavedGameMode;
int gScenarioNumber = kNoScenario;

// The person's choice for the mode; 1 with the current file path naming it.
int ChooseFile(HWND window, int mode) {
    if (mode == kSavedGameMode) return OpenGameDialog(window);
    if (mode == kNewGameMode) return ShowScenarioList(window);
    return 0; // a campaign has no chooser
}

// A saved game's file begins with the game file's magic.
bool IsGameFile(const char* path) {
    FileHeader header{};
    if (ReadImageFile(path, &header, sizeof header, {kGameImageSize}) != ImageRead::kOk) return false;
    return std::memcmp(header.magic, GetFileMagic(kGameFile), sizeof header.magic) == 0;
}

// A map brought into the game: its sections, made playable.
int LoadMap(const char* path) {
    if (ReadMapFile(path, nullptr) == 0) return 0;
    RebuildAfterLoad();
    return 1;
}

// Reads the file into the game; a refused file changes nothing in the running game. The open
// dialog takes a map chosen by its name as well as a saved game.
int LoadFile(int mode, const char* path) {
    if (mode != kSavedGameMode || HasMapFileExtension(path)) return LoadMap(path);
    return IsGameFile(path) ? ReadGameFile(path, nullptr) : 0;
}

// A new game's model: no statistics yet, sites from their types, nation defaults, each nation
// its own anthem.
void SetUpNewGame() {
    ClearTurnStats();
    InitSitesFromTypes();
    InitNations();
    for (int n = 0; n < kNationCount; ++n) GetNationTable()[n].musicIndex = static_cast<uint16_t>(n);
}

// The briefing of the loaded game: 1 when the person starts, 0 when backing out.
int ShowStartBriefing(HWND window, int mode) {
    const auto briefing = GetGameFlowParts().showBriefing;
    return briefing == nullptr ? 1 : briefing(window, mode == kSavedGameMode ? 1 : 0);
}

// The settings of a new game: 1 when the person starts it, 0 when backing out.
int ShowStartSetting(HWND window) {
    const auto setting = GetGameFlowParts().showGameSetting;
    return setting == nullptr ? 1 : setting(window);
}

} // namespace

int GetGameMode() { return gGameMode; }
void SetGameMode(int mode) { gGameMode = mode; }
int GetScenarioNumber() { return gScenarioNumber; }
void SetScenarioNumber(int number) { gScenarioNumber = number; }

int SelectAndLoadFile(HWND window, int mode, const char* path) {
    if (mode != kCampaignMode && mode != kNewGameMode && mode != kSavedGameMode) return 0;
    if (path != nullptr) {
        SetCurrentFilePath(path);
    } else if (!ChooseFile(window, mode)) {
        return 0;
    }
    if (mode == kCampaignMode) return 0; // nothing to load: a campaign never starts
    // The running game keeps its own file unless the chosen one loads.
    const std::string chosen = GetCurrentFilePath();
    SetWaitCursor(1);
    const int loaded = LoadFile(mode, chosen.c_str());
    SetGameResult(0);
    SetWaitCursor(0);
    if (!loaded) {
        ShowFileErrorBox(kMsgCannotRead, nullptr);
        return 0;
    }
    SetSelectedFilePath(chosen);
    gGameMode = mode;
    return 1;
}

int StartSingleGame(HWND window, int mode, const char* path) {
    for (;;) {
        if (!SelectAndLoadFile(window, mode, path)) return 0;
        CloseGame();
        // A map opened as a game begins as a new game on it does.
        const bool newGame = mode == kNewGameMode || HasMapFileExtension(GetSelectedFilePath());
        if (newGame) {
            SetUpNewGame();
            gGameMode = kNewGameMode; // the settings offer what a new game may change
        }
        MapHeader* header = GetMapHeader();
        if (mode == kSavedGameMode)
            gScenarioNumber = header->scenarioNumber;
        else
            header->scenarioNumber = static_cast<uint16_t>(gScenarioNumber);
        if (ShowStartBriefing(window, mode) && (!newGame || ShowStartSetting(window))) break;
        if (path != nullptr) return 0; // the same file again would only be refused again
    }
    gGameMode = kSavedGameMode;
    return 1;
}
