// The area memory: allocation, counting sites and parties per 8 x 8 area, and the best own area.
#include <gtest/gtest.h>

#include "rules/hex_geometry.h"
#include "tests/support/packed_value.h"
#include "tests/think/think_fixture.h"
#include "think/think_area_memory.h"

namespace {

// Checks the per-area counts the thinking code plans with, and the choice of a best area from
// them. The fixture makes a 64-wide map, allocates the area table and sets nation 2 as the
// thinking one. Each counting test places sites or parties, runs CountAreaMemory, then reads the
// records or the chosen area. The counts are a snapshot, so parties added afterwards need another
// CountAreaMemory before they show.
class AreaMemoryTest : public ThinkTest {
  public:
    void SetUp() override {
        ThinkTest::SetUp();
        FreshMap(64);
        ASSERT_EQ(AllocThinkMemory(), 1);
        Think().nation = 2;
    }
    void TearDown() override {
        FreeThinkMemory();
        ThinkTest::TearDown();
    }
    // The table pointer is null once FreeThinkMemory has run, so this holds only while the memory
    // is allocated.
    const ThinkAreaRecord& Area(int i) { return GetThinkAreaTable()[i]; }
    // x sits in the low 16 bits and y in the high 16: (44, 4) becomes 0x0004002C.
    static uint32_t Packed(int x, int y) { return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16; }
};

TEST_F(AreaMemoryTest, AllocationOnceAndFreeOnce) {
    EXPECT_EQ(AllocThinkMemory(), 1) << "already there";
    EXPECT_EQ(FreeThinkMemory(), 1);
    EXPECT_EQ(GetThinkAreaTable(), nullptr);
    EXPECT_EQ(FreeThinkMemory(), 0);
    EXPECT_EQ(AllocThinkMemory(), 1);
}

TEST_F(AreaMemoryTest, CountsSitesAndPartiesOnTheMap) {
    // 17 / 8 = 2 rows of eight areas plus 9 / 8 = 1 gives area 17.
    AddSite(27, 9, 17, 2);  // area 17
    AddSite(28, 10, 18, 0); // area 17, neutral
    AddSite(28, 1, 1, 5);   // no owner: not counted
    const uint16_t bad = AddSite(28, 2, 1, 3);
    Site(bad).owner = 900;  // an owner from a bad file: not counted
    // Party counts are indexed by nation - 1, site counts by the owner itself, with 0 for neutral.
    AddParty(2, kTank, 9, 17);
    const uint16_t weak = AddParty(2, kJet, 15, 23);
    Party(weak).strength = 4;
    AddParty(1, kTank, 60, 60);              // area 63
    const uint16_t empty = AddParty(2, kTank, 12, 20);
    Party(empty).strength = 0;               // not counted
    AddParty(2, kTank, 255, 255);            // off the map
    CountAreaMemory();
    const ThinkAreaRecord& a = Area(17);
    EXPECT_EQ(a.sites[2], 1);
    EXPECT_EQ(a.sites[0], 1);
    EXPECT_EQ(Area(0).sites[3], 0);
    EXPECT_EQ(a.parties[1], 2);
    EXPECT_EQ(Value(a.strength[1]), 14);
    EXPECT_EQ(a.byClass[1][2], 1) << "the tank";
    EXPECT_EQ(a.byClass[1][0], 1) << "the jet";
    EXPECT_EQ(Area(63).parties[0], 1);
    EXPECT_EQ(Area(0).parties[1], 0);
    EXPECT_EQ(ThinkAreaIndex(63, 63), 63);
}

TEST_F(AreaMemoryTest, BestOwnAreaByCountThenNearnessToTheTarget) {
    Think().targetX = 60;
    Think().targetY = 4;
    AddParty(2, kTank, 1, 1);   // area 0
    AddParty(2, kTank, 2, 2);
    AddParty(2, kTank, 41, 1);  // area 5: as many, nearer the target
    AddParty(2, kTank, 42, 2);
    AddParty(2, kTank, 20, 40); // area 42: one only
    CountAreaMemory();
    // Areas 0 and 5 hold two parties each. Area 5 starts at (40, 0), and the answer is that corner
    // plus 4 on both axes.
    EXPECT_EQ(FindBestOwnArea(), Packed(44, 4));
    EXPECT_EQ(GetTargetArea(2), Packed(44, 4));
    AddParty(2, kTank, 21, 41);
    AddParty(2, kTank, 22, 42);
    CountAreaMemory();
    EXPECT_EQ(FindBestOwnArea(), Packed(20, 44)) << "a larger count wins however far";
}

TEST_F(AreaMemoryTest, EqualDistanceKeepsTheEarlierArea) {
    Think().targetX = 8;
    Think().targetY = 30;
    AddParty(2, kTank, 1, 25);  // area 24, top-left (0, 24)
    AddParty(2, kTank, 17, 25); // area 26, top-left (16, 24): as near to (8, 30)
    ASSERT_EQ(HexDistance(0, 24, 8, 30), HexDistance(16, 24, 8, 30));
    CountAreaMemory();
    EXPECT_EQ(FindBestOwnArea(), Packed(4, 28));
}

TEST_F(AreaMemoryTest, NoPartyOnTheMapLeavesNoArea) {
    AddParty(2, kTank, 255, 255);
    AddParty(1, kTank, 3, 3);
    CountAreaMemory();
    EXPECT_EQ(FindBestOwnArea(), Packed(255, 255));
    EXPECT_EQ(GetTargetArea(7), Packed(255, 255));
}

} // namespace
