// Battle and fire targets: which armaments qualify at which distance, and which hexes get marked.
#include "rules/action_predicates.h"
#include "rules/rule_constants.h"
#include "tests/rules/action_fixture.h"

// Checks which targets the battle and launch predicates accept and which view cells they mark.
// Most tests put an attacker at (2, 2) and enemies on the same row, so the distance is the
// difference in x. Pick and WalkTo prepare the command state, which tells the predicates whether
// the party has already moved. Marks are written only while marking is switched on, so tests that
// read them call SetTargetMarking first. Table cases end with Restart, which keeps parties and
// weapon changes from leaking into the next case.
class AttackPredicateTest : public ActionTest {};

TEST_F(AttackPredicateTest, AttackNeedsAQualifyingArmamentFromWhereThePartyStandsNow) {
    struct Case {
        const char* what;
        bool moved;             // walked from (1, 2) to (2, 2) in this command
        int targetX;            // the enemy stands at (targetX, 2)
        uint16_t slot0Ammo;     // slot 0: range 1
        uint16_t slot1Range;    // slot 1: 3 rounds; 0 = no second armament
        uint16_t slot1Munition;
        int targetNation;
        uint16_t morale;
        int expected;
    };
    // The moved cases measure from (2, 2), where the party stands now, so an enemy at x 3 is
    // adjacent although it was two away at the start. After a move a range-3 armament no longer
    // helps, not even against an adjacent enemy.
    const Case cases[] = {
        {"adjacent, range 1", false, 3, 5, 0, 0, 2, 30, 1},
        {"two away, a range-3 armament covers it", false, 4, 5, 3, 0, 2, 30, 1},
        {"two away, range 1 only", false, 4, 5, 0, 0, 2, 30, 0},
        {"moved, adjacent, range 1", true, 3, 5, 3, 0, 2, 30, 1},
        {"moved, adjacent, only the range-3 armament has rounds", true, 3, 0, 3, 0, 2, 30, 0},
        {"moved, two away", true, 4, 5, 3, 0, 2, 30, 0},
        {"a launcher never battles", false, 4, 0, 3, kMissile, 2, 30, 0},
        {"an ally", false, 3, 5, 0, 0, 3, 30, 0},
        {"no morale", false, 3, 5, 0, 0, 2, 0, 0},
        {"no ammunition", false, 3, 0, 0, 0, 2, 30, 0},
    };
    for (const Case& c : cases) {
        WeaponRecord& w = MakeWeapon(30, kTank);
        // With a range of 0 the second armament is not set up, and the three rounds given to slot
        // 1 below then have nothing to fire them.
        if (c.slot1Range) {
            w.armaments[1] = w.armaments[0];
            w.armaments[1].range = c.slot1Range;
            w.armaments[1].munition = c.slot1Munition;
        }
        const uint16_t attacker = AddParty(1, 30, c.moved ? 1 : 2, 2);
        Party(attacker).ammo[0] = c.slot0Ammo;
        Party(attacker).ammo[1] = 3;
        Party(attacker).morale = c.morale;
        const uint16_t enemy = AddParty(c.targetNation, kTank, c.targetX, 2);
        Pick(attacker);
        if (c.moved)
            WalkTo(2, 2);
        EXPECT_EQ(CanAttackParty(attacker, enemy), c.expected) << c.what;
        // The enemy is the only possible target on the map, so the question about any target must
        // agree with the one about this target.
        EXPECT_EQ(CanBattle(attacker), c.expected) << c.what;
        Restart();
    }
}

TEST_F(AttackPredicateTest, OnlyShownTargetsAreMarkedAndARefusalClearsAnOldMark) {
    const uint16_t attacker = AddParty(1, kTank, 2, 2);
    const uint16_t near = AddParty(2, kTank, 3, 2);
    const uint16_t hidden = AddParty(2, kTank, 2, 3);
    const uint16_t far = AddParty(2, kTank, 6, 6);
    // A stale mark is planted on a party out of reach, to see that the search removes marks as
    // well as setting them.
    GetViewCellTable()[6 * kMapGrid + 6].flags |= kViewTargetMark;
    for (int c = 0; c < 6; ++c)
        Cell(2, 3).sightMask[c] = 0x02; // only nation 2 sees its own party there
    Pick(attacker);
    // Without this switch the predicates would give the same answers but leave no marks to test.
    SetTargetMarking(1);
    EXPECT_EQ(CanBattle(attacker), 1);
    EXPECT_TRUE(Marked(3, 2));
    EXPECT_FALSE(Marked(2, 3)) << "an unseen party is no target of the battle button";
    EXPECT_FALSE(Marked(6, 6)) << "out of range: the old mark goes";
    // Sight is checked by the search over all targets, not by the question about a single pair.
    EXPECT_EQ(CanAttackParty(attacker, hidden), 1) << "asked directly the hidden party is in reach";

    // Zero removes the visible flag and the mark set above together, so a mark found afterwards
    // could only be a new one.
    GetViewCellTable()[2 * kMapGrid + 3].flags = 0;
    EXPECT_EQ(CanAttackParty(attacker, near), 1);
    EXPECT_FALSE(Marked(3, 2)) << "a hex the view does not show is not marked";
    SetTargetMarking(0);
    GetViewCellTable()[2 * kMapGrid + 3].flags = kViewVisible;
    EXPECT_EQ(CanAttackParty(attacker, near), 1);
    EXPECT_FALSE(Marked(3, 2)) << "no marks while marking is off";
    (void)far;
}

TEST_F(AttackPredicateTest, LaunchNeedsTwoHexesAndTheRangeOfALoadedLauncher) {
    struct Case {
        const char* what;
        int targetX;
        int targetNation;
        uint16_t rounds;
        int expected;
    };
    // The launcher stands at x 2 with range 4, so targets at x 4 to 6 are two to four hexes away
    // and qualify. At x 3 the target is too close, and at x 7 it is five away.
    const Case cases[] = {
        {"adjacent", 3, 2, 2, 0},      {"two away", 4, 2, 2, 1},  {"at the range", 6, 2, 2, 1},
        {"beyond the range", 7, 2, 2, 0}, {"an ally", 4, 3, 2, 0}, {"no rounds", 4, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const uint16_t launcher = AddParty(1, kLauncher, 2, 2);
        Party(launcher).ammo[1] = c.rounds;
        const uint16_t enemy = AddParty(c.targetNation, kTank, c.targetX, 2);
        Pick(launcher);
        SetTargetMarking(1);
        EXPECT_EQ(CanLaunchAt(launcher, enemy), c.expected) << c.what;
        // The mark must follow the answer both ways, so a refused target may not stay marked.
        EXPECT_EQ(Marked(c.targetX, 2), c.expected == 1) << c.what;
        EXPECT_EQ(CanFire(launcher), c.expected) << c.what;
        Restart();
    }
}

TEST_F(AttackPredicateTest, LaunchAtASiteNeedsAMunitionThatBombsSites) {
    const uint16_t launcher = AddParty(1, kLauncher, 2, 2);
    const uint16_t enemySite = AddSite(kLargeCityType, 5, 2, 2);
    const uint16_t neutralSite = AddSite(kSmallCityType, 2, 5, kNeutralNation);
    const uint16_t ownSite = AddSite(kSmallCityType, 5, 5, 1);
    const uint16_t closeSite = AddSite(kSmallCityType, 3, 2, 2);
    Pick(launcher);
    EXPECT_EQ(CanLaunchAtSite(launcher, enemySite), 1);
    EXPECT_EQ(CanLaunchAtSite(launcher, neutralSite), 1);
    EXPECT_EQ(CanLaunchAtSite(launcher, ownSite), 0);
    EXPECT_EQ(CanLaunchAtSite(launcher, closeSite), 0) << "adjacent";
    EXPECT_EQ(CanLaunchAtSite(launcher, kNoIndex), 0);
    // The fixture gave the missile the bit that lets it strike sites. With it gone the launcher
    // has nothing to fire at, since no enemy party is on the map.
    Weapon(kMissile).ability = 0;
    EXPECT_EQ(CanLaunchAtSite(launcher, enemySite), 0);
    EXPECT_EQ(CanFire(launcher), 0) << "no party target and no site it can strike";
}

TEST_F(AttackPredicateTest, APartyTargetOnASiteTheMunitionCannotStrikeKeepsItsMark) {
    const uint16_t launcher = AddParty(1, kLauncher, 2, 2);
    AddSite(kLargeCityType, 5, 2, 2);
    // Party and site share one hex and so one mark. The party qualifies at three hexes while the
    // site is refused, and that refusal must not wipe the mark the party has earned.
    AddParty(2, kTank, 5, 2);
    Weapon(kMissile).ability = 0;
    Pick(launcher);
    SetTargetMarking(1);
    EXPECT_EQ(MarkLaunchTargets(launcher), 1);
    EXPECT_TRUE(Marked(5, 2));
}

TEST_F(AttackPredicateTest, FireNeedsAFreePartySlotAndAFreeNeighbour) {
    const uint16_t launcher = AddParty(1, kLauncher, 2, 2);
    AddParty(2, kTank, 5, 2);
    Pick(launcher);
    EXPECT_EQ(CanFire(launcher), 1);

    // The six neighbours of (2, 2). Even rows reach x - 1 and x in the rows above and below.
    const int around[6][2] = {{1, 2}, {3, 2}, {1, 1}, {2, 1}, {1, 3}, {2, 3}};
    for (const auto& hex : around)
        AddParty(1, kTank, hex[0], hex[1]);
    EXPECT_EQ(CanFire(launcher), 0) << "no room for the munition";
    // Only the cell is emptied and the party's record stays in use, so room is judged by the
    // cells.
    GetCellPtr(2, 3)->party = kNoIndex;
    EXPECT_EQ(CanFire(launcher), 1);

    // Uses up the nation's records far from the launcher, so the neighbour at (2, 3) stays free
    // and the missing record alone explains the refusal. The loop ends because each added party
    // takes one slot.
    while (FindFreePartySlot(1) != kNoIndex)
        AddParty(1, kTank, 70, 70);
    EXPECT_EQ(CanFire(launcher), 0) << "every party record of the nation in use";
}

TEST_F(AttackPredicateTest, FindsTheFirstFreeSlotAndTheSiteAttackArmament) {
    // Nation 2's records begin at 200, and a search returns the lowest free one. Nations 0 and 5
    // have no records to offer.
    EXPECT_EQ(FindFreePartySlot(2), 200);
    AddParty(2, kTank, 1, 1);
    EXPECT_EQ(FindFreePartySlot(2), 201);
    EXPECT_EQ(FindFreePartySlot(0), kNoIndex);
    EXPECT_EQ(FindFreePartySlot(5), kNoIndex);

    const uint16_t bomber = AddParty(1, kBomber, 2, 2);
    // Slot 2 is the bomber's kind-11 armament. It counts only while it has rounds, so emptying it
    // leaves no answer.
    EXPECT_EQ(FindSiteAttackArmament(bomber), 2);
    Party(bomber).ammo[2] = 0;
    EXPECT_EQ(FindSiteAttackArmament(bomber), kNoIndex);
    EXPECT_EQ(FindSiteAttackArmament(kNoIndex), kNoIndex);
}
