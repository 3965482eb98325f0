// The random numbers a battle uses: how many each path draws, and that a network battle replayed
// from the same seed and state ends the same.
#include <functional>

#include "rules/battle_seed.h"
#include "tests/rules/battle_fixture.h"
#include "tests/support/packed_value.h"

class BattleDrawsTest : public BattleTest {
  public:
    void SetUp() override {
        BattleTest::SetUp();
        attacker = AddParty(1, kTank, 2, 2);
    }
    uint16_t attacker = 0;
};

TEST_F(BattleDrawsTest, DrawsPerPath) {
    struct Case {
        const char* name;
        std::function<uint16_t(BattleDrawsTest&)> setup; // places the target
        int draws;
    };
    const Case cases[] = {
        // Spread roll, 2 + 2 + 1, counter-fire 2 + 2 + 1.
        {"adjacent with counter-fire", [](BattleDrawsTest& t) { return t.AddParty(2, kTank, 3, 2); }, 11},
        {"ranged, on target", [](BattleDrawsTest& t) { return t.AddParty(2, kTank, 4, 2); }, 5},
        {"stray onto a party",
         [](BattleDrawsTest& t) {
             t.AddParty(2, kTank, 3, 2);
             SkipFixed(3);
             return t.AddParty(2, kTank, 4, 2);
         },
         10},
        {"stray onto an empty hex: the refused computation draws nothing",
         [](BattleDrawsTest& t) {
             SkipFixed(3);
             return t.AddParty(2, kTank, 4, 2);
         },
         5},
        // The blast victim east of the target is 3 hexes away (no roll); the one west of it is
        // adjacent to the attacker, so its computation rolls the spread first.
        {"blast on two neighbours",
         [](BattleDrawsTest& t) {
             t.Weapon(kTank).armaments[0].kind = 2;
             t.AddParty(2, kTank, 5, 2);
             t.AddParty(2, kTank, 3, 2);
             return t.AddParty(2, kTank, 4, 2);
         },
         5 + 5 + 6},
        {"scenes shown draw nothing",
         [](BattleDrawsTest& t) {
             BattleSeams().realFightSw = 1;
             BattleSeams().otherRealFightSw = 1;
             return t.AddParty(2, kTank, 3, 2);
         },
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const uint16_t target = c.setup(*this);
        ResolveAttack(attacker, target, 1, 0);
        EXPECT_EQ(Draws(), c.draws);
    }
}

TEST_F(BattleDrawsTest, SameSeedAndStateGiveTheSameBattle) {
    // A joiner replaying a computer nation's blast attack that goes astray, with the game
    // generator: the seed is the one received.
    Seams().singleGame = 0;
    Seams().singleOrHost = 0;
    Seams().ownPlayerNo = 1;
    SetStandardRandomForTest(nullptr);
    SetNation(1, kControllerComputer);
    Weapon(kTank).armaments[0].kind = 2;
    Weapon(kTank).armaments[0].power[2] = 60;
    AddParty(2, kTank, 3, 2);
    AddParty(2, kTank, 4, 3);
    AddParty(1, kTank, 3, 1);
    const uint16_t target = AddParty(2, kTank, 4, 2);
    const std::vector<uint8_t> start = Snapshot();
    std::vector<uint8_t> ends[2];
    BattleRecord records[2];
    for (int run = 0; run < 2; ++run) {
        SetBattleSeed(31337);
        SeedRandom(run + 1); // whatever the generator held before does not matter
        ResetFixedPercent();
        SkipFixed(3);
        ResolveAttack(attacker, target, 1, 0);
        ends[run] = Snapshot();
        records[run] = GetBattleRecord();
        ASSERT_EQ(Value(records[run].strayShot), 1);
        // Back to the starting state for the second run.
        std::memcpy(GetPartyTable(), start.data(), kPartyCount * sizeof(PartyRecord));
        std::memcpy(GetCellTable(), start.data() + kPartyCount * sizeof(PartyRecord),
                    kMapGrid * kMapGrid * sizeof(CellRecord));
        std::memset(GetTurnStatsTable(), 0, kNationCount * kTurnStatsTurns * sizeof(TurnStatsRecord));
    }
    EXPECT_NE(ends[0], start);
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_EQ(std::memcmp(&records[0], &records[1], sizeof(BattleRecord)), 0);
}
