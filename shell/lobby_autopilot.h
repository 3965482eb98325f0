#pragma once
// A network game without a person, for scripts that start every machine of it ("--lobby-auto"):
// a 100 ms timer answers the set-up's dialogs and plays the game as a person would. The host
// presses OK in the connection dialog once `players` machines are in and sends the named map;
// in the condition dialog every machine takes, on its turn, the first nation still free as a
// player's (a watching machine takes none: the host leaves it to the computer) and the settings
// as they stand (the host's turn limit set when asked for), and presses the start; the host
// starts once everybody chose. In the game each machine plays its person's turns (see
// autopilot_turn.h). One line goes to stderr when the game first waits in an action phase,
// "velmora: the network game began with turn N, game DIGEST", and one when it is over,
// "velmora: the network game ended in turn N, game DIGEST" (DIGEST: the sites, nations and
// parties); a game closed before its end (a machine left) writes "velmora: the network game was
// closed before its end".
#include <string>

#include "platform/win_types.h"

struct LobbyAutopilot {
    bool on = false;
    int players = 4;     // host: the machines the connection dialog waits for, itself included
    std::string mapPath; // host: the map sent to the others (UTF-8)
    int turnLimit = 0;   // host: the game's turn limit, 1 to 100; 0 keeps the map's
    bool watch = false;  // this machine plays no nation
};

// The host's map choice as the autopilot makes it: the named map, once.
int ChooseAutopilotMap(HWND owner);
// Starts the timer (settings.on) for the life of the program.
void StartLobbyAutopilot(const LobbyAutopilot& settings);
