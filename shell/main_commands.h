#pragma once
// The main frame's commands: menu items, accelerators of table 300 and the tool window's buttons.
#include "platform/win_types.h"

// Runs command `id` (lParam: the command's argument, as 2009's "close without asking").
// A command that needs a game in some state does nothing outside it (accelerators reach
// commands whose menu items are greyed); a step whose dialog or window is missing is skipped.
void OnMainCommand(HWND frame, int id, LPARAM lparam);
// TKWM_NET_LAUNCHED: the session the command line launched this machine into goes on into its
// set-up as host or joiner (the launch chose the session, so no dialog choosing one opens); a
// set-up that fails or is cancelled leaves it for a local game. Nothing while a game is open.
void RunLaunchedNetSetup(HWND frame, bool host);
// The window-table index a toggle command shows or hides; -1 for any other command.
int ToggledWindowOfCommand(int id);

// What the end-of-phase command (2014) depends on.
struct EndPhaseRequest {
    bool gameRuns = false;         // the game-active word and the game-open flag are set
    bool computerActing = false;
    bool singleGame = true;        // a game on this machine only
    bool onMovePlayedHere = false; // a person at this machine plays the nation on move
    bool netBusy = false;          // some machine is still applying an action
    bool phaseEndPending = false;  // the tool window already sent this phase's end
    int phase = 0;
};
// Whether the command ends the action phase: a running game the computer is not playing; in a
// network game only for a nation played here, while nobody is busy and no phase end is pending;
// and only in the action phase.
bool EndsActionPhase(const EndPhaseRequest& request);
