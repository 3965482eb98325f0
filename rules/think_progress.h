#pragma once
// The small window that shows a computer nation thinking. Defined with that window.

// Opens it (a game on this machine only; nothing in a network game).
void OpenThinkProgressWindow();
