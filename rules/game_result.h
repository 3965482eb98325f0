#pragma once
// Records the game result for the result report: 0 none, 1 the player won, 2 the player lost
// (which also stores the current turn as the player nation's fall turn). Defined with the report.
void SetGameResult(int result);
