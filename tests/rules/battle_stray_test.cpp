// Long shots that go astray: when they do, where they land, and whom they hit. The fixed
// sequence begins 86, 40, 26, 12, 16, ...: after three values, the check reads 12 (astray) and
// the landing reads 16 (neighbour 4, west).
#include <functional>
#include <string>

#include "tests/rules/battle_fixture.h"
#include "tests/support/packed_value.h"

// Steers shots astray by skipping to a chosen place in the fixed sequence before calling
// ResolveAttack, then reads the landing hex and the party hit from the battle record. One value
// decides whether the shot strays and the next picks the neighbour of the target. Since the skips
// count from the start of the sequence, tests with several rows repeat TearDown and SetUp for each
// row.
class StrayTest : public BattleTest {
  public:
    void SetUp() override {
        BattleTest::SetUp();
        for (uint16_t w : {kTruck, kSubmarine})
            Weapon(w).defence[2] = 15;
        // This must come after BattleTest::SetUp, which sets the range to 3.
        Weapon(kTank).armaments[0].range = 6;
        attacker = AddParty(1, kTank, 2, 2);
    }
    uint16_t attacker = 0;
};

TEST_F(StrayTest, OnlyShotsOverMoreThanOneHexGoAstray) {
    struct Case {
        const char* name;
        int targetX, skip;
        bool astray;
        int16_t nextFixed; // the fixed value after the attack shows how many it used
    };
    const Case cases[] = {
        {"adjacent, 12 next: no value used", 3, 3, false, 12},
        {"distance 2, 86: not astray, one value", 4, 0, false, 40},
        {"distance 2, 12: astray, two values", 4, 3, true, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The target stands in the attacker's row at y 2, so x 3 is one hex away and x 4 is two.
        const uint16_t target = AddParty(2, kTank, c.targetX, 2);
        SkipFixed(c.skip);
        ResolveAttack(attacker, target, 1, 0);
        EXPECT_EQ(GetBattleRecord().strayShot, c.astray ? 1 : 0);
        // The prefix holds the text and colour as SetMessageLine logs them, so a change to either
        // breaks the match.
        EXPECT_EQ(CallsStartingWith("message 弾道がずれました！ 255").size(), c.astray ? 1u : 0u);
        EXPECT_EQ(CallsStartingWith("exp0 sound").size(), c.astray ? 1u : 0u);
        EXPECT_EQ(NextFixedPercent(), c.nextFixed);
    }
}

TEST_F(StrayTest, AStrayShotHitsThePartyWhereItLands) {
    // The target is three hexes away and the bystander directly west of it, where the fourth fixed
    // value sends the shot.
    const uint16_t target = AddParty(2, kTank, 5, 2);
    const uint16_t bystander = AddParty(2, kTruck, 4, 2);
    SkipFixed(3);
    EXPECT_EQ(ResolveAttack(attacker, target, 1, 0), kAttackFought);
    const BattleRecord r = GetBattleRecord();
    EXPECT_EQ(Value(r.defender), bystander);
    EXPECT_EQ(Value(r.defenderResult.x), 4);
    // The distance is that of the landing hex, 2, not the 3 to the hex aimed at.
    EXPECT_EQ(Value(r.distance), 2);
    EXPECT_EQ(Party(target).strength, 10);
    EXPECT_EQ(Party(bystander).strength, 10 - 48 / 15);
    EXPECT_EQ(CallsStartingWith("hex cursor").front(), "hex cursor 4,2");
}

// When the drawn neighbour is off the map, south-east is tried first and then east. From 0,7 west
// leaves the grid and south-east would be row 8, so the shot lands on 1,7. On even rows south-east
// keeps x, as from 0,4 to 0,5, while north-west takes one off, as from 3,4 to 2,3.
TEST_F(StrayTest, OffMapNeighbourFallsBackToTheFirstOnTheMap) {
    struct Case {
        const char* name;
        int skip, targetX, targetY;
        int landX, landY;
    };
    const Case cases[] = {
        {"west off the grid: south-east", 3, 0, 4, 0, 5},
        {"west off the grid, south-east below the map: east", 3, 0, 7, 1, 7},
        {"south-east below the map: east", 20, 3, 7, 4, 7},
        {"on the map: as drawn (north-west)", 14, 3, 4, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Weapon(kTank).armaments[0].range = 12; // every target in reach: an attack out of reach is refused
        // From 5,1 all four targets are more than one hex away, without which no shot could go
        // astray.
        Party(attacker).x = 5;
        Party(attacker).y = 1;
        const uint16_t target = AddParty(2, kTank, c.targetX, c.targetY);
        SkipFixed(c.skip);
        ResolveAttack(attacker, target, 1, 0);
        const BattleRecord r = GetBattleRecord();
        ASSERT_EQ(Value(r.strayShot), 1);
        EXPECT_EQ(Value(r.defenderResult.x), c.landX);
        EXPECT_EQ(Value(r.defenderResult.y), c.landY);
        // Nobody stands on the landing hexes, so the record names no defender.
        EXPECT_EQ(Value(r.defender), kNoIndex);
    }
}

// The class of the party aimed at, not of the one struck, selects the filter. A party that passes
// it becomes the defender and costs the attacker a round, even where the shot then does it no
// harm, as with a tank under a shot meant for a jet.
TEST_F(StrayTest, ClassOfTheTargetDecidesWhatAStrayShotCanHit) {
    struct Case {
        const char* name;
        uint16_t aimedAt, landsOn;
        bool hit;      // the party where it lands counts as the defender
        bool losesAny; // and loses machines
    };
    const Case cases[] = {
        {"high air, ground below: no losses", kJet, kTank, true, false},
        {"high air, low air: hit", kJet, kHeli, true, true},
        {"ground, aircraft: not hit", kTank, kJet, false, false},
        {"ground, helicopter: not hit", kTank, kHeli, false, false},
        {"ground, ship: no losses", kTank, kFrigate, true, false},
        {"ground, ground: hit", kTank, kTruck, true, true},
        {"sea surface, helicopter: not hit", kFrigate, kHeli, false, false},
        {"sea surface, ground: no losses", kFrigate, kTank, true, false},
        {"sea surface, submarine: hit", kFrigate, kSubmarine, true, true},
        {"submerged: no filter", kSubmarine, kJet, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const uint16_t target = AddParty(2, c.aimedAt, 5, 2);
        const uint16_t landed = AddParty(2, c.landsOn, 4, 2);
        SkipFixed(3);
        ResolveAttack(attacker, target, 1, 0);
        const BattleRecord r = GetBattleRecord();
        EXPECT_EQ(Value(r.defender), c.hit ? landed : kNoIndex);
        // Any loss counts here, since the rows differ in defence and only whether machines were
        // lost matters.
        EXPECT_EQ(Party(landed).strength < 10, c.losesAny);
        EXPECT_EQ(Party(target).strength, 10);
        EXPECT_EQ(Party(attacker).ammo[0], c.hit ? 4 : 5) << "an unhit shot spends nothing";
        if (!c.hit) {
            EXPECT_EQ(Party(landed).morale, 30);
            // With no defender the attacker's computation is refused, which leaves its result
            // marked as not valid.
            EXPECT_EQ(r.attackerResult.valid, 0);
        }
    }
}

TEST_F(StrayTest, EmptyHexSpendsNothingButCostsMoraleAndMarksTheAttacker) {
    Weapon(kTank).armaments[0].kind = 2; // a blast armament does not blast either
    const uint16_t target = AddParty(2, kTank, 5, 2);
    // 3,3 touches the landing hex 4,2, so a blast there would have cost this party machines.
    const uint16_t neighbour = AddParty(2, kTank, 3, 3);
    SkipFixed(3);
    EXPECT_EQ(ResolveAttack(attacker, target, 1, 0), kAttackFought);
    const PartyRecord& shooter = Party(attacker);
    EXPECT_EQ(shooter.ammo[0], 5);
    EXPECT_EQ(shooter.experience, 0);
    // The flat 6 still applies with no machines lost: 30 - 6 = 24.
    EXPECT_EQ(shooter.morale, 24);
    EXPECT_EQ(shooter.status & kPartyFought, kPartyFought);
    EXPECT_EQ(Party(neighbour).strength, 10);
    EXPECT_EQ(Value(Stats(1).machinesDestroyed), 0);
    EXPECT_EQ(CallsStartingWith("real fight").size() + CallsStartingWith("battle result").size(), 0u);
}
