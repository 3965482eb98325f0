#pragma once
// Setting up a network game through its dialogs: the connection (10005), the session name (503,
// host), the host choice (104, joiner), the wait for the players (105), then the host's map
// choice and the condition dialog. Lobby events write into whichever of these is open (the
// current network dialog); a departure is told by a popup that closes itself after 3 seconds.
#include "platform/win_types.h"

class NetGame;

// Opens a session as host (asking its name) or prepares one to join; 1 on success, else the
// network game is left and 0.
int StartNetHost(HWND owner);
int StartNetJoin(HWND owner);
// The dialogs up to the game's start: host 105 -> map choice -> conditions; joiner 104 -> 105
// -> conditions. 0 when a step fails or the set-up was aborted, else the last step's result.
int RunNetSetup(HWND owner, int host);
// In a network game: says goodbye and closes the session.
void LeaveNetGame();
// Says goodbye in any mode.
void SendNetDisconnect();
// Asks the host for the session name (503); the dialog's result.
int AskSessionName(HWND owner);
const char* GetSessionName();

// The steps of the set-up that other dialogs provide: the host's map choice with its transfer
// and the condition dialog (host 1 / joiner 0). A missing step ends the set-up with 0.
struct NetSetupSteps {
    int (*chooseMap)(HWND owner) = nullptr;
    int (*conditions)(HWND owner, int host) = nullptr;
};
void SetNetSetupSteps(const NetSetupSteps& steps);

// The lobby's event handlers (welcome 1, slot rows 2, map choice 4, delayed OK 5, departure 17)
// on the manager.
void InstallLobbyEventHandlers(NetGame& game);
// The window events write into (104, 105 or 106 while open), or null.
HWND GetCurrentNetDialog();
void SetCurrentNetDialog(HWND dialog);
// Set when the network game ended while a lobby dialog was open.
int IsNetSetupAborted();
// The player name of a slot in the last slot table (CP932), "" for none.
const char* CachedSlotName(int slot);

// The slot rows of the wait dialogs from the manager's slot table; on the host, OK is enabled
// exactly when a joiner is in.
void ShowSlotRows(const NetGame& game);
// Presses OK of the current network dialog on the second tick of a 100 ms timer (the button may
// be disabled).
void PressOkSoon();

// What a departure does, by the manager's phase, whether the host was lost, the slot that left
// and this machine's role.
struct PeerLeftDecision {
    bool popup = false;
    int popupSlot = -1;         // -1: the "lost" text
    bool popupCloses = false;   // the popup closes the session when it ends
    bool abort = false;
    bool cancelDialog = false;  // Cancel, then 20002, to the current network dialog
    bool stopComputer = false;  // the computer stops acting, the think window closes
    bool releaseSlot = false;   // host: the slot's nation is freed and the barrier forced
    bool closeGame = false;     // TKWM_NET_CLOSE_GAME to the main frame
};
PeerLeftDecision DecidePeerLeft(int phase, int host_lost, int slot, int is_host);
void OnPeerLeft(int slot, int host_lost);

// The popup telling of a departure: "%sさんが終了または切断しました。" with the slot's cached
// name, or "ネットワークから切断されました。終了します。" for -1; it closes the session when it
// ends if close is set (only the session it was raised for).
void ShowPeerLostPopup(int slot, int close);
// A modeless top-most popup (template 107) painting its own copy of the text centred; after
// the time (ms, 0 none) it runs the callback with its value and destroys itself; OK destroys it.
HWND ShowTimedPopup(HWND owner, const char* text, const char* caption, void (*callback)(unsigned value),
                    unsigned value, UINT milliseconds);
