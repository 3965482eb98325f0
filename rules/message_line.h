#pragma once
// The message line below the map. Defined with the map view.

// Shows `text` (UTF-8) on the message line in palette colour `colour` and repaints it at once.
void SetMessageLine(const char* text, int colour);
