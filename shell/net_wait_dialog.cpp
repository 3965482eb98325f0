/*
 * Puts up one modeless box while another machine of a network game is busy. A call passes three
 * gates (network game, busy, still waiting), then creates the box if gBox is null and shows it.
 * Closing it or the timer only hides it, so the window and its timer live on for the next call;
 * destroying it clears gBox, and the next call makes a new one.
 */
#include "shell/net_wait_dialog.h"

#include "model/game_arenas.h"
#include "net/lobby_link.h"
#include "net/relay_state.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/net_mode.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr int kNetWaitDialog = 10009;
constexpr UINT_PTR kHideTimer = 3123;
constexpr UINT kHideMs = 500;

HWND gBox = nullptr;

INT_PTR NetWaitProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        SetTimer(dialog, kHideTimer, kHideMs, nullptr);
        return TRUE;
    case WM_TIMER:
        if (wparam == kHideTimer && (GetLobby() == nullptr || !IsNetBusy())) ShowWindow(dialog, SW_HIDE);
        return TRUE;
    case WM_CLOSE:
        ShowWindow(dialog, SW_HIDE);
        return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kHideTimer);
        gBox = nullptr;
        return TRUE;
    default: return FALSE;
    }
}

// A joiner waits only for the host's answer to the phase end it sent last.
bool WaitsForTheHost() {
    if (IsSingleOrHost()) return true;
    const MapHeader* header = GetMapHeader();
    const RememberedPhaseEnd& sent = GetRememberedPhaseEnd();
    // The map still standing at the nation, phase and turn of the phase end sent last means no
    // answer has been applied yet; without a map header there is nothing to wait for.
    return header && header->nationOnMove == sent.nation && header->phase == sent.phase && header->turn == sent.turn;
}

} // namespace

int ShowNetWaitDialog(HWND owner) {
    if (IsSingleGame() || !IsNetBusy() || !WaitsForTheHost()) return 0;
    if (gBox == nullptr) gBox = CreateDialogParam(nullptr, MAKEINTRESOURCE(kNetWaitDialog), owner, &NetWaitProc, 0);
    if (gBox == nullptr) return 0;
    ShowWindow(gBox, SW_SHOW);
    return 1;
}

HWND GetNetWaitDialog() { return gBox; }
