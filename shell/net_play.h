#pragma once
// The program's network game manager: made at start-up with its events posted to the main frame
// as TKWM_NET_EVENT, each of which hands what the session received to the manager and runs one
// event; the lobby launch check; released at exit.
#include "platform/win_types.h"

// Start-up steps 10 and 12: the manager (any old one goes), every part's event handlers, the
// set-up steps of the lobby and the network mode's entries of the game flow.
void CreateNetManager(HWND frame);
// Start-up step 13: 1 to run the program, 0 (after the box) when a launch into a session failed.
int CheckNetLaunch(HWND frame);
// TKWM_NET_EVENT: the session's arrivals to the manager, then one event. 0.
LRESULT OnNetEvent();
// TKWM_NET_REBIND: the events go to `frame` again.
void RebindNetManager(HWND frame);
// Exit: the session closes and the manager goes.
void ReleaseNetManager();
