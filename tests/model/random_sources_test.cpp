/*
 * Checks a seeded generator, a fixed repeating sequence and a standard generator that a test can
 * replace. All three keep state between calls, so each test seeds or resets before it compares.
 */
#include "model/random_sources.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomSourcesTest, GameGeneratorFollowsItsFormula) {
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
    EXPECT_EQ(NextRandom(), 6334);
    // Reseeding replays the same numbers, as every machine of a network battle does.
    SeedRandom(0xDEADBEEF);
    int first[5];
    for (int& v : first) v = NextRandom();
    SeedRandom(0xDEADBEEF);
    for (int v : first) EXPECT_EQ(NextRandom(), v);
    for (int v : first) EXPECT_TRUE(v >= 0 && v <= 32767);
}

TEST(RandomSourcesTest, FixedSequenceCyclesThroughItsThirtyValues) {
    const int16_t expected[31] = {86, 40, 26, 12, 16, 98, 0,  11, 45, 39, 58, 11, 50, 28, 48, 3,
                                  8,  9,  50, 89, 66, 54, 20, 11, 16, 64, 81, 13, 72, 65, 86};
    // A draw before the reset moves the sequence off its start, so the reset itself must rewind
    // it.
    NextFixedPercent();
    ResetFixedPercent();
    // The 31st draw must be 86 again, the first of the thirty values.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(NextFixedPercent(), expected[i]) << i;
}

int Seven() { return 7; }

TEST(RandomSourcesTest, StandardGeneratorCanBeFixedByTests) {
    SetStandardRandomForTest(Seven);
    EXPECT_EQ(StandardRandom(), 7);
    // Null removes the replacement; otherwise Seven would make the replay below match trivially.
    SetStandardRandomForTest(nullptr);
    SeedStandardRandom(12345);
    int first[8];
    for (int& v : first) v = StandardRandom();
    SeedStandardRandom(12345);
    for (int v : first) {
        EXPECT_EQ(StandardRandom(), v);
        EXPECT_TRUE(v >= 0 && v <= 32767);
    }
}

} // namespace
