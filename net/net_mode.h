#pragma once
// The network mode record: whether a network game runs on this machine. The rules' questions
// (rules/net_mode.h, rules/own_nation.h) are answered from it and from the manager.

// Marks the game as on this machine only (1) or a network game (0).
void SetSingleGame(int single);
// Back to a game on this machine: the mode cleared to single, auto-play and the continue-pending
// flag cleared, the relay state and the busy masks reset.
void ResetToSingleGame();
