// Letters B, N, O, Q and R: advancing on the target HQ, and N and O defending the own HQ.
#include "rules/hex_geometry.h"
#include "tests/support/packed_value.h"
#include "tests/think/letter_fixture.h"

namespace {

// Checks the letters that send a party toward the target nation's HQ, and the two that turn back
// when their own HQ is threatened. The fixture puts the HQ of nation 2 at (1, 1) and that of
// nation 1 at (14, 2) on a 16-wide map. Each test runs a letter on one party, then compares its
// answer, the issued order and the party's distance to an HQ.
class LetterAdvanceTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        MakeGame(16, 1, 1, 14, 2);
    }
};

struct AdvanceCase {
    int (*letter)();
    const char* name;
    uint16_t group;
    bool advances;
};

TEST_F(LetterAdvanceTest, EachLetterAdvancesOnlyItsCategoryGroups) {
    const AdvanceCase cases[] = {
        {ThinkLetterB, "B", 10, true}, {ThinkLetterB, "B", 0, false}, {ThinkLetterN, "N", 2, true},
        {ThinkLetterN, "N", 3, false}, {ThinkLetterO, "O", 3, true},  {ThinkLetterO, "O", 6, false},
        {ThinkLetterQ, "Q", 6, true},  {ThinkLetterQ, "Q", 5, false}, {ThinkLetterR, "R", 8, true},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " group " + std::to_string(c.group));
        const uint16_t u = AddParty(2, Kind(kKindA, {.group = c.group}), 2, 2);
        const int before = Distance(u, 14, 2);
        EXPECT_EQ(Run(c.letter, u), c.advances ? 1 : 0);
        if (c.advances) {
            EXPECT_EQ(Value(Issued().type), kOrderMove);
            // From (2, 2) the HQ is 12 hexes away, so 6 must remain.
            EXPECT_EQ(Distance(u, 14, 2), before - 6) << "a whole turn's move toward the target HQ";
        } else {
            EXPECT_EQ(Value(Issued().type), kNoOrder);
        }
        // Frees (2, 2) for the next case, which also redefines the same kind.
        RemoveParty(u);
    }
}

TEST_F(LetterAdvanceTest, NoAdvanceWhenUnfitAMunitionOrWithoutATarget) {
    const uint16_t u = AddParty(2, Kind(kKindA, {}), 2, 2);
    Party(u).strength = 5;
    EXPECT_EQ(Run(ThinkLetterR, u), 0) << "condition 2";
    // Each obstacle is lifted before the next is set, so every refusal has a single cause.
    Party(u).strength = 10;
    Party(u).munitionFlags = 1;
    EXPECT_EQ(Run(ThinkLetterR, u), 0) << "a launched munition";
    Party(u).munitionFlags = 0;
    SetHq(1, 255, 255);
    EXPECT_EQ(Run(ThinkLetterR, u), 0) << "the target HQ is off the grid";
    // Nation 1 becomes an ally, and the reset drops the target chosen earlier; its HQ is back on
    // the grid, so that cannot be the reason.
    Nation(2).allianceMask |= 0x01;
    SetHq(1, 14, 2);
    ResetThinkState();
    EXPECT_EQ(Run(ThinkLetterR, u), 0) << "no nation ever chosen to advance on";
    EXPECT_EQ(Value(Issued().type), kNoOrder);
}

TEST_F(LetterAdvanceTest, NAndODefendTheThreatenedHqWhereOthersAdvance) {
    SetHq(2, 6, 6);
    AddParty(1, kTank, 9, 6); // within 8 hexes of the own HQ
    for (int (*letter)() : {ThinkLetterN, ThinkLetterO, ThinkLetterR}) {
        const bool defends = letter != ThinkLetterR;
        const uint16_t u = AddParty(2, Kind(kKindA, {.group = static_cast<uint16_t>(letter == ThinkLetterO ? 3 : 0)}), 12, 12);
        EXPECT_EQ(Run(letter, u), 1);
        // The threat is noted for R as well, so the different direction comes from the letter and
        // not from the state.
        ASSERT_TRUE(Think().nearThreat);
        if (defends)
            EXPECT_LT(Distance(u, 6, 6), 6) << "back toward the own HQ";
        else
            EXPECT_LT(Distance(u, 14, 2), 10) << "on toward the target HQ";
        RemoveParty(u);
    }
}

} // namespace
