#pragma once
// Repainting the information windows after the game state changed. Defined by the shell.

// The next refresh repaints everything, not only what changed.
void SetFullRefresh();
// Every open information window repaints from the game state.
void RefreshChildren();
