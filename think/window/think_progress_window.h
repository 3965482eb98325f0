#pragma once
// The think-progress window: a small modeless window a game on this machine shows while a
// computer nation thinks in its action phase (an animated picture, a bar in the colour of the
// nation on move, the text "コンピュータ陣営思考中" and the percentage).
#include "platform/windows.h"

// Creates the window from the template "ThinkMemoryDialogBox" (290 x 100 pixels) and shows it
// without activating it, unless the main frame is minimised. Nothing in a network game (nullptr).
HWND CreateThinkMemoryDialog(HWND owner);
// Sends the percentage to the window when it exists (a game on this machine only): -1 shows
// 100 % and closes it; so does any value while the map view is missing or hidden. Answers 1.
int SetThinkProgress(int percent);
// The window now open, nullptr when none.
HWND GetThinkMemoryDialog();
// Test seam: how many times the window has painted since the program started.
int GetThinkProgressPaintCount();
// The procedure of the window.
INT_PTR ThinkMemoryDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
