// What the turn flow asks of the shell's turn alarm and of the game start flow, which the program
// does not have yet: the main frame's caption does not flash and no chime sounds when a person's
// turn starts, and no start flow places the HQs on the capitals. Each answer goes when its own
// code arrives.
#include "rules/capital_positions.h"
#include "rules/turn_alarm.h"

void StopMainFrameFlashing() {}
void FlashUntilFrameActive() {}
void ChimeForTurn() {}
void SetCapitalPositions() {}
