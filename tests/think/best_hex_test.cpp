// Picking the best-scored hex with the tie coin, the goal score and clearing occupied hexes.
#include <gtest/gtest.h>

#include "rules/move_range.h"
#include "rules/think_armament.h"
#include "tests/think/think_fixture.h"
#include "think/think_targets.h"

namespace {

// Checks how one hex is picked from a scored reach grid. The tests write results and scores
// straight into the grid, so no search runs, and then call PickBestHex, which considers just the
// hexes whose result equals the key. Random draws are scripted, which makes ties repeatable. The
// remaining tests cover the distance-based goal score and the removal of marks from occupied
// hexes.
struct Scored {
    int x, y;
    uint16_t result;
    uint16_t score;
    uint16_t chosen = 0;
};

// One grid and the expected pick. `highest` is 1 to seek the largest score and 0 for the smallest;
// `coinsLeft` is how many scripted draws must remain.
struct PickCase {
    const char* what;
    std::initializer_list<Scored> hexes;
    std::initializer_list<int> coins;
    int key;
    int highest;
    int picked; // 0 none
    int x, y;
    size_t coinsLeft;
};

// In the 50, 49 case the second hex ties and 50 moves the pick to (2, 1); the third ties too, but
// 49 leaves it there. A score of 0x0105 counts as 5 and so loses to 9.
const PickCase kPickCases[] = {
    {"highest score, no coin", {{1, 1, 1, 5}, {3, 3, 1, 9}, {5, 5, 1, 7}}, {}, 1, 1, 1, 3, 3, 0},
    {"other results do not count", {{1, 1, 1, 5}, {3, 3, 3, 9}}, {}, 1, 1, 1, 1, 1, 0},
    {"only the low 8 bits count", {{1, 1, 1, 0x0105}, {3, 3, 1, 9}}, {}, 1, 1, 1, 3, 3, 0},
    {"nothing above 0: no pick", {{1, 1, 1, 0}, {3, 3, 1, 0}}, {}, 1, 1, 0, 0, 0, 0},
    {"ties: 50 replaces, 49 keeps", {{1, 1, 1, 9}, {2, 1, 1, 9}, {3, 1, 1, 9}}, {50, 49}, 1, 1, 1, 2, 1, 0},
    {"ties: a later tie can still win", {{1, 1, 1, 9}, {2, 1, 1, 9}, {3, 1, 1, 9}}, {10, 99}, 1, 1, 1, 3, 1, 0},
    {"lowest score", {{1, 1, 1, 200}, {3, 3, 1, 100}, {4, 4, 1, 150}}, {}, 1, 0, 1, 3, 3, 0},
    {"lowest: 255 everywhere is no pick", {{1, 1, 1, 255}}, {}, 1, 0, 0, 0, 0, 0},
    {"lowest ties on the coin", {{1, 1, 1, 40}, {2, 2, 1, 40}}, {77}, 1, 0, 1, 2, 2, 0},
};

class BestHexTest : public ThinkTest {
  public:
    void SetUp() override {
        ThinkTest::SetUp();
        AddParty(2, kTank, 6, 6);
        Focus(200);
        ClearReachGrid(GetReachGrid());
    }
};

TEST_F(BestHexTest, PickWithTheTieCoin) {
    for (const PickCase& c : kPickCases) {
        SCOPED_TRACE(c.what);
        // The grid is shared by the cases, so marks of the previous one must go first.
        ClearReachGrid(GetReachGrid());
        for (const Scored& h : c.hexes) {
            Result(Grid(h.x, h.y)) = h.result;
            Score(Grid(h.x, h.y)) = h.score;
        }
        ScriptRandom(c.coins);
        int x = 0;
        int y = 0;
        EXPECT_EQ(PickBestHex(c.key, c.highest, &x, &y), c.picked);
        if (c.picked) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
        EXPECT_EQ(ScriptLeft(), c.coinsLeft);
    }
}

TEST_F(BestHexTest, AttackPickSetsTheThinkArmament) {
    SetThinkArmament(0);
    Result(Grid(2, 2)) = kReachAttack;
    Score(Grid(2, 2)) = 30;
    // Only the low byte reaches the armament: 0x0102 gives 2.
    ChosenValue(Grid(2, 2)) = 0x0102;
    Result(Grid(3, 2)) = kReachYes;
    Score(Grid(3, 2)) = 90;
    ChosenValue(Grid(3, 2)) = 3;
    int x = 0;
    int y = 0;
    ASSERT_EQ(PickBestHex(kReachAttack, 1, &x, &y), 1);
    EXPECT_EQ(GetThinkArmament(), 2);
    ASSERT_EQ(PickBestHex(kReachYes, 1, &x, &y), 1);
    EXPECT_EQ(GetThinkArmament(), 2) << "only attack picks choose the armament";
}

TEST_F(BestHexTest, GoalScoreFallsWithDistance) {
    // The score is 126 less one per hex of distance: three hexes give 123.
    EXPECT_EQ(GoalScore(5, 5, 5, 5), 126);
    EXPECT_EQ(GoalScore(5, 5, 8, 5), 123);
    EXPECT_EQ(GoalScore(0, 0, 63, 63), 31) << "the far corner of the grid";
}

TEST_F(BestHexTest, ClearOccupiedMarksByAlliance) {
    SetNation(3, kControllerComputer, 0x02);
    // Bit n - 1 stands for nation n, so 0x04 is nation 3.
    Nation(2).allianceMask |= 0x04;
    const uint16_t ally = AddParty(3, kTank, 2, 2);
    const uint16_t enemy = AddParty(1, kTank, 4, 4);
    const uint16_t stowed = AddParty(2, kTank, 5, 1);
    Party(stowed).status = kPartyStowed;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            Result(Grid(x, y)) = kReachYes;
    // With 1, hexes of own and allied parties lose their mark and the enemy's stays a possible
    // target; with 0 the enemy's hex is cleared as well.
    ClearOccupiedMarks(1);
    EXPECT_EQ(Result(Grid(6, 6)), kReachNone) << "own party";
    EXPECT_EQ(Result(Grid(Party(ally).x, Party(ally).y)), kReachNone);
    EXPECT_EQ(Result(Grid(Party(enemy).x, Party(enemy).y)), kReachYes);
    EXPECT_EQ(Result(Grid(5, 1)), kReachYes) << "a stowed party is not on the map";
    ClearOccupiedMarks(0);
    EXPECT_EQ(Result(Grid(4, 4)), kReachNone);
}

} // namespace
