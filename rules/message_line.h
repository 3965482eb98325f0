#pragma once
// The message line of the main frame. Defined with the status labels.

// Shows `text` (UTF-8) on the message line in palette colour `colour` and repaints it at once.
void SetMessageLine(const char* text, int colour);
