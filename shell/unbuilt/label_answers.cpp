// The program has no label window yet, so no victory label needs placing before a phase ends.
// Its own code takes the place of this file.
#include "rules/label_reminder.h"

int CheckVictoryLabelPlaced(int) { return 1; }
