// The choice of the target nation: threshold, reached HQ, nearest, ties, the single candidate and
// the excluded nations, on a 32 x 32 plain inside the grid (hexes beyond it are never reached).
#include <gtest/gtest.h>

#include "rules/hex_geometry.h"
#include "tests/think/think_fixture.h"
#include "think/think_targets.h"

namespace {

// A candidate nation and the hex of its HQ.
struct Rival {
    int nation;
    int x, y;
};

// One choice to make and its expected outcome. In the rows below a draw of 0 goes with threshold
// 12 and a draw of 1 with 13. drawsLeft tells whether the choice used up its random value.
struct TargetCase {
    const char* what;
    std::initializer_list<int> draws; // the random values the choice may take
    Rival rivals[3];
    int count;
    bool island; // the first rival's HQ is ringed by sea: the probe never reaches it
    uint16_t target;
    uint16_t reachable;
    size_t drawsLeft;
};

// Home of nation 2 is (10, 10); hexes with x >= 32 lie beyond the map and are never reached.
const TargetCase kTargetCases[] = {
    {"distances 14 and 13, threshold 12: the nearer reached one", {0}, {{1, 24, 10}, {3, 23, 10}}, 2, false, 3, 1, 0},
    {"threshold 13 takes the unreached one at 13", {1}, {{1, 10, 23}, {3, 10, 30}}, 2, true, 1, 0, 0},
    {"threshold 12: past it only the reached one counts", {0}, {{1, 10, 23}, {3, 10, 30}}, 2, true, 3, 1, 0},
    {"threshold 12: nothing within or reached, the nearest", {0}, {{1, 40, 10}, {3, 35, 10}}, 2, false, 3, 0, 0},
    {"equal distance 10: the lower nation", {3}, {{4, 20, 10}, {1, 10, 20}}, 2, false, 1, 1, 0},
    {"one candidate draws nothing", {7}, {{4, 50, 50}}, 1, false, 4, 0, 1},
};

class TargetNationTest : public ThinkTest {
  public:
    void Arrange(const Rival* rivals, int count) {
        FreshMap(32);
        // FreshMap has just made nation 1 a person's, which would add an unwanted candidate. Cases
        // that list nation 1 bring it back in the loop below.
        Nation(1).controller = kControllerAbsent;
        Nation(2).hqX = 10;
        Nation(2).hqY = 10;
        AddParty(2, kTank, 10, 10);
        for (int i = 0; i < count; ++i) {
            SetNation(rivals[i].nation, kControllerComputer);
            Nation(rivals[i].nation).hqX = static_cast<uint16_t>(rivals[i].x);
            Nation(rivals[i].nation).hqY = static_cast<uint16_t>(rivals[i].y);
        }
    }
};

TEST_F(TargetNationTest, ThresholdReachedAndNearest) {
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.what);
        // An earlier choice can outlast a new one that finds no candidate, so each case starts
        // from a cleared state.
        ResetThinkState();
        Arrange(c.rivals, c.count);
        if (c.island) {
            // Sea on all six neighbours cuts the HQ off. At distance 13 it is still chosen under
            // threshold 13, with targetReachable 0. Under threshold 12 it drops out, and the
            // reached HQ at distance 20 wins.
            for (int d = 0; d < 6; ++d) {
                int x = 0;
                int y = 0;
                GetHexNeighbour(c.rivals[0].x, c.rivals[0].y, d, &x, &y);
                Cell(x, y).terrain = 9;
            }
        }
        // The script has to be in place before Focus, because setting up the think state makes the
        // choice and takes the draw.
        ScriptRandom(c.draws);
        Focus(200);
        EXPECT_EQ(Think().targetNation, c.target);
        EXPECT_EQ(Think().targetX, Nation(c.target).hqX);
        EXPECT_EQ(Think().targetY, Nation(c.target).hqY);
        EXPECT_EQ(Think().targetReachable, c.reachable);
        EXPECT_EQ(ScriptLeft(), c.drawsLeft);
    }
}

TEST_F(TargetNationTest, AlliedFallenAbsentAndSelfAreNoCandidates) {
    const Rival rivals[] = {{1, 12, 10}, {3, 14, 10}, {4, 16, 10}};
    Arrange(rivals, 3);
    // Bit n - 1 of the mask stands for nation n, so 0x01 is nation 1.
    Nation(2).allianceMask |= 0x01;  // allied with nation 1
    Nation(3).fallTurn = 4;
    Nation(4).controller = kControllerAbsent;
    Focus(200);
    EXPECT_EQ(Think().targetNation, kNoTargetNation) << "nothing chosen yet: none";
    EXPECT_EQ(HasThinkTarget(), 0);

    // Nation 4 is now the only candidate, since nation 1 is allied and nation 3 has fallen. Focus
    // has already run, so the choice is called directly.
    Nation(4).controller = kControllerComputer;
    ChooseTargetNation();
    EXPECT_EQ(Think().targetNation, 4);
    Nation(4).fallTurn = 5;
    ChooseTargetNation();
    EXPECT_EQ(Think().targetNation, 4) << "without a candidate the previous choice stays";
}

TEST_F(TargetNationTest, TargetHqOutsideTheGridIsNeverReachedNorATarget) {
    const Rival rivals[] = {{1, 255, 255}};
    Arrange(rivals, 1);
    Focus(200);
    // The nation itself is still chosen, being the only candidate. Only its HQ is no use as a
    // place to go.
    EXPECT_EQ(Think().targetNation, 1);
    EXPECT_EQ(Think().targetReachable, 0);
    EXPECT_EQ(HasThinkTarget(), 0) << "no HQ to advance on";
}

TEST_F(TargetNationTest, OwnHqOutsideTheGridSearchesNothing) {
    const Rival rivals[] = {{1, 12, 10}, {3, 30, 10}};
    Arrange(rivals, 2);
    // Set after Arrange, which puts the home HQ at (10, 10).
    Nation(2).hqX = 300;
    ScriptRandom({0});
    Focus(200);
    EXPECT_EQ(Think().targetReachable, 0);
    // Even the hex of the nation's own party has no cost, so the search never started.
    EXPECT_EQ(Cost(Grid(10, 10)), kUnreached);
}

} // namespace
