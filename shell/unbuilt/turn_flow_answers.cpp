// What the turn flow asks of the shell's turn alarm, which the program does not have yet: the
// main frame's caption does not flash and no chime sounds when a person's turn starts. Each
// answer goes when its own code arrives.
#include "rules/turn_alarm.h"

void StopMainFrameFlashing() {}
void FlashUntilFrameActive() {}
void ChimeForTurn() {}
