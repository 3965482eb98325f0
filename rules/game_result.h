#pragma once
// The game result and its report. Defined with the report.
#include "platform/win_types.h"

// Records the game result for the result report: 0 none, 1 the player won, 2 the player lost
// (which also stores the current turn as the player nation's fall turn).
void SetGameResult(int result);
// Runs the game result report, a modal dialog over `window`. Answers 0.
int ShowGameEffect(HWND window);
