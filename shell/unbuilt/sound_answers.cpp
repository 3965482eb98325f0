// The program has no music or sound service yet: no music plays and the rules' sound effects
// play nothing. The service's own code takes the place of this file.
#include <cstdint>

#include "rules/effect_sound.h"
#include "rules/music.h"
#include "rules/party_sound.h"

void StopMusic() {}
void LoadNationMusic() {}
void ResumeMusic() {}
void PlayExp0Sound() {}
void PlayPartySound(int, uint16_t) {}
void PlayExp1Sound() {}
void PlayExp2Sound() {}
void PlayBombSound() {}
void PlayFireSound(int) {}
