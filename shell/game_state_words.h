#pragma once
// The shell's words about the game: whether one is open, whether it has a file, and its title.
#include <string>

#include "rules/game_active.h" // IsGameActive reads the game-active word

// Game state: 0 no game, 1 a new game without a file name, 2 a game that came from or went to a file.
inline constexpr int kNoGame = 0;
inline constexpr int kUntitledGame = 1;
inline constexpr int kFiledGame = 2;
int GetGameState();
void SetGameState(int state);
// 1 for state 1.
int IsUntitledGame();

// The game-active word: 2 while a game runs, else 0. Answers the previous value.
int SetGameActive(int value);

// The game-open flag: 1 from a game's start to its close.
int IsGameOpen();
void SetGameOpen(int open);
// Game-active word and game-open flag := 0.
void ResetGameFlags();

// The 32-byte map title of the game without trailing blanks (CP932).
std::string GetMapTitle();
// The game title (CP932): the map title, " - ", then for state 1 string-table entry 3, else
// `fileName` (the current file's name).
std::string MakeGameTitle(int state, const std::string& fileName);
