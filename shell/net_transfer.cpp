/*
 * Carries the chosen map from the host of a network game to its joiners. On the host a map is
 * picked and checked for enough seats, then a modal wait dialog sends it and polls until the
 * joiners have confirmed. On a joiner the completed transfer is installed and the result reported
 * back. The event handlers and the dialog do not call each other: they meet in the shared host
 * state, where a confirmation sets a flag that the dialog's timer reads.
 */
#include "shell/net_transfer.h"

#include <cstring>
#include <memory>
#include <optional>

#include "display/temp_images.h"
#include "display/text_helpers.h"
#include "net/image_transfer.h"
#include "net/lobby_dialogs.h"
#include "net/net_game.h"
#include "net/transfer_confirmation.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "scenario/map_summary.h"
#include "shell/file_dialogs.h"
#include "shell/file_select_dialog.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start_flow.h"
#include "shell/private_messages.h"

namespace {

constexpr int kTransferWaitDialog = 10007;
constexpr int kWaitCancelButton = 3562;
constexpr UINT_PTR kPollTimer = 6001;
constexpr UINT kPollMs = 1000;
// At one poll a second this is a wait of about five minutes; the 301st unanswered poll cancels.
constexpr int kPollLimit = 300;
constexpr int kChoiceLimit = 30000;

// The host's transfer under way: what it confirms and how long it has waited.
struct HostTransfer {
    // Null until a first file has gone out, and confirmations arriving before that are ignored.
    // Each new transfer replaces it.
    std::unique_ptr<TransferConfirmations> confirmations;
    HWND dialog = nullptr;
    int polls = 0;
    bool started = false;
    bool allConfirmed = false;
};
HostTransfer gHost;
// Handed to the dialog this way, as its creation parameter is unused.
std::string gChosenPath;

// One bit per joiner at the place of its slot: slots 1 and 3 give binary 1010. Slot 0 is left out,
// since no confirmation is awaited from it.
unsigned OccupiedJoiners(const NetGame& game) {
    unsigned occupied = 0;
    for (int slot = 1; slot < kNetSlots; ++slot)
        if ((game.Slot(slot).state & 0x0F) == 1) occupied |= 1u << slot;
    return occupied;
}

// Slot 0 counts here, as it needs a seat too: with slots 0, 1 and 3 occupied the answer is 3.
int OccupiedSlots(const NetGame& game) {
    int count = 0;
    for (int slot = 0; slot < kNetSlots; ++slot) count += (game.Slot(slot).state & 0x0F) == 1 ? 1 : 0;
    return count;
}

// Acts as a click on the button, but posted, so the current handler finishes first and the dialog
// ends in its one command branch.
void Press(HWND dialog, int id) { PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Sends the chosen file; 1 when it went out.
int StartMapTransfer(HWND dialog) {
    NetGame* game = GetNetGame();
    if (!game || !game->IsHost()) return 0;
    // The user can no longer cancel once sending begins. Failures and the time limit still can,
    // because Press posts the command without using the button.
    EnableWindow(GetDlgItem(dialog, kWaitCancelButton), FALSE);
    const bool gameFile = !HasMapFileExtension(gChosenPath);
    const std::optional<OutgoingTransfer> transfer = ReadImageForTransfer(gChosenPath.c_str(), gameFile);
    if (!transfer || game->SendTransfer(*transfer) != 0) return 0;
    // Runs after the file is out and before the timer starts, so the time it takes is not counted
    // as waiting. The step may not be installed, hence the test.
    if (const auto prerender = GetGameFlowParts().prerenderMapImages) prerender(0);
    gHost.confirmations = std::make_unique<TransferConfirmations>(transfer->header.kind);
    gHost.polls = 0;
    gHost.allConfirmed = false;
    SetTimer(dialog, kPollTimer, kPollMs, nullptr);
    return 1;
}

// The flag is looked at before the count, so a confirmation that came in just before the last poll
// still wins. The next setting is sent before the dialog closes with OK.
void PollMapTransfer(HWND dialog) {
    if (gHost.allConfirmed) {
        KillTimer(dialog, kPollTimer);
        if (NetGame* game = GetNetGame()) game->SendNextGameSetting();
        Press(dialog, IDOK);
        return;
    }
    if (++gHost.polls > kPollLimit) {
        KillTimer(dialog, kPollTimer);
        Press(dialog, IDCANCEL);
    }
}

INT_PTR TransferWaitProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        gHost.dialog = dialog;
        gHost.started = false;
        gHost.polls = 0;
        return TRUE;
    case WM_PAINT:
        // Starting from the first paint, through a posted message, lets the dialog appear before
        // the send occupies the thread. Later paints find the flag set and do not send again.
        if (!gHost.started) {
            gHost.started = true;
            PostMessage(dialog, TKWM_START_TRANSFER, 0, 0);
        }
        return FALSE;
    case TKWM_START_TRANSFER:
        if (!StartMapTransfer(dialog)) Press(dialog, IDCANCEL);
        return TRUE;
    case WM_TIMER:
        if (wparam == kPollTimer) PollMapTransfer(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            gHost.dialog = nullptr;
            EndDialog(dialog, 1);
        }
        // The shared way out for a click, a failed send, a refused image and the time limit: the
        // network game is left here, so callers need not do it for a result of 0.
        if (LOWORD(wparam) == IDCANCEL) {
            KillTimer(dialog, kPollTimer);
            gHost.dialog = nullptr;
            LeaveNetGame();
            EndDialog(dialog, 0);
        }
        return TRUE;
    default: return FALSE;
    }
}

// A joiner's confirmation (event 16) on the host.
void OnReceiveOk(const NetEvent& event) {
    NetGame* game = GetNetGame();
    if (!game || !gHost.confirmations) return;
    ReceiveOkMessage message{};
    // The size must match exactly before the bytes are copied into the message.
    if (event.payload.size() != sizeof message) return;
    std::memcpy(&message, event.payload.data(), sizeof message);  // its slot is the sender's, checked
    gHost.confirmations->Take(message.slot, event.payload.data(), event.payload.size());
    if (gHost.confirmations->Failed()) {
        // A joiner could not install what it was sent: the set-up ends.
        if (gHost.dialog) Press(gHost.dialog, IDCANCEL);
        return;
    }
    // Occupancy is read afresh at each confirmation, so a joiner that has left by then is not
    // waited for. The dialog acts on the flag at its next tick.
    gHost.allConfirmed = gHost.confirmations->AllConfirmed(OccupiedJoiners(*game));
}

// The transfer's progress on a joiner: once complete, the image is installed (or refused) and
// the host is told which.
void OnTransfer(const NetEvent& event) {
    NetGame* game = GetNetGame();
    if (!game || event.argument != 3) return;
    const std::string path = ReceivedMapPath();
    // A kind of 0 means the image was refused. The current path then stays as it was, but the
    // answer is still sent, so the host can end the set-up without waiting for its limit.
    const int kind = InstallReceivedImage(game->ReceiveRecord(), path);
    if (kind != 0) {
        SetCurrentFilePath(path);
        if (const auto prerender = GetGameFlowParts().prerenderMapImages) prerender(1);
    }
    game->SendReceiveOk(0xFFFF, kind);
}

} // namespace

std::string ReceivedMapPath() { return TempImageFolder() + "/temp.vez"; }

namespace {

// The map at `path` goes out when it seats every machine of the session: the wait dialog's
// result; -1 after the box when it cannot.
int SendChosenMap(HWND owner, const NetGame& game, const std::string& path) {
    gChosenPath = path;
    MapSummary summary;
    // A map that cannot be summarised is treated like one with too few seats. Three occupied slots
    // need a map that seats three.
    if (BuildMapSummary(gChosenPath.c_str(), &summary) && MapSeatsPlayers(summary, OccupiedSlots(game)))
        return static_cast<int>(DialogBoxParam(nullptr, MAKEINTRESOURCE(kTransferWaitDialog), owner, &TransferWaitProc, 0));
    const std::string text = Utf8ToCp932("参加人数が多すぎます。マップを選びなおしてください。");
    MessageBox(owner, text.c_str(), GetTitleString(), MB_OK);
    return -1;
}

} // namespace

// A result of -1 brings the file dialog back for another choice. A result of 0 or 1 from the wait
// dialog is final and returned at once; cancelling the file dialog, or having no game, leaves the
// network game and answers 0.
int SelectNetMap(HWND owner) {
    NetGame* game = GetNetGame();
    for (int tries = 0; game && tries < kChoiceLimit; ++tries) {
        if (!ShowFileSelectDialog(owner, kNewGameMode)) break;
        if (const int sent = SendChosenMap(owner, *game, GetCurrentFilePath()); sent >= 0) return sent;
    }
    LeaveNetGame();
    return 0;
}

// The same sending for a path already known, without a second choice: a map that does not fit
// leaves the network game. The path becomes the current file before the check.
int SendNamedNetMap(HWND owner, const std::string& path) {
    NetGame* game = GetNetGame();
    SetCurrentFilePath(path);
    if (const int sent = game ? SendChosenMap(owner, *game, path) : -1; sent >= 0) return sent;
    LeaveNetGame();
    return 0;
}

// Both roles get both handlers; the one for confirmations does nothing until this machine has sent
// a map.
void InstallTransferHandlers(NetGame& game) {
    game.SetEventHandler(kNetEventTransfer, OnTransfer);
    game.SetEventHandler(TKCMSG_RECEIVE_OK, OnReceiveOk);
}
