#pragma once
// Showing the command window next to the acting party. ShowCommandWindow and
// EnableToolAndCommand are defined by the shell's window table, RepaintCommandWindow with the
// command window.

// Shows (1) or hides (0) the command window; nothing when unchanged.
void ShowCommandWindow(int show);
// Around a modal step: 0 disables the tool window's buttons and hides the command window, 1 undoes
// what the matching 0 did (see the shell's window table for the network and computer cases).
void EnableToolAndCommand(int enable, int myTurnCheck);
// Repaints the command window, so that its buttons show their recomputed states.
void RepaintCommandWindow();
