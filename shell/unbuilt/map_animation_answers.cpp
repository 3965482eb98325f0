// The program has no site-event dialog yet: the occupy, destroy and repair actions go on without
// it. The map animations' own code takes the place of this file.
#include "rules/site_event_display.h"

void ShowSiteEvent(int, int) {}
