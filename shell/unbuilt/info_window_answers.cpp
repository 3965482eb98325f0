// The program has no information windows or label window yet: the income notice and the
// lost-aircraft notice are not shown, and no victory label needs placing before a phase ends.
// Their own code takes the place of this file.
#include <cstdint>

#include "rules/fall_notice.h"
#include "rules/income_notice.h"
#include "rules/label_reminder.h"

void ShowPliceDialog() {}
int ShowFallDialog(uint16_t, int) { return 0; }
int CheckVictoryLabelPlaced(int) { return 1; }
