// What the turn flow asks of the game start flow, which the program does not have yet: no start
// flow places the HQs on the capitals. The answer goes when its own code arrives.
#include "rules/capital_positions.h"

void SetCapitalPositions() {}
