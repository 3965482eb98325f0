// Attack scoring checked against CalcCombatResult with the kills cap off and the reach test
// skipped: which hexes are candidates, the best slot, the minimum score and the saturation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rules/combat.h"
#include "tests/support/packed_value.h"
#include "tests/think/think_fixture.h"
#include "think/think_targets.h"

namespace {

// Index of the party that SetUp adds. The tests rely on the first party of nation 2 getting this
// index.
constexpr uint16_t kAttacker = 200;

class TargetScoringTest : public ThinkTest {
  public:
    void SetUp() override {
        ThinkTest::SetUp();
        // Enough power against all six target classes that the attack kills something. A score of
        // 0 then means the hex was no candidate.
        for (int c = 0; c < 6; ++c)
            Weapon(kTank).armaments[0].power[c] = 300;
        AddParty(2, kTank, 1, 1);
    }
    // The score the scoring should give: the slot's kills as the battle computes them for the
    // computer, saturated at 255.
    int Expected(uint16_t target, int slot) {
        // Both flags are global, so they are raised for this one call and lowered again before
        // anything else runs.
        SetNoKillsCapFlag(1);
        SetSkipReachCheckFlag(1);
        CombatResult attack{};
        CombatResult defence{};
        // The slot is an input: the battle computation reads from the attack result which armament
        // fires.
        attack.slot = static_cast<uint8_t>(slot);
        const int ok = CalcCombatResult(0, kAttacker, target, &attack, &defence, 0);
        SetNoKillsCapFlag(0);
        SetSkipReachCheckFlag(0);
        return ok ? std::min<int>(attack.kills, 255) : 0;
    }
    uint16_t ScoreAt(int x, int y) { return Score(Grid(x, y)); }
};

// One enemy on the map and whether its hex should get a score. `arrange` runs after the enemy is
// placed and before the think state is set up, so it can change alliances, sight or other parties.
struct CandidateCase {
    const char* what;
    int x, y;                                  // the enemy's hex (the attacker stands at 1, 1)
    std::function<void(TargetScoringTest&, uint16_t)> arrange;
    bool scored;
};

const CandidateCase kCandidateCases[] = {
    {"enemy at an attack position", 4, 1, [](TargetScoringTest&, uint16_t) {}, true},
    {"enemy two hexes beyond the reach", 6, 1, [](TargetScoringTest&, uint16_t) {}, false},
    {"allied party", 4, 1,
     [](TargetScoringTest& t, uint16_t) {
         t.Nation(2).allianceMask |= 0x01;
     },
     false},
    {"enemy not seen by its class", 4, 1,
     [](TargetScoringTest& t, uint16_t) {
         t.Header().fogOfWar = 1;
         // 0x03 has only bits 0 and 1 set, so a party of class 2 stays unseen.
         for (int y = 0; y < 8; ++y)
             for (int x = 0; x < 8; ++x)
                 t.Cell(x, y).sightMask[0] = 0x03; // tanks are class 2
     },
     false},
    {"enemy already the target of an own munition", 4, 1,
     [](TargetScoringTest& t, uint16_t enemy) {
         // A second party of nation 2 with munition flags, whose target word names the enemy. It
         // stands far off at (7, 7), so it matters only through that word.
         const uint16_t m = t.AddParty(2, kJet, 7, 7);
         t.Party(m).munitionFlags = 1;
         t.Party(m).destinationOrTarget = enemy;
     },
     false},
};

TEST_F(TargetScoringTest, CandidatesMatchTheBattleComputation) {
    for (const CandidateCase& c : kCandidateCases) {
        SCOPED_TRACE(c.what);
        // The cases change alliances, fog and parties, so map and attacker are built anew for each
        // one.
        FreshMap(8);
        AddParty(2, kTank, 1, 1);
        const uint16_t enemy = AddParty(1, kTank, c.x, c.y);
        c.arrange(*this, enemy);
        Focus(kAttacker);
        ScoreTargetsInReach(2, 0);
        // Computed for the unscored cases too: the attack would kill something, so their 0 comes
        // from the candidate rules and not from a weak weapon.
        const int expected = Expected(enemy, 0);
        ASSERT_GT(expected, 0) << "the fixture's attack kills something";
        EXPECT_EQ(ScoreAt(c.x, c.y), c.scored ? expected : 0);
        EXPECT_EQ(GetNoKillsCapFlag(), 0);
        EXPECT_EQ(GetSkipReachCheckFlag(), 0);
    }
}

TEST_F(TargetScoringTest, BestSlotWinsAndTheLowerSlotTakesATie) {
    WeaponRecord& tank = Weapon(kTank);
    // Index 2 is the target class of the enemy tank. Slots 0 and 1 stay at power 10 while slot 2
    // gets 20.
    tank.armaments[0].power[2] = 10;
    tank.armaments[1] = tank.armaments[0];
    tank.armaments[2] = tank.armaments[0];
    tank.armaments[2].power[2] = 20;
    // The copied slots need ammunition of their own to be able to fire.
    Party(kAttacker).ammo[1] = Party(kAttacker).ammo[2] = 5;
    const uint16_t enemy = AddParty(1, kTank, 4, 1);
    ASSERT_GT(Expected(enemy, 2), Expected(enemy, 0));
    Focus(kAttacker);
    ScoreTargetsInReach(2, 0);
    EXPECT_EQ(ChosenValue(Grid(4, 1)), 2);
    EXPECT_EQ(ScoreAt(4, 1), Expected(enemy, 2));
    // All three slots are equal now, so the tie rule alone decides.
    tank.armaments[2].power[2] = 10;
    ScoreTargetsInReach(2, 0);
    EXPECT_EQ(ChosenValue(Grid(4, 1)), 0) << "equal scores: slot 0";
}

TEST_F(TargetScoringTest, KillsFrom256OnSaturate) {
    for (int c = 0; c < 6; ++c) {
        Weapon(kTank).armaments[0].power[c] = 999;
        Weapon(kTank).defence[c] = 1;
    }
    const uint16_t enemy = AddParty(1, kTank, 4, 1);
    // The battle is computed here without Expected, which cuts kills off at 255 and would hide
    // whether they really reach 256.
    SetNoKillsCapFlag(1);
    SetSkipReachCheckFlag(1);
    CombatResult attack{};
    CombatResult defence{};
    attack.slot = 0;
    ASSERT_EQ(CalcCombatResult(0, kAttacker, enemy, &attack, &defence, 0), 1);
    SetNoKillsCapFlag(0);
    SetSkipReachCheckFlag(0);
    ASSERT_GE(Value(attack.kills), 256);
    Focus(kAttacker);
    ScoreTargetsInReach(2, 0);
    // A score kept in 8 bits would turn 256 kills into 0 and make the best target look worthless.
    EXPECT_EQ(ScoreAt(4, 1), 255) << "not the low 8 bits of " << attack.kills;
}

TEST_F(TargetScoringTest, MinimumScoreFiltersAndReachScoringCountsThreeAsOne) {
    const uint16_t enemy = AddParty(1, kTank, 4, 1);
    Focus(kAttacker);
    const int expected = Expected(enemy, 0);
    // The minimum is inclusive: a score equal to it stays, and one point below it is dropped to 0.
    ScoreTargetsInReach(2, expected + 1);
    EXPECT_EQ(ScoreAt(4, 1), 0);
    ScoreTargetsInReach(2, expected);
    EXPECT_EQ(ScoreAt(4, 1), expected);
    // A score of 1 passes a reach scoring's minimum 3 (taken as 1), not an area scoring's.
    int small = 0;
    // Raises the power step by step and stops at the first one that kills anything. The result
    // must be 1 or 2, below the minimum of 3, or the two calls that follow could not differ.
    for (uint16_t power = 1; power < 300 && small == 0; ++power) {
        Weapon(kTank).armaments[0].power[2] = power;
        small = Expected(enemy, 0);
    }
    ASSERT_GE(small, 1);
    ASSERT_LT(small, 3);
    ScoreTargetsInReach(2, 3);
    EXPECT_EQ(ScoreAt(4, 1), small);
    ScoreTargetsInArea(1, 3);
    EXPECT_EQ(ScoreAt(4, 1), 0);
}

// One armament setting and one distance along row 1. The distance is x - 1, so x 3 means 2 hexes.
struct AreaCase {
    const char* what;
    int x;          // enemy at (x, 1); the attacker at (1, 1)
    uint16_t range;
    uint16_t kind;
    bool scored;
};

TEST_F(TargetScoringTest, AreaScoringWithoutExtraPointsKeepsToEachSlotsRange) {
    const AreaCase cases[] = {
        {"adjacent, kind 1", 2, 1, 1, true},
        {"adjacent, kind 2 does not fire at distance 1", 2, 3, 2, false},
        {"adjacent, kind 10", 2, 3, 10, true},
        {"distance 2 beyond range 1", 3, 1, 1, false},
        {"distance 2 within range 3", 3, 3, 2, true},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.what);
        FreshMap(8);
        Weapon(kTank).armaments[0].range = c.range;
        Weapon(kTank).armaments[0].kind = c.kind;
        AddParty(2, kTank, 1, 1);
        const uint16_t enemy = AddParty(1, kTank, c.x, 1);
        Focus(kAttacker);
        // The first argument, 0, grants no extra movement points, so the attacker fires from where
        // it stands.
        ScoreTargetsInArea(0, 1);
        // Expected skips the reach test and gives kills even where the slot cannot fire, so a
        // score of 0 must come from range or kind.
        const int expected = Expected(enemy, 0);
        ASSERT_GT(expected, 0);
        EXPECT_EQ(ScoreAt(c.x, 1), c.scored ? expected : 0);
    }
}

} // namespace
