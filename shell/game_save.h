#pragma once
// Saving for the shell's commands and the save question before a game closes: whether to ask,
// which question, where to save, and the writing of the game file.
#include "platform/win_types.h"

// Answers of the save question.
inline constexpr int kQuitCancelled = 0;
inline constexpr int kQuitWithoutSaving = 1;
inline constexpr int kQuitAfterSaving = 2;

// For 2004 save, 2005 save as, 2008 quit and 2009 close (2008 counts as 2009): 1 when the command
// may go on (saved, or closing without saving), 0 when it was cancelled or the save failed.
// A game without a file asks for a name; a game with one saves over its file (the full path it
// was loaded from or saved to last).
int SaveGameWithConfirm(HWND window, int command);
// The question before a game closes: in a game on this machine with the computer on move,
// "quit without saving?" (yes 1, no 0); with a person on move, save (2), do not save (1) or
// cancel (0); in a network game, close (1) or not (0).
int AskSaveBeforeQuit(HWND window);
// Writes the running game to `path` (a campaign as its record and game pair): the previous file
// stays as it was unless the whole new one was written. 1, or 0 after the write error.
int SaveGame(const char* path);
