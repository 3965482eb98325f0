// The program has no party or weapon details pages yet: asking for one opens nothing. The
// information windows' own code takes the place of this file.
#include "rules/dialogs/detail_windows.h"

int ShowPartyDetails(HWND, uint16_t) { return 0; }
int ShowWeaponDetails(HWND, uint16_t) { return 0; }
