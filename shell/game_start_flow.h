#pragma once
// The start flow of a game on this machine: the choice of a scenario or a saved game, its load,
// the model's set-up for a new game and the briefing, offered again when the person backs out
// of the briefing. The shell's BeginSingleGame runs it (installed in the game-flow table) and
// builds the windows once it answers 1.
#include "platform/win_types.h"

// Game modes, as the shell's commands: a campaign (no command starts one), a new game on a
// scenario map, a saved game.
inline constexpr int kCampaignMode = 2001;
inline constexpr int kNewGameMode = 2002;
inline constexpr int kSavedGameMode = 2003;

// The whole flow for `mode` from `path` (a file as the file system names it), or from the
// person's choice when it is nullptr, offered again when the person backs out of the briefing
// (a given path is not: the start ends). 1 once a game is loaded and its briefing was accepted;
// 0 when the choice was cancelled or the file refused (a refused file shows 22002 and leaves
// the running game and the game mode as they were).
int StartSingleGame(HWND window, int mode, const char* path);
// One choice and one load; 1 when a file was loaded.
int SelectAndLoadFile(HWND window, int mode, const char* path);

// The mode of the game last started (saving chooses the campaign save in mode 2001).
int GetGameMode();
void SetGameMode(int mode);
// The scenario row chosen last, or the running game's (0 to 13; 20 for none).
int GetScenarioNumber();
void SetScenarioNumber(int number);
