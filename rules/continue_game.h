#pragma once
// Asking the main frame to run the game flow on. Defined by the shell.

// Sends the continue-game message to the main frame, which runs ContinueGame (a local game) or
// marks the continue pending (a network game).
void SendContinueGame();
