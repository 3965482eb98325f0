// Letters E (fire in place), F (attack; munition flight), G and X (move toward a target), H and
// W (route toward a target).
#include "rules/flow_flags.h"
#include "rules/hex_geometry.h"
#include "tests/support/packed_value.h"
#include "tests/think/letter_fixture.h"

namespace {

// Checks the letters that attack or close in on enemies. The fixture supplies a tank-like enemy
// kind without defence, so scoring has a clearly better target than a normal tank. The tests run a
// letter on one party and read the issued order together with the strengths and positions it left
// behind. Launched munitions share letter F but act only while the munition phase is on, so their
// tests switch it on first and TearDown switches it off again.
class LetterAttackTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        MakeGame(16, 0, 0, 15, 15);
        // A soft enemy kind: the same as the tank but without defence, so more of it falls.
        Kind(kKindD, {});
        // Must follow Kind, which fills in the record that this loop then edits.
        for (int c = 0; c < 6; ++c)
            Weapon(kKindD).defence[c] = 0;
    }
    void TearDown() override {
        // The phase outlives a single test, so leaving it on would make ordinary parties refuse
        // letter F in later ones.
        SetMunitionPhase(0);
        LetterTest::TearDown();
    }
    // A launched munition of nation 2 at (x, y) aimed at `target` (or none) at (destX, destY).
    uint16_t Munition(int x, int y, uint16_t target, int destX, int destY) {
        const uint16_t munition = AddParty(2, Kind(kKindA, {}), x, y);
        // This flag is what makes an ordinary party count as a launched munition.
        Party(munition).munitionFlags = 1;
        // With kNoIndex here the munition aims at the hex (destX, destY) itself.
        Party(munition).destinationOrTarget = target;
        Party(munition).destX = static_cast<uint16_t>(destX);
        Party(munition).destY = static_cast<uint16_t>(destY);
        return munition;
    }
    // A ranged kind of category group 3 whose first armament reaches `range` hexes.
    uint16_t Ranged(uint16_t range) {
        // Redefines kind A for all parties that use it, so a later Kind(kKindA, ...) call replaces
        // these settings.
        Kind(kKindA, {.group = 3});
        Weapon(kKindA).armaments[0].range = range;
        Weapon(kKindA).armaments[0].kind = 2;
        return kKindA;
    }
};

TEST_F(LetterAttackTest, EFiresInPlaceAtTheBestScoredTarget) {
    const uint16_t gun = AddParty(2, Ranged(3), 2, 2);
    const uint16_t hard = AddParty(1, kTank, 4, 2);
    const uint16_t soft = AddParty(1, kKindD, 5, 2);
    // Range 3 covers both enemies, at 2 and 3 hexes, so the score decides and not the distance.
    EXPECT_EQ(Run(ThinkLetterE, gun), 1);
    EXPECT_EQ(Value(Issued().type), kOrderBattle);
    EXPECT_EQ(Value(Issued().hasDestination), 0);
    EXPECT_EQ(Value(Issued().targetX), 5);
    EXPECT_LT(Party(soft).strength, 10);
    EXPECT_EQ(Party(hard).strength, 10);
    EXPECT_EQ(Party(gun).x, 2);
}

TEST_F(LetterAttackTest, EFiltersGroupScoreStrengthAndAmmunition) {
    const uint16_t gun = AddParty(2, Ranged(3), 2, 2);
    AddParty(1, kKindD, 4, 2);
    // The arguments after the party are the minimum score and the minimum strength; 250 and 11 are
    // each more than this gun can meet.
    EXPECT_EQ(Run(ThinkLetterE, gun, 250), 0) << "below the minimum score";
    EXPECT_EQ(Run(ThinkLetterE, gun, 0, 11), 0) << "below the minimum strength";
    Party(gun).ammo[0] = 0;
    Weapon(kKindA).loadouts[1].ammo[0] = 0; // condition stays 0
    EXPECT_EQ(Run(ThinkLetterE, gun), 0) << "no ammunition";
    // Ammunition is restored so that the category group is the only thing left to refuse.
    Party(gun).ammo[0] = 5;
    Kind(kKindA, {.group = 0});
    EXPECT_EQ(Run(ThinkLetterE, gun), 0) << "category group 0";
    EXPECT_EQ(Value(Issued().type), kNoOrder);
}

TEST_F(LetterAttackTest, FRangedFiresAtTheBetterTargetOnce) {
    const uint16_t gun = AddParty(2, Kind(kKindA, {}), 2, 2);
    Weapon(kKindA).armaments[0].range = 3;
    const uint16_t hard = AddParty(1, kTank, 4, 2);
    const uint16_t soft = AddParty(1, kKindD, 2, 4);
    // Both enemies are two hexes away and in range. F tries its candidates best first, and the
    // first attack sets kPartyActed, which blocks the next one.
    EXPECT_EQ(Run(ThinkLetterF, gun), 1);
    EXPECT_EQ(Value(Issued().targetX), 2);
    EXPECT_EQ(Value(Issued().targetY), 4);
    EXPECT_LT(Party(soft).strength, 10);
    EXPECT_EQ(Party(hard).strength, 10) << "the second candidate's attack is refused: the party has acted";
    EXPECT_TRUE(Party(gun).status & kPartyActed);
}

TEST_F(LetterAttackTest, FStopsWhenCounterFireDestroyedTheParty) {
    const uint16_t tank = AddParty(2, Kind(kKindA, {}), 2, 2);
    for (int c = 0; c < 6; ++c)
        Weapon(kKindA).defence[c] = 0;
    // Index 2 is the target class of tanks, which kind A belongs to.
    Weapon(kKindD).armaments[0].power[2] = 2000; // its counter-fire leaves nothing of the tank
    AddParty(1, kKindD, 3, 2);
    // A second candidate within reach: had F gone on after the loss, the issued order would name
    // (2, 3).
    AddParty(1, kTank, 2, 3);
    EXPECT_EQ(Run(ThinkLetterF, tank), 1);
    ASSERT_EQ(Party(tank).weapon, kNoIndex) << "the counter-fire destroyed it";
    EXPECT_EQ(Value(Issued().targetX), 3) << "no order for a destroyed party";
    EXPECT_EQ(Value(Issued().targetY), 2);
}

TEST_F(LetterAttackTest, AThinkStepRunsTheLetterOfTheCurrentCommandOnTheParty) {
    SetThinkLetterHandlerForTest('F', &ThinkLetterF);
    const uint16_t tank = AddParty(2, Kind(kKindA, {}), 2, 2);
    const uint16_t enemy = AddParty(1, kKindD, 5, 2);
    SetList({{'F', 1, {0, 0, 0}, 0}});
    // Prepare has to succeed on the list before ThinkStep can take a command from it. Here the
    // letter is reached through its registered handler and not called directly.
    ASSERT_EQ(Prepare(), 1);
    ThinkStep();
    EXPECT_EQ(Value(Think().order.party), tank);
    EXPECT_EQ(Value(Think().order.type), kOrderBattle);
    EXPECT_LT(Party(enemy).strength, 10);
}

TEST_F(LetterAttackTest, FCloseAttackMovesNextToItsTargetFirst) {
    const uint16_t tank = AddParty(2, Kind(kKindA, {}), 2, 2);
    const uint16_t enemy = AddParty(1, kKindD, 6, 2);
    // The target is four hexes away, so the battle order carries a destination beside it and the
    // party moves there before it fires.
    EXPECT_EQ(Run(ThinkLetterF, tank), 1);
    EXPECT_EQ(Value(Issued().type), kOrderBattle);
    EXPECT_EQ(Value(Issued().hasDestination), 1);
    EXPECT_EQ(HexDistance(Issued().destX, Issued().destY, 6, 2), 1);
    EXPECT_EQ(Distance(tank, 6, 2), 1);
    EXPECT_LT(Party(enemy).strength, 10);

    const uint16_t weak = AddParty(2, Kind(kKindA, {}), 2, 9);
    AddParty(1, kKindD, 4, 9);
    // The enemy is only two hexes away, so strength 4 against a minimum of 5 is what stops it.
    Party(weak).strength = 4;
    EXPECT_EQ(Run(ThinkLetterF, weak, 0, 5), 0) << "below the minimum strength";
}

TEST_F(LetterAttackTest, MunitionStrikesItsTargetOrItsEmptyHexFromTheNearestFreeNeighbour) {
    SetMunitionPhase(1);
    uint16_t munition = Munition(1, 2, kNoIndex, 4, 2);
    EXPECT_EQ(Run(ThinkLetterF, munition), 1);
    EXPECT_EQ(Value(Issued().type), kOrderDestroy);
    // (3, 2) is the neighbour of the aim nearest to the start at (1, 2). With no party on the
    // aimed hex the order is a destroy, not a battle.
    EXPECT_TRUE(IssuedTo(kOrderDestroy, 3, 2));
    EXPECT_EQ(Value(Issued().targetX), 4);

    // Beside its aim: its own hex holds a party (itself), so it strikes from another neighbour.
    RemoveParty(munition);
    munition = Munition(3, 2, kNoIndex, 4, 2);
    EXPECT_EQ(Run(ThinkLetterF, munition), 1);
    EXPECT_EQ(Value(Issued().type), kOrderDestroy);
    EXPECT_FALSE(IssuedTo(kOrderDestroy, 3, 2));
    EXPECT_EQ(HexDistance(Issued().destX, Issued().destY, 4, 2), 1);

    RemoveParty(munition);
    const uint16_t target = AddParty(1, kKindD, 5, 6);
    // The stored aim (3, 6) is stale. Since the target is visible, its present hex (5, 6) is used,
    // and the strike comes from (4, 6), the side facing the munition.
    const uint16_t seeker = Munition(1, 6, target, 3, 6); // the target has moved on from here, in sight
    Run(ThinkLetterF, seeker);
    EXPECT_EQ(Value(Issued().type), kOrderBattle);
    EXPECT_EQ(Value(Issued().targetX), 5);
    EXPECT_TRUE(IssuedTo(kOrderBattle, 4, 6));
}

TEST_F(LetterAttackTest, MunitionWhoseTargetIsOutOfSightHoldsItsHex) {
    SetMunitionPhase(1);
    const uint16_t target = AddParty(1, kKindD, 5, 2);
    Party(target).status = kPartyStowed; // inside: no one sees it
    // A stowed party must also leave the map cell, or the hex would still show it.
    Cell(5, 2).party = kNoIndex;
    const uint16_t munition = Munition(1, 2, target, 3, 2);
    Run(ThinkLetterF, munition);
    // Holding is issued as a move to the hex the munition already occupies.
    EXPECT_TRUE(IssuedTo(kOrderMove, 1, 2));

    const uint16_t lost = Munition(1, 8, kNoIndex, 300, 2); // a damaged record: nothing is read off the grid
    Run(ThinkLetterF, lost);
    EXPECT_TRUE(IssuedTo(kOrderMove, 1, 8));
}

TEST_F(LetterAttackTest, MunitionsFlyOnlyInTheMunitionPhaseAndOthersOnlyOutsideIt) {
    const uint16_t munition = AddParty(2, Kind(kKindA, {}), 1, 2);
    // An enemy on the next hex, so nothing but the phase can make F refuse.
    AddParty(1, kKindD, 2, 2);
    Party(munition).munitionFlags = 1;
    EXPECT_EQ(Run(ThinkLetterF, munition), 0);
    Party(munition).munitionFlags = 0;
    SetMunitionPhase(1);
    EXPECT_EQ(Run(ThinkLetterF, munition), 0);
    EXPECT_EQ(Value(Issued().type), kNoOrder);
}

// A party base and whether the letter accepts it, shared by the G/X and H/W tests.
struct ApproachCase {
    int (*letter)();
    uint16_t base; // target class 2 (tank) or 0 (jet)
    bool moves;
};

TEST_F(LetterAttackTest, GAndXMoveTowardATargetBeyondThisTurnsReach) {
    const ApproachCase cases[] = {{ThinkLetterG, kTank, true}, {ThinkLetterG, kJet, false},
                          {ThinkLetterX, kJet, true},  {ThinkLetterX, kTank, false}};
    const uint16_t enemy = AddParty(1, kKindD, 14, 2);
    for (const ApproachCase& c : cases) {
        const uint16_t u = AddParty(2, Kind(kKindA, {.base = c.base}), 2, 2);
        // The last argument is how many turns of movement the search may span. The enemy is 12
        // hexes away: one turn covers 6, three cover 18.
        EXPECT_EQ(Run(c.letter, u, 0, 0, 1), 0) << "one turn's reach finds no target";
        EXPECT_EQ(Run(c.letter, u, 0, 0, 3), c.moves ? 1 : 0);
        EXPECT_EQ(Value(Issued().type), c.moves ? uint16_t{kOrderMove} : kNoOrder);
        if (c.moves) {
            // The longer search only finds the target; the move itself is still one turn, 12 - 6 =
            // 6.
            EXPECT_EQ(Distance(u, 14, 2), 6);
        }
        RemoveParty(u);
    }
    EXPECT_EQ(Party(enemy).strength, 10);
}

TEST_F(LetterAttackTest, HAndWRouteARangedPartyTowardTheBestTargetOfTheArea) {
    const ApproachCase cases[] = {{ThinkLetterH, kTank, true}, {ThinkLetterH, kJet, false},
                          {ThinkLetterW, kJet, true},  {ThinkLetterW, kTank, false}};
    AddParty(1, kKindD, 14, 2);
    for (const ApproachCase& c : cases) {
        const uint16_t u = AddParty(2, Kind(kKindA, {.base = c.base, .group = 4}), 2, 2);
        // One turn is enough here, unlike for G and X at the same 12 hexes, because the target
        // need not be within the party's reach.
        EXPECT_EQ(Run(c.letter, u, 0, 0, 1), c.moves ? 1 : 0);
        EXPECT_EQ(Value(Issued().type), c.moves ? uint16_t{kOrderMove} : kNoOrder);
        if (c.moves) {
            EXPECT_EQ(Distance(u, 14, 2), 6);
        }
        RemoveParty(u);
    }
}

} // namespace
