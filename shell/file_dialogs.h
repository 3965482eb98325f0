#pragma once
// The openers of the game's files, on the game's own file choosers: the folder each starts in,
// and the current file path and remembered folder after a choice.
#include "platform/win_types.h"

// The saved-game chooser ("*.zoz" in the game folder; a pattern typed as the name lists other
// files, "*.vez" the maps). After a choice the current file path is the chosen file and its
// folder the game folder, or the map folder for a map, so saving the game still starts in the
// game folder; answers 1. A cancel answers 0 and changes nothing.
int OpenGameDialog(HWND owner);
// The save dialog in the game folder; a name typed without an extension gets ".zoz". The
// caller writes the game to the current file path.
int SaveGameDialog(HWND owner);
