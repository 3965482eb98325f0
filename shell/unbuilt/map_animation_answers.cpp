// The program has no site-event dialog and no attack or bomb patterns over the map yet: the
// actions go on without them. The map animations' own code takes the place of this file.
#include "rules/site_event_display.h"

void ShowSiteEvent(int, int) {}
void PutBomberPattern(int) {}
