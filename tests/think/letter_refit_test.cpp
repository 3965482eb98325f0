// Letters C (refit), D (supply party) and V (withdraw to replenish).
#include "rules/hex_geometry.h"
#include "tests/support/packed_value.h"
#include "tests/think/letter_fixture.h"

namespace {

// The HQs lie in opposite corners, the thinking nation's at (0, 0) and the enemy's at (15, 15). C
// and D take the length of their search in byte 3, the second parameter byte that Run passes.
class LetterRefitTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        MakeGame(16, 0, 0, 15, 15);
    }
    // A party in condition 1: fuel below half its loadout's.
    void LowOnFuel(uint16_t u) { Party(u).fuel = 10; }
};

TEST_F(LetterRefitTest, CBoardsAnOwnCarrierOutsideAPort) {
    const uint16_t jet = AddParty(2, Kind(kKindA, {.base = kJet, .supply = 0x01, .carriableBy = 0x01}), 1, 2);
    LowOnFuel(jet);
    const uint16_t carrier = AddParty(2, Kind(kKindB, {.group = 7, .classCode = 42, .capacity = 2}), 4, 2);
    EXPECT_EQ(Run(ThinkLetterC, jet, 0, 1), 1);
    EXPECT_EQ(Value(Issued().type), kOrderLoad);
    EXPECT_EQ(Value(Issued().carrier), carrier);
    // The letter also carries the order out: the jet's index is already in the carrier's first
    // cargo slot.
    EXPECT_EQ(Party(carrier).cargo[0], jet);
}

TEST_F(LetterRefitTest, CEntersAnOwnSiteThatServesItsCondition) {
    const uint16_t tank = AddParty(2, Kind(kKindA, {.supply = 0x01}), 1, 2);
    AddSite(30, 4, 2, 2); // services, no replenishment
    LowOnFuel(tank);
    EXPECT_EQ(Run(ThinkLetterC, tank, 0, 1), 1);
    EXPECT_TRUE(IssuedTo(kOrderStore, 4, 2));

    // Row kKindA still holds the kind made for the tank, so this party has the same supply flag
    // 0x01.
    const uint16_t weak = AddParty(2, kKindA, 1, 6);
    Party(weak).strength = 5; // condition 2 needs a replenishing site
    // A site of type 30 is enough for low fuel but not for low strength. Once one of type 27
    // stands at (3, 6), the same call succeeds.
    EXPECT_EQ(Run(ThinkLetterC, weak, 0, 1), 0);
    AddSite(27, 3, 6, 2);
    EXPECT_EQ(Run(ThinkLetterC, weak, 0, 1), 1);
    EXPECT_TRUE(IssuedTo(kOrderStore, 3, 6));
}

TEST_F(LetterRefitTest, CMovesNextToAnOwnSupplyPartyWithinItsLongerSearch) {
    const uint16_t tank = AddParty(2, Kind(kKindA, {.supply = 0x04}), 1, 2);
    LowOnFuel(tank);
    AddParty(2, Kind(kKindB, {.classCode = 33}), 12, 2);
    EXPECT_EQ(Run(ThinkLetterC, tank, 0, 1), 0) << "beyond one turn's search";
    // The supply party is 11 hexes away. One turn's search does not get there, three do, and the
    // order is then a plain move that brings the tank nearer.
    EXPECT_EQ(Run(ThinkLetterC, tank, 0, 3), 1);
    EXPECT_EQ(Value(Issued().type), kOrderMove);
    EXPECT_LT(Distance(tank, 12, 2), 11);
}

TEST_F(LetterRefitTest, CBesideItsSupplyPartyStaysBesideIt) {
    const uint16_t tank = AddParty(2, Kind(kKindA, {.supply = 0x04}), 2, 2);
    LowOnFuel(tank);
    AddParty(2, Kind(kKindB, {.classCode = 33}), 3, 2);
    // The return value is left unchecked, because the rule is about the place: the tank must still
    // be 1 hex from (3, 2) whether or not an order was given.
    Run(ThinkLetterC, tank, 0, 1);
    EXPECT_EQ(Distance(tank, 3, 2), 1) << "its own hex is no place to move to, nor a reason to leave";
}

TEST_F(LetterRefitTest, CKeepsASiteBesideASupplyPartyAsASiteToEnter) {
    // With both flags the hex (4, 2) qualifies twice, as a site and as a neighbour of the supply
    // party at (5, 2). Entering the site must win over the mere move.
    const uint16_t tank = AddParty(2, Kind(kKindA, {.supply = 0x01 | 0x04}), 1, 2);
    LowOnFuel(tank);
    AddSite(30, 4, 2, 2);
    AddParty(2, Kind(kKindB, {.classCode = 33}), 5, 2);
    EXPECT_EQ(Run(ThinkLetterC, tank, 0, 1), 1);
    EXPECT_TRUE(IssuedTo(kOrderStore, 4, 2)) << "stored, not only moved next to the supply party";
}

TEST_F(LetterRefitTest, CLeavesFitPartiesAndPartiesInsideSites) {
    const uint16_t tank = AddParty(2, Kind(kKindA, {.supply = 0x01}), 1, 2);
    AddSite(30, 4, 2, 2);
    EXPECT_EQ(Run(ThinkLetterC, tank, 0, 1), 0) << "condition 0";
    LowOnFuel(tank);
    // The tank is low on fuel by now, and rewriting its row changes the supply flags alone, so the
    // 0 is due to them.
    Kind(kKindA, {.supply = 0x02});
    EXPECT_EQ(Run(ThinkLetterC, tank, 0, 1), 0) << "supply flags without 0x01, 0x04 or 0x08";
    EXPECT_EQ(Value(Issued().type), kNoOrder);
}

TEST_F(LetterRefitTest, DHoldsBesideAServedPartyElseGoesWhereOwnPartiesGather) {
    const uint16_t supply = AddParty(2, Kind(kKindB, {.classCode = 33}), 2, 2);
    EXPECT_EQ(Run(ThinkLetterD, supply, 0, 6), 0) << "no own party near: every hex scores 0";
    EXPECT_EQ(Value(Issued().type), kNoOrder);

    // This jet stands right beside the supply party. If it counted as served, the letter would
    // hold here and not go to the pair further down.
    const uint16_t jet = AddParty(2, kJet, 3, 2); // class 0: not served by class code 33
    AddParty(2, kJet, 4, 5);
    AddParty(2, kJet, 5, 5);
    Run(ThinkLetterD, supply, 0, 6);
    EXPECT_EQ(Value(Issued().type), kOrderMove);
    // Both hexes of the pair are taken, so each distance is at least 1, and a sum of 2 means the
    // supply party touches both.
    EXPECT_EQ(Distance(supply, 4, 5) + Distance(supply, 5, 5), 2) << "beside both of the pair";
    (void)jet;

    // Takes the first supply party out of the game, so that the second half starts with a single
    // one back at (2, 2).
    RemoveParty(supply);
    const uint16_t held = AddParty(2, Kind(kKindB, {.classCode = 33}), 2, 2);
    AddParty(2, kTank, 2, 3); // class 2 beside it
    // Holding is an order of its own, a move to the party's own hex, unlike the first run, where
    // no order was given at all.
    Run(ThinkLetterD, held, 0, 12);
    EXPECT_TRUE(IssuedTo(kOrderMove, 2, 2)) << "holds its place";
}

TEST_F(LetterRefitTest, VWithdrawsIntoAnOwnReplenishingSiteItsKindMayEnter) {
    // Flag 0x02 alone does not let C act, as the test above shows, but V withdraws such a party.
    const uint16_t weak = AddParty(2, Kind(kKindA, {.supply = 0x02}), 1, 2);
    Party(weak).strength = 5;
    AddSite(31, 3, 2, 2); // a port admits ships only
    EXPECT_EQ(Run(ThinkLetterV, weak), 0);
    AddSite(27, 4, 3, 2);
    EXPECT_EQ(Run(ThinkLetterV, weak), 1);
    EXPECT_TRUE(IssuedTo(kOrderStore, 4, 3));
    EXPECT_EQ(Value(Issued().hasDestination), 1);

    const uint16_t there = AddParty(2, kKindA, 7, 7);
    AddSite(27, 7, 7, 2);
    // Party and site share this hex, so the cell is made to name the party after the site has been
    // put there.
    Cell(7, 7).party = there;
    Party(there).strength = 4;
    EXPECT_EQ(Run(ThinkLetterV, there), 1);
    EXPECT_EQ(Value(Issued().type), kOrderStore);
    EXPECT_EQ(Value(Issued().hasDestination), 0) << "already on a fitting site: stored without a move";

    // Site words of a damaged record name no site: a free record, an index beyond the table.
    const uint16_t damaged = AddParty(2, kKindA, 14, 13);
    Party(damaged).strength = 3;
    const uint16_t freed = AddSite(27, 15, 13, 2);
    Site(freed).type = kNoIndex;
    Cell(14, 14).site = 999;
    // The owner word says nation 2, so the hex looks like an own site and only the index 999 can
    // rule it out.
    Cell(14, 14).siteOwner = 2;
    EXPECT_EQ(Run(ThinkLetterV, damaged), 0);

    const uint16_t strong = AddParty(2, kKindA, 1, 9);
    // One more than the strength of 5 at which `weak` withdrew.
    Party(strong).strength = 6;
    EXPECT_EQ(Run(ThinkLetterV, strong), 0);
}

} // namespace
