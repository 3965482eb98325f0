// The tool runs the rules without a map view: the pictures of site actions and attacks show nothing.
#include "rules/site_event_display.h"

void ShowSiteEvent(int, int) {}
void PutBomberPattern(int) {}
void PaintFallenCapital(int, int) {}
