#pragma once
// Telling the windows that the phase moved on. Defined by the shell's window table.

// The tool window learns the phase changed (with the nation on move).
void NotifyToolPhaseChanged();
// Every open child window learns the phase changed: `nationChanged` when another nation is on
// move, `turnChanged` when the turn advanced or the game ended.
void BroadcastPhaseChanged(int nationChanged, int turnChanged);
