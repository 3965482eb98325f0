#pragma once
// The Shift key hides the names over the map while it is held: the loop polls it when idle and
// redraws the map view when it changes.

// Bits of the keys held now: 1 Shift, 2 'A', 4 'S', 8 'D', 16 Ctrl.
int GetModifierKeys();
// 1 while Shift is held, as last polled.
int IsShiftDown();
// Forgets the Shift state (before the message loop starts).
void ClearShiftFlag();
// When Shift changed since the last poll, stores it and redraws the map view.
void PollShiftKey();
