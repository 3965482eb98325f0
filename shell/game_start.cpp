#include "shell/game_start.h"

#include "model/game_arenas.h"
#include "platform/win_queue.h"
#include "rules/cell_party_index.h"
#include "rules/game_setup.h"
#include "rules/map_view.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/phase_relay.h"
#include "rules/player_windows.h"
#include "rules/turn_flow.h"
#include "rules/turn_stats.h"
#include "shell/child_windows.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/settings.h"

namespace {

constexpr int kStartCellSize = 32;
// The phase a joining machine shows until the host's phase arrives.
constexpr uint16_t kPhaseAwaitingHost = 255;

const GameFlowParts& Parts() { return GetGameFlowParts(); }

void SetMapViewTitle(const std::string& title) {
    if (Parts().setMapViewTitle) Parts().setMapViewTitle(title.c_str());
}

void CenterOnCapitalOfNationOnMove() {
    const MapHeader* header = GetMapHeader();
    if (!header) return;
    uint32_t capital = 0;
    GetCapitalPos(header->nationOnMove, &capital);
    CenterViewOnHex(static_cast<int>(capital & 0xFFFF), static_cast<int>(capital >> 16), 1);
}

// What a single and a network game share from the view's geometry to the view on the capital.
// The nation keys of the settings belong to games on this machine only.
void ShowGameStarting(bool applyNationKeys) {
    if (Parts().setViewGeometry) Parts().setViewGeometry(kStartCellSize);
    const std::string title = CurrentGameTitle();
    if (Parts().prepareNameGrids) Parts().prepareNameGrids();
    SetGameActive(2);
    SetGameOpen(1);
    RebuildCellPartyIndex();
    BeginGame();
    if (applyNationKeys) ApplyNationKeys();
    SetMapViewTitle(title);
    OpenChildWindow(WIN_VIEW);
    OpenGameWindows();
    CenterOnCapitalOfNationOnMove();
}

} // namespace

std::string CurrentGameTitle() {
    const int state = GetGameState();
    const bool named = state != kUntitledGame && Parts().currentFileName != nullptr;
    return MakeGameTitle(state, named ? Parts().currentFileName() : std::string());
}

void TitleMapView() { SetMapViewTitle(CurrentGameTitle()); }

int BeginSingleGame(HWND frame, int mode, const char* path) {
    if (!ConfirmGameClose(frame, IDM_CLOSE_GAME)) return 0;
    if (!Parts().startSingleGame || !Parts().startSingleGame(frame, mode, path)) return 0;
    // A map opened as a game has no game file yet: saving asks for a name rather than writing
    // over the map.
    const bool fromMap = Parts().currentFileName != nullptr && HasMapFileExtension(Parts().currentFileName());
    SetGameState(mode == IDM_NEW_GAME || fromMap ? kUntitledGame : kFiledGame);
    if (Parts().resetToSingleGame) Parts().resetToSingleGame();
    if (Parts().setSingleGame) Parts().setSingleGame(1);
    if (Parts().prerenderMapImages) {
        SetWaitCursor(1);
        Parts().prerenderMapImages(0);
        SetWaitCursor(0);
    }
    ShowGameStarting(true);
    const MapHeader* header = GetMapHeader();
    if (mode == IDM_OPEN_GAME && header && header->phase != kPhaseTurnStart && !IsHumanNation(header->nationOnMove))
        ShowPlayerWindows(0);
    SendMessage(frame, TKWM_CONTINUE_GAME, 0, 0);
    return 1;
}

void BeginNetGame(HWND frame) {
    ResetGameFlags();
    SetGameState(kUntitledGame);
    if (Parts().startNationStatus)
        for (int nation = 1; nation <= kNationCount; ++nation) Parts().startNationStatus(nation);
    ClearTurnStats();
    // The parties stay: every machine holds the same ones from the host's map or game, and a
    // game without them would pass every action phase at once.
    InitSitesFromTypes();
    RefreshSites();
    ShowGameStarting(false);
    if (Parts().clearNetStartBusy) Parts().clearNetStartBusy();
    MapHeader* header = GetMapHeader();
    if (!header) return;
    if (IsSingleOrHost()) {
        RelayPhaseChange(header->nationOnMove, header->phase, header->turn);
        SendMessage(frame, TKWM_CONTINUE_GAME, 0, 0);
    } else {
        header->phase = kPhaseAwaitingHost;
    }
}
