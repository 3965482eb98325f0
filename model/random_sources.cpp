/*
 * Supplies random numbers from three independent states: a replayable generator, a fixed cyclic
 * list and the standard engine. Seeding or resetting one leaves the others where they were.
 */
#include "model/random_sources.h"

#include <ctime>
#include <random>

namespace {

uint32_t gGameState = 1;

constexpr int16_t kFixedPercents[30] = {86, 40, 26, 12, 16, 98, 0,  11, 45, 39, 58, 11, 50, 28, 48,
                                        3,  8,  9,  50, 89, 66, 54, 20, 11, 16, 64, 81, 13, 72, 65};
int gFixedCursor = 0;

std::minstd_rand& StandardEngine() {
    static std::minstd_rand engine;
    return engine;
}
int (*gStandardForTest)() = nullptr;
uint32_t (*gClockForTest)() = nullptr;

} // namespace

void SeedRandom(uint32_t seed) { gGameState = seed; }

int NextRandom() {
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. From state 1 the new
    // state is 2745024, and its upper half gives 41.
    gGameState = gGameState * 214013u + 2531011u;
    return static_cast<int>((gGameState >> 16) & 0x7FFF);
}

int16_t NextFixedPercent() {
    int16_t value = kFixedPercents[gFixedCursor];
    // After index 29 the cursor returns to 0.
    gFixedCursor = (gFixedCursor + 1) % 30;
    return value;
}

void ResetFixedPercent() { gFixedCursor = 0; }

int StandardRandom() {
    // The engine does not advance while a test source is set.
    if (gStandardForTest) return gStandardForTest();
    return static_cast<int>((StandardEngine()() >> 8) & 0x7FFF);
}

void SeedStandardRandom(uint32_t seed) { StandardEngine().seed(seed); }

void SetStandardRandomForTest(int (*source)()) { gStandardForTest = source; }

uint32_t ClockSeconds() {
    return gClockForTest ? gClockForTest() : static_cast<uint32_t>(std::time(nullptr));
}

void SetClockSecondsForTest(uint32_t (*clock)()) { gClockForTest = clock; }
