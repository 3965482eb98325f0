#pragma once
// A set-up without a person, for scripts that start every machine of a network game
// ("--lobby-auto"): a 100 ms timer answers the set-up's dialogs as a person would. The host
// presses OK in the connection dialog once `players` machines are in and sends the named map;
// in the condition dialog every machine takes, on its turn, the first nation still free as a
// player's and the settings as they stand, and presses the start; the host starts once
// everybody chose. When the game first waits in an action phase, one line goes to stderr:
// "velmora: the network game began with turn N, game DIGEST" (the sites, nations and parties).
#include <string>

#include "platform/win_types.h"

struct LobbyAutopilot {
    bool on = false;
    int players = 4;     // host: the machines the connection dialog waits for, itself included
    std::string mapPath; // host: the map sent to the others (UTF-8)
};

// The host's map choice as the autopilot makes it: the named map, once.
int ChooseAutopilotMap(HWND owner);
// Starts the timer (settings.on) for the life of the program.
void StartLobbyAutopilot(const LobbyAutopilot& settings);
