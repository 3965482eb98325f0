/*
 * Owns the network game manager and ties it to the main frame and to the game flow. Events are
 * announced by a message posted to the frame; the frame's handler then collects what the session
 * received and dispatches one event to the handlers installed at creation. The manager must exist
 * before its poster and handlers are set, and it is withdrawn from the rest of the program before
 * it is destroyed.
 */
#include "shell/net_play.h"

#include <memory>

#include "display/text_helpers.h"
#include "net/busy_state.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_link.h"
#include "net/net_game.h"
#include "net/net_idle_step.h"
#include "net/net_mode.h"
#include "net/relay_events.h"
#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "shell/chat_window.h"
#include "shell/condition_dialog.h"
#include "shell/game_flow_parts.h"
#include "shell/net_transfer.h"
#include "shell/private_messages.h"

namespace {

// The sole owner; other code gets the plain pointer through SetNetGame.
std::unique_ptr<NetGame> gManager;

// Needs a manager. Posting lets the event wait for the message loop and not run inside the code
// that raised it.
void PostEventsTo(HWND frame) {
    gManager->SetEventPoster([frame] { PostMessage(frame, TKWM_NET_EVENT, 0, 0); });
}

// Event 3: the host refused this machine.
void OnRejected(const NetEvent&) {
    // Closed before the box, because the box runs its own message loop and would otherwise do so
    // with the session still open.
    CloseNetSession();
    const std::string text = Utf8ToCp932("セッションに参加することができませんでした。");
    MessageBox(nullptr, text.c_str(), "", MB_OK | MB_SYSTEMMODAL);
}

void InstallHandlers(NetGame& game, HWND frame) {
    InstallRelayHandlers(game);
    InstallLobbyEventHandlers(game);
    InstallConditionHandlers(game);
    InstallChatHandler(game);
    InstallTransferHandlers(game);
    game.SetEventHandler(TKCMSG_REJECTPLAYER, OnRejected);
    game.SetEventHandler(TKCMSG_GAME_START, [frame](const NetEvent&) { SendMessage(frame, TKWM_NET_GAME_START, 0, 0); });
}

} // namespace

void CreateNetManager(HWND frame) {
    ReleaseNetManager();
    gManager = std::make_unique<NetGame>();
    SetNetGame(gManager.get());
    PostEventsTo(frame);
    InstallHandlers(*gManager, frame);
    NetSetupSteps steps;
    steps.chooseMap = SelectNetMap;
    steps.conditions = ShowConditionDialog;
    SetNetSetupSteps(steps);
    // Read, changed and written back, so entries installed by other code stay in place.
    GameFlowParts parts = GetGameFlowParts();
    parts.resetToSingleGame = ResetToSingleGame;
    parts.setSingleGame = SetSingleGame;
    parts.clearNetStartBusy = ClearNetStartBusy;
    SetGameFlowParts(parts);
}

int CheckNetLaunch(HWND frame) {
    if (CheckLobbyLaunch(frame, TKWM_NET_EVENT)) return 1;
    const std::string text = Utf8ToCp932("セッションに参加できませんでした。");
    MessageBox(nullptr, text.c_str(), GetTitleString(), MB_OK | MB_SYSTEMMODAL);
    return 0;
}

LRESULT OnNetEvent() {
    // Arrivals are taken in first so that the dispatch below can already find them.
    ReceiveNetMessages();
    if (gManager) gManager->DispatchNetEvent();
    return 0;
}

void RebindNetManager(HWND frame) {
    if (gManager) PostEventsTo(frame);
}

// The shared pointer is cleared before the object goes, so GetNetGame users are not left with a
// dangling one. A second call does nothing.
void ReleaseNetManager() {
    if (!gManager) return;
    CloseNetSession();
    SetNetGame(nullptr);
    gManager.reset();
}
