#pragma once
// Whether a game is running: the main frame's game-active word. Defined by the shell.

// Non-zero while a game runs (the main frame sets it when a game starts and clears it when the
// game closes).
int IsGameActive();
