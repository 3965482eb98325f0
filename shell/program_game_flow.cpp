/*
 * Fills the game-flow table with this program's own steps, so that the flow code can call them
 * through the table. Most entries are plain functions; the file name is converted to code page 932
 * on the way.
 */
#include "shell/program_game_flow.h"

#include "net/lobby_dialogs.h"
#include "platform/codec/cp932.h"
#include "shell/briefing_screen.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/game_save.h"
#include "shell/game_set_dialog.h"
#include "shell/game_start_flow.h"
#include "shell/local_condition_dialog.h"
#include "shell/opening.h"

namespace {

std::string CurrentFileName() { return Utf8ToCp932(GetSelectedFileName()); }

// A new game's settings: nation by nation, then the conditions with the start button.
int ShowNewGameSetting(HWND frame) { return ShowGameSetDialog(frame) && ShowLocalConditionDialog(frame, 0); }

} // namespace

void InstallProgramGameFlow() {
    // Starting from the current table keeps the entries not set here. RunProgram clears
    // playOpening after this call for some starts; in the other order the opening would come back.
    GameFlowParts parts = GetGameFlowParts();
    parts.saveGameWithConfirm = SaveGameWithConfirm;
    parts.currentFileName = CurrentFileName;
    parts.startSingleGame = StartSingleGame;
    parts.showBriefing = ShowBriefing;
    parts.showGameSetting = ShowNewGameSetting;
    parts.playOpening = [](HWND frame) { PlayOpening(frame); };
    parts.startNetHost = StartNetHost;
    parts.startNetJoin = StartNetJoin;
    parts.runNetSetup = RunNetSetup;
    parts.leaveNetGame = LeaveNetGame;
    SetGameFlowParts(parts);
}
