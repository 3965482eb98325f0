// Letters A, M and S: occupying and repairing sites.
#include "rules/hex_geometry.h"
#include "tests/support/packed_value.h"
#include "tests/think/letter_fixture.h"

namespace {

// Every test starts on a 16 x 16 plain with one party of nation 2 at (1, 1) and adds only the
// sites it needs. The last argument of AddSite is the owner: 1 hostile, 0 neutral, 2 own.
class LetterOccupyTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        MakeGame(16);
        SetHq(2, 0, 0);
        occupier = AddParty(2, Kind(kKindA, {.ability = 0x0001}), 1, 1);
    }
    uint16_t occupier = 0;
};

TEST_F(LetterOccupyTest, AOccupiesTheNearestHostileSiteInReach) {
    AddSite(30, 5, 1, 1);
    AddSite(30, 3, 1, 0); // neutral, nearer
    AddSite(30, 2, 2, 2); // own
    // On the party's row the neutral site is 2 hexes away and the hostile one 4. The own site at
    // (2, 2) is closer still but must not be picked.
    EXPECT_EQ(Run(ThinkLetterA, occupier), 1);
    EXPECT_TRUE(IssuedTo(kOrderOccupy, 3, 1));
    EXPECT_EQ(Party(occupier).x, 3);
}

TEST_F(LetterOccupyTest, APassesOverSitesOfItsOwnOrAlliedNationAndUnfitParties) {
    SetNation(3, kControllerComputer, 0x02);
    Nation(2).allianceMask |= 0x04;
    AddSite(30, 3, 1, 2);
    AddSite(30, 4, 1, 3);
    EXPECT_EQ(Run(ThinkLetterA, occupier), 0);
    EXPECT_EQ(Value(Issued().type), kNoOrder);

    // A hostile site is now there to take, so only the low strength can explain the 0 below.
    AddSite(30, 5, 1, 1);
    Party(occupier).strength = 5; // condition 2
    EXPECT_EQ(Run(ThinkLetterA, occupier), 0);
    EXPECT_EQ(Value(Issued().type), kNoOrder);
}

TEST_F(LetterOccupyTest, ARepairsTheNearestOwnDestroyedSiteWhenNothingIsToOccupy) {
    // Kind rewrites the table row in place, so the party from SetUp changes kind without being
    // added again.
    Kind(kKindA, {.ability = 0x0801});
    const uint16_t whole = AddSite(30, 2, 1, 2);
    const uint16_t ruin = AddSite(30, 4, 1, 2);
    // The intact site at (2, 1) is nearer, so distance alone would pick the wrong one.
    Site(ruin).durability = 0;
    (void)whole;
    EXPECT_EQ(Run(ThinkLetterA, occupier), 1);
    EXPECT_TRUE(IssuedTo(kOrderRepair, 4, 1));

    Kind(kKindA, {.ability = 0x0001}); // occupies only: the ruin is nothing to it
    // Clears what the repair order left on the party, so that the 0 comes from the missing ability
    // bit.
    Party(occupier).status = 0;
    EXPECT_EQ(Run(ThinkLetterA, occupier), 0);
}

TEST_F(LetterOccupyTest, MOccupiesWithinReachAndMovesTowardASiteFurtherAway) {
    AddSite(30, 12, 1, 1);
    EXPECT_EQ(Run(ThinkLetterM, occupier, 1), 0) << "one turn's reach finds nothing";
    EXPECT_EQ(Value(Issued().type), kNoOrder);

    EXPECT_EQ(Run(ThinkLetterM, occupier, 3), 1);
    EXPECT_EQ(Value(Issued().type), kOrderMove);
    // The party started at x 1 on the same row, 11 hexes from the site.
    EXPECT_LT(HexDistance(Party(occupier).x, Party(occupier).y, 12, 1), 11) << "it came nearer";

    AddSite(30, 3, 2, 1);
    Party(occupier).status = 0;
    EXPECT_EQ(Run(ThinkLetterM, occupier, 3), 1);
    EXPECT_EQ(Value(Issued().type), kOrderOccupy);
}

TEST_F(LetterOccupyTest, SOccupiesTheHostileSiteItStandsOnOnly) {
    AddSite(30, 1, 1, 2);
    EXPECT_EQ(Run(ThinkLetterS, occupier), 0) << "its own nation's site";
    EXPECT_EQ(Value(Issued().type), kNoOrder);

    const uint16_t other = AddParty(2, Kind(kKindA, {.ability = 0x0001}), 4, 4);
    AddSite(30, 4, 4, 1);
    EXPECT_EQ(Run(ThinkLetterS, other), 1);
    EXPECT_EQ(Value(Issued().type), kOrderOccupy);
    EXPECT_EQ(Value(Issued().hasDestination), 0);
}

// No site is added, so the order can only come from the status, and its destination is the party's
// own hex.
TEST_F(LetterOccupyTest, STransformedPartyOccupiesWithoutTheSiteTest) {
    Party(occupier).status = kPartyTransformed;
    Run(ThinkLetterS, occupier);
    EXPECT_EQ(Value(Issued().type), kOrderOccupy);
    EXPECT_EQ(Value(Issued().destX), 1);
}

} // namespace
