#pragma once
// The session behind the network game manager: the lobby's session object, the manager's link
// over it (sending, the slot as a player's local data, the end of admission, closing), the
// receive pass that hands what arrived to the manager, and the launch into a session.
#include "net/play_session.h"

// Identifies this program's sessions in searches and joins.
inline constexpr GUID kGameSessionGuid{{0x5A, 0x1C, 0x7E, 0x42, 0x93, 0x0B, 0x4D, 0x6F, 0xA8, 0x21, 0x3C, 0x95, 0xE7,
                                        0x64, 0x0D, 0xB2}};

// The session object, or null when none exists (a session object need not be in a session).
LobbySession* GetLobby();
// Makes the session object when there is none, with this program's identity; arrivals are
// announced to the window by the message (the manager's receive notice).
void PrepareNetSession(HWND notify_window, UINT notify_message);
// Opens a session as host (at most max players, that name) and sets up the manager's slots.
int HostNetSession(int max_players, const char* session_name);
// Joins the session selected in the host list; result 1 when the local player was created,
// and the manager's slots are then set up.
int JoinNetSession(int* result);
// Closes the manager's session and destroys the session object; again does nothing.
void CloseNetSession();
// Which session object is current: a timed popup closes the session only while the one it was
// raised for is still current.
unsigned NetSessionSerial();

// Hands every message waiting to the manager (system messages as joins and departures); the
// number handed over. The manager's TKWM_NET_EVENT handler runs it before dispatching.
int ReceiveNetMessages();

// At start-up: when the command line launched the program into a session, connects, creates the
// player and sets up the slots. 1 run the program, 0 end it.
int CheckLobbyLaunch(HWND notify_window, UINT notify_message);
