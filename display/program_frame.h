#pragma once
// What the map pictures need of the program's main frame (the shell defines them): the owner of
// their message boxes, and the forced quit when a whole-map image cannot be read back.
#include "platform/win_types.h"

HWND GetMainFrame();
// Ends the program without saving the settings.
int SendForceQuit();
