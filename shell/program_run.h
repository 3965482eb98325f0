#pragma once
// The program from start to exit: the checks, the game state, the main frame, the data files,
// the message loop and the release of everything in reverse order.
#include <string>

#include "platform/win_play.h"
#include "shell/lobby_autopilot.h"

struct ProgramOptions {
    std::string commandLine;     // kept, not interpreted
    bool quitAfterStart = false; // close the main frame as soon as it is shown (start-up timing)
    // The launch into a network session ("--lobby-host PORT" or "--lobby-join HOST:PORT", with
    // "--lobby-name NAME"): flags 0 when none was asked for.
    DPLCONNECTION launch;
    // A launched game without a person: "--lobby-auto", with the host's "--lobby-map FILE",
    // "--lobby-players N" (2 to 4) and "--lobby-turns N" (1 to 100), and "--lobby-watch" for a
    // machine that plays no nation.
    LobbyAutopilot autopilot;
    std::string badOption;       // what was wrong with an option (it is then left out)
};

// Reads the program's own options from the command line: "--quit-after-start" and the launch
// into a network session.
ProgramOptions ParseProgramOptions(int argc, char** argv);
// Runs the program; answers the exit code (the quit message's, 0 when the loop never ran).
int RunProgram(const ProgramOptions& options);
