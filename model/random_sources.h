#pragma once
// Random sources of battles: the game's own generator (network games replay it on every
// machine), the standard generator of local games, and the fixed shot-deviation sequence.
#include <cstdint>

// Sets the game generator's state (1 when the program starts).
void SeedRandom(uint32_t seed);
// The next value 0 to 32767 of the game generator.
int NextRandom();

// The next value of the fixed cyclic sequence of 30 percentages.
int16_t NextFixedPercent();
// Starts the fixed sequence again from its first value.
void ResetFixedPercent();

// The standard generator of local games: the next value 0 to 32767.
int StandardRandom();
// Seeds the standard generator (the main frame does it once from the clock).
void SeedStandardRandom(uint32_t seed);
// Test seam: StandardRandom answers from `source` while it is set; nullptr restores the generator.
void SetStandardRandomForTest(int (*source)());

// The clock time in seconds that seeds are taken from.
uint32_t ClockSeconds();
// Test seam: ClockSeconds answers from `clock` while it is set; nullptr restores the clock.
void SetClockSecondsForTest(uint32_t (*clock)());
