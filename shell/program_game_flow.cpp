#include "shell/program_game_flow.h"

#include "net/lobby_dialogs.h"
#include "platform/codec/cp932.h"
#include "shell/briefing_screen.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/game_save.h"
#include "shell/game_start_flow.h"
#include "shell/opening.h"

namespace {

std::string CurrentFileName() { return Utf8ToCp932(GetSelectedFileName()); }

} // namespace

void InstallProgramGameFlow() {
    GameFlowParts parts = GetGameFlowParts();
    parts.saveGameWithConfirm = SaveGameWithConfirm;
    parts.currentFileName = CurrentFileName;
    parts.startSingleGame = StartSingleGame;
    parts.showBriefing = ShowBriefing;
    parts.playOpening = [](HWND frame) { PlayOpening(frame); };
    parts.startNetHost = StartNetHost;
    parts.startNetJoin = StartNetJoin;
    parts.runNetSetup = RunNetSetup;
    parts.leaveNetGame = LeaveNetGame;
    SetGameFlowParts(parts);
}
