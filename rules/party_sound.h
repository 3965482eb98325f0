#pragma once
// The sound of a moving or acting party. Defined with the sound service.
#include <cstdint>

// With `on` 1 starts the move sound of `weapon` (once, however often asked); with 0 stops it.
void PlayPartySound(int on, uint16_t weapon);
// Stops the party sound (the map view closes).
void StopPartySound();
// The weapon whose move sound plays, or -1.
int GetPartySoundWeapon();
void ClearPartySoundWeapon();
