#pragma once
// Beginning a game in the shell: the game state words, the map view and the game windows around
// a game that the start flow (or, in a network game, the lobby and map transfer) has installed.
#include <string>

#include "platform/win_types.h"

// Commands 2002 (a new game from the scenario list) and 2003 (a saved game); `path` names the
// file to start from, or is nullptr for the person to choose. Asks first whether a running game
// may close. 1 when the game began (the frame then runs the flow on), 0 with nothing changed
// when the close was refused or the start flow failed or is missing.
int BeginSingleGame(HWND frame, int mode, const char* path);
// A network game whose map and settings every machine holds: its parties come from the
// production of the first turn. The host then tells the peers where the game stands and runs
// the flow on; a joining machine waits for the host's phase.
void BeginNetGame(HWND frame);

// The game title for the game state now: the map title and "untitled" or the file's name.
std::string CurrentGameTitle();
// Gives the map view frame the game title.
void TitleMapView();
