#pragma once
// The open and save dialogs of the game files, on the platform's common file dialogs: fixed
// filters and settings, the folder each starts in, and the current file path and remembered
// folder after a choice.
#include <string>

#include "platform/win_types.h"

// Dialog modes: 0 and 1 open, any other saves.
inline constexpr int kOpenMapMode = 0;
inline constexpr int kOpenGameMode = 1;
inline constexpr int kSaveGameMode = 3;

// Shows the dialog for `pattern` (the default extension is the pattern's) described as
// `description` ("desc(pattern)"), starting in `folder`. After a choice the current file path is
// the chosen file, and its folder becomes the map folder (mode 0) or the game folder (others);
// answers 1. A cancel, a refused name or a dialog error answers 0 and changes neither.
int ShowFileDialog(HWND owner, const char* description, const char* pattern, const std::string& folder, int mode);
// The game dialogs ("*.zoz" in the game folder). A name typed without an extension gets ".zoz";
// any name is taken for a game file, which the caller reads or writes.
int OpenGameDialog(HWND owner);
int SaveGameDialog(HWND owner);
