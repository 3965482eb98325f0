// Moving toward a goal: the direct step, the long route with its walk-back, the fallback for an
// unreachable goal, and the cases that move nothing.
#include <gtest/gtest.h>

#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "tests/support/packed_value.h"
#include "tests/think/think_fixture.h"
#include "think/think_targets.h"

namespace {

// Checks how a party gets closer to a goal, by RouteToward for goals beyond this turn's reach and
// by MoveToward for the nearest hex within it. The fixture puts one tank at (2, 2) on a 32-wide
// map and focuses the thinking on it. It also plants this value as the order type, so finding it
// unchanged proves that no order was issued.
constexpr uint16_t kNoOrderYet = 42;

class GoalRoutesTest : public ThinkTest {
  public:
    void SetUp() override {
        ThinkTest::SetUp();
        FreshMap(32);
        mover = AddParty(2, kTank, 2, 2);
        Focus(mover);
        Think().order.type = kNoOrderYet;
    }
    // Closes off a hex by changing its neighbours while its own terrain stays. A negative nx means
    // there is no neighbour on that side.
    void Ring(int x, int y, uint16_t terrain) {
        for (int d = 0; d < 6; ++d) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbour(x, y, d, &nx, &ny);
            if (nx >= 0)
                Cell(nx, ny).terrain = terrain;
        }
    }
    int Moved() { return HexDistance(2, 2, Party(mover).x, Party(mover).y); }
    uint16_t mover = 0;
};

TEST_F(GoalRoutesTest, GoalInReachOrOffTheGridMovesNothing) {
    EXPECT_EQ(RouteToward(5, 2), 0);
    EXPECT_EQ(RouteToward(300, 2), 0);
    // Comes last because the fuel stays at 0 for the rest of the test.
    Party(mover).fuel = 0;
    EXPECT_EQ(RouteToward(20, 2), 0) << "no movement points";
    EXPECT_EQ(Value(Think().order.type), kNoOrderYet);
}

TEST_F(GoalRoutesTest, RouteWalksThePathAsFarAsThisTurnReaches) {
    EXPECT_EQ(RouteToward(28, 2), 1);
    EXPECT_EQ(Moved(), 6) << "six movement points spent on the path";
    EXPECT_EQ(HexDistance(Party(mover).x, Party(mover).y, 28, 2), 20);
}

TEST_F(GoalRoutesTest, RouteAroundAWater) {
    for (int y = 0; y < 6; ++y)
        Cell(5, y).terrain = 9; // sea from the top edge down to row 5
    // Without the sea the goal, six hexes away, would be in reach and the answer would be 0.
    EXPECT_EQ(RouteToward(8, 2), 1);
    EXPECT_GE(Party(mover).y, 5) << "the path leads round the sea's end";
}

TEST_F(GoalRoutesTest, UnreachableGoalTakesTheNearestReachableHex) {
    Ring(20, 2, 9);
    EXPECT_EQ(RouteToward(20, 2), 1);
    EXPECT_EQ(HexDistance(Party(mover).x, Party(mover).y, 20, 2), 18 - 6);
}

TEST_F(GoalRoutesTest, MoveTowardNeverAnswersWithTheOwnHex) {
    Ring(2, 2, 9);
    EXPECT_EQ(MoveToward(2, 2), 0);
    EXPECT_EQ(Value(Think().order.type), kNoOrderYet);
    EXPECT_EQ(MoveToward(2, 300), 0);
}

TEST_F(GoalRoutesTest, MoveTowardStepsToTheHexNearestTheGoal) {
    EXPECT_EQ(MoveToward(5, 2), 1);
    EXPECT_EQ(Party(mover).x, 5);
    EXPECT_EQ(Party(mover).y, 2);
}

} // namespace

namespace {

// Movement points times a multiplier can pass 32,767: such a budget reaches far, not nothing.
TEST_F(GoalRoutesTest, SearchBudgetBeyondTheSignedRangeReachesFar) {
    // 255 * 255 is 65,025, which a signed 16-bit value would hold as -511.
    RunThinkSearch(2, 2, Weapon(kTank), 255 * 255, 2, 0, 0);
    EXPECT_EQ(Result(Grid(30, 30)), kReachYes);
    // The earlier search had reached (2, 2), so this also shows that its costs are wiped.
    RunThinkSearch(300, 2, Weapon(kTank), 10, 2, 0, 0);
    EXPECT_EQ(Cost(Grid(2, 2)), kUnreached) << "a start off the grid reaches nothing";
}

} // namespace
