#include "shell/main_commands.h"

#include "platform/win_mdi.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "model/game_arenas.h"
#include "rules/flow_flags.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/next_search.h"
#include "rules/sighting.h"
#include "rules/turn_flow.h"
#include "scenario/production_type_editor.h"
#include "shell/child_windows.h"
#include "shell/config_dialog.h"
#include "shell/dialog_helpers.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start.h"
#include "shell/game_state_words.h"
#include "shell/home_page.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/main_menu_state.h"
#include "shell/settings.h"
#include "shell/private_messages.h"
#include "shell/tool_window.h"

namespace {

void RedrawMapView() {
    if (HWND view = GetChildWindow(WIN_VIEW)) InvalidateRect(view, nullptr, FALSE);
}

void FlipOptionAndRedraw(int option) {
    GetOptionFlags()[option] = static_cast<uint8_t>(GetOptionFlags()[option] ? 0 : 1);
    RedrawMapView();
}

// A game stands in the game state from its start to its close.
bool AGameIsOpen() { return IsGameActive() != 0 || IsGameOpen() != 0; }

// Closing needs a game to close; the game-over message sends it after closing the game itself.
void CloseGameCommand(HWND frame, LPARAM lparam) {
    if (!AGameIsOpen()) return;
    if (lparam == 0 && !ConfirmGameClose(frame, IDM_CLOSE_GAME)) return;
    CloseGame(); // the map view, the state words and the computer's play
}

void MdiCommand(UINT msg, WPARAM wparam) {
    if (HWND client = GetMdiClient()) SendMessage(client, msg, wparam, 0);
}

const GameFlowParts& Parts() { return GetGameFlowParts(); }

// Accelerators reach a command whatever its menu item shows, so the commands that need a game in
// a certain state take them only when the menu would offer the item now.
bool MenuOffers(int id) {
    for (const MenuItemState& item : ComputeMainMenuState(CurrentMainMenuInputs()))
        if (item.id == id) return item.enabled;
    return false;
}

bool GameRuns() { return IsGameActive() != 0 && IsGameOpen() != 0; }

// Save (2004) and save as (2005); an untitled game has no file to save over, so 2004 asks for
// one as 2005 does. A saved game has a file from then on and its title names it.
void SaveCommand(HWND frame, int id) {
    if (!MenuOffers(id) || Parts().saveGameWithConfirm == nullptr) return;
    const int command = IsUntitledGame() ? IDM_SAVE_GAME_AS : id;
    if (!Parts().saveGameWithConfirm(frame, command)) return;
    SetGameState(kFiledGame);
    TitleMapView();
}

void EndPhaseCommand() {
    const MapHeader* header = GetMapHeader();
    if (header == nullptr) return;
    EndPhaseRequest request;
    request.gameRuns = GameRuns();
    request.computerActing = IsComputerActing() != 0;
    request.singleGame = IsSingleGame() != 0;
    request.onMovePlayedHere = IsHumanNation(header->nationOnMove) != 0;
    request.netBusy = IsNetBusy() != 0;
    request.phaseEndPending = IsPhaseEndPending() != 0;
    request.phase = header->phase;
    if (EndsActionPhase(request)) EndActionPhase();
}

void BriefingCommand(HWND frame, int id) {
    if (!MenuOffers(id)) return;
    if (Parts().showBriefing) Parts().showBriefing(frame, 1);
    if (id == IDM_CONDITIONS) ComputeSighting();
}

// A session this machine is in goes on into its set-up; one not started, or a set-up that fails
// or is cancelled, leaves it for a local game.
void FinishNetStart(HWND frame, bool host, bool started) {
    if (started && Parts().runNetSetup && Parts().runNetSetup(frame, host ? 1 : 0)) return;
    if (Parts().leaveNetGame) Parts().leaveNetGame();
    if (Parts().setSingleGame) Parts().setSingleGame(1);
}

// Hosting (40010) or joining (40011) a network game. Network play starts from no game: a game
// running here would lose its state to the network record.
void NetGameCommand(HWND frame, bool host) {
    const auto start = host ? Parts().startNetHost : Parts().startNetJoin;
    if (AGameIsOpen() || start == nullptr) return;
    if (Parts().resetToSingleGame) Parts().resetToSingleGame();
    if (Parts().setSingleGame) Parts().setSingleGame(0);
    FinishNetStart(frame, host, start(frame) != 0);
}

} // namespace

void RunLaunchedNetSetup(HWND frame, bool host) {
    if (AGameIsOpen()) return;
    if (Parts().setSingleGame) Parts().setSingleGame(0);
    FinishNetStart(frame, host, true);
}

bool EndsActionPhase(const EndPhaseRequest& r) {
    if (!r.gameRuns || r.computerActing) return false;
    if (!r.singleGame && (!PhaseEndAccepted(false, r.onMovePlayedHere, r.netBusy) || r.phaseEndPending)) return false;
    return r.phase == kPhaseAction;
}

int ToggledWindowOfCommand(int id) {
    switch (id) {
    case IDM_WEAPON_WINDOW: return WIN_WEAPON;
    case IDM_TERRAIN_WINDOW: return WIN_TERRAIN;
    case IDM_NATION_WINDOW: return WIN_NATION;
    case IDM_TOOL_WINDOW: return WIN_TOOL;
    case IDM_HQ_WINDOW: return WIN_HQ;
    case IDM_PARTY_TABLE: return WIN_PARTYTBL;
    case IDM_STATUS_TABLE: return WIN_PROGRESS;
    case IDM_PARTY_INFO: return WIN_PARTYINFO;
    case IDM_TERRAIN_INFO: return WIN_TERRAININFO;
    case IDM_LABEL_WINDOW: return WIN_LABEL;
    case IDM_CHAT: return WIN_CHAT;
    default: return -1;
    }
}

void OnMainCommand(HWND frame, int id, LPARAM lparam) {
    if (const int index = ToggledWindowOfCommand(id); index >= 0) {
        ToggleChildWindow(index);
        return;
    }
    switch (id) {
    case IDM_NEW_GAME:
    case IDM_OPEN_GAME:
        if (MenuOffers(id)) BeginSingleGame(frame, id, reinterpret_cast<const char*>(lparam));
        break;
    case IDM_SAVE_GAME:
    case IDM_SAVE_GAME_AS:
        SaveCommand(frame, id);
        break;
    case IDM_EXIT:
        SendMessage(frame, WM_CLOSE, 0, 0);
        break;
    case IDM_CLOSE_GAME:
        CloseGameCommand(frame, lparam);
        break;
    case IDM_NEXT_PARTY:
        if (MenuOffers(id)) FindNextParty();
        break;
    case IDM_NEXT_SITE:
        if (MenuOffers(id)) FindNextSite();
        break;
    case IDM_ZOOM:
        if (MenuOffers(id) && Parts().zoomMapView) Parts().zoomMapView();
        break;
    case IDM_CONDITIONS:
    case IDM_BRIEFING:
        BriefingCommand(frame, id);
        break;
    case IDM_END_PHASE:
        EndPhaseCommand();
        break;
    case IDM_CASCADE:
        MdiCommand(WM_MDICASCADE, 0);
        break;
    case IDM_TILE:
        MdiCommand(WM_MDITILE, MDITILE_HORIZONTAL);
        break;
    case IDM_ARRANGE_ICONS:
        MdiCommand(WM_MDIICONARRANGE, 0);
        break;
    case IDM_HELP_CONTENTS:
    case IDM_HELP_RULES:
    case IDM_HELP_COMMANDS:
        ShowHelp(frame);
        break;
    case IDM_SETTINGS:
        SetConfig(frame);
        break;
    case IDM_PRODUCT_EDITOR:
    case IDM_PRODUCT_EDITOR2:
        ShowProductionEdit(frame);
        break;
    case IDM_ABOUT:
        ShowAbout(frame);
        break;
    case IDM_GAME_OVER:
        PostMessage(frame, TKWM_GAME_OVER, 0, 0);
        break;
    case IDM_HEX_FRAME:
        ToggleHexFrame(frame);
        break;
    case IDM_HOME_PAGE:
        OpenHomePage(frame);
        break;
    case IDM_NET_HOST:
    case IDM_NET_JOIN:
        NetGameCommand(frame, id == IDM_NET_HOST);
        break;
    case IDM_NET_JOIN_SETUP:
        if (!AGameIsOpen() && Parts().runNetSetup) Parts().runNetSetup(frame, 0);
        break;
    case IDM_BATTLE_TEST:
        if (Parts().showBattleTest) Parts().showBattleTest(frame);
        break;
    case IDM_AUTO_PLAY:
        ToggleAutoPlay();
        break;
    case IDM_PARTY_LABELS:
        FlipOptionAndRedraw(kOptPartySw);
        break;
    case IDM_SITE_LABELS:
        FlipOptionAndRedraw(kOptBuildSw);
        break;
    case IDM_VICTORY_LABELS:
        FlipOptionAndRedraw(kOptWinSw);
        break;
    default:
        break;
    }
}
