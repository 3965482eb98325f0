// The program has no map view yet, so no party is ever pointed at. The map view's own code takes
// the place of this file.
#include "panels/current_party.h"

uint16_t GetCurrentParty() { return 0xFFFF; }
