#pragma once
// How the model reports a failure that ends the start-up ("Memory Error", "Weapon Error").
// Defined by whoever hosts the model: the program shows a message box, the tool prints it,
// tests record it.

// Shows `text` with `caption` (both UTF-8) and an OK button; returns when it is dismissed.
void ShowStartupMessage(const char* text, const char* caption);
