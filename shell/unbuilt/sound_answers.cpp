// The program has no sound service yet: the rules' sound effects play nothing. The sound
// service's own code takes the place of this file.
#include <cstdint>

#include "rules/effect_sound.h"
#include "rules/party_sound.h"

void PlayExp0Sound() {}
void PlayPartySound(int, uint16_t) {}
