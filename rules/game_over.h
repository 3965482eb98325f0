#pragma once
// Tells the main frame that the game has ended (it shows the result and closes the game).
// Defined by the shell; the victory test calls it after recording the result.
void SetGameOver();
// Another machine announced the end: the flag is set and the map redrawn.
void MarkGameOver();
