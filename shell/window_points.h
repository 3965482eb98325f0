#pragma once
// Window points: where each window of the table stood and whether it was open, kept in the
// settings. Every window restores its point when it is made and saves it when it goes.
#include "platform/win_types.h"

void SetWindowPointState(int index, int state);
int GetWindowPointState(int index);
// Stores the window's place (popups and the chat in screen coordinates, MDI children in the MDI
// client's, the main frame with its size). 1, or 0 when the window does not exist.
int SaveWindowPoint(int index);
// Moves (and for the party table, map view frame and main frame sizes) the window to its
// stored place; the main frame is also shown as it was stored.
void RestoreWindowPoint(HWND hwnd, int index);
