#pragma once
// Letting the user interface breathe between phase steps. Defined by the shell.

// Dispatches one waiting message (the MDI and main accelerators first). Answers 0 when none
// waited, 1 after dispatching one, -1 when it was a quit message (which is posted again).
int PumpPendingMessage();
