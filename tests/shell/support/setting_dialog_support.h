#pragma once
// What the tests of the setting-up dialogs share: a new game on the 64 x 64 test map (Blue a
// person allied with Green, Red and Yellow the computer's, allied) and presses on dialog controls.
#include <string>

#include "platform/win_types.h"

// Loads the test map into the game state as a new game starts on it (production choice offered).
// False when the data or the map could not be read.
bool LoadNewTestGame();

bool Enabled(HWND dialog, int id);
void Click(HWND dialog, int id);
// Selects a combo entry and tells the dialog, as a person's choice does.
void Choose(HWND dialog, int id, int entry);
// Types into an edit and leaves it, as a person does.
void Type(HWND dialog, int id, const char* text);
// A control's text in UTF-8.
std::string Text(HWND dialog, int id);
