#pragma once
// The main frame's game-active word as the headless tool keeps it: a subcommand that runs the
// game flow sets it when its game starts; the rules' SetGameOver clears it.

void SetToolGameActive(int active);
