/*
 * Checks the layout and lifetime of the three memory blocks that hold the game's state. The tests
 * allocate the blocks, or make that fail, and compare the table getters' pointers with a block's
 * start plus a fixed byte offset, so a region that moves is noticed. Blocks, forced failure and
 * recorded messages outlive a single test, so the fixture clears the messages before each one and
 * resets the rest after it.
 */
#include "model/game_arenas.h"

#include <gtest/gtest.h>

#include "tests/model/startup_message_recorder.h"

namespace {

class GameArenasTest : public ::testing::Test {
protected:
    void SetUp() override { RecordedStartupMessages().clear(); }
    void TearDown() override {
        // Turns the forced failure off again, or the allocations of later tests would fail too.
        SetArenaAllocFailure(-1);
        FreeGameArenas();
    }
};

// The offsets follow from the sizes of the regions before them: the cell table's 64 * 64 records
// of 22 bytes take 90112 bytes, and 38628 + 90112 = 128740, where the next region begins.
TEST_F(GameArenasTest, RegionsLieAtTheirOffsetsAndStartZeroed) {
    ASSERT_EQ(AllocGameArenas(), 1);
    uint8_t* a = LockArenaA();
    uint8_t* b = LockArenaB();
    uint8_t* c = LockArenaC();
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetMapHeader()), a);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetSiteTable()), a + 1668);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetNationTable()), a + 38148);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetCellTable()), a + 38628);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetCellExtraLayer()), a + 128740);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetViewCellTable()), a + 132836);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetReachGrid()), a + 173796);
    EXPECT_EQ(GetReachQueueBuffer(), a + 206564);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetPlaceLabelTable()), a + 214756);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetLabelTable()), a + 216316);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetPartyTable()), b);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetTurnStatsTable()), b + 57600);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetSettingsRecord()), b + 71336);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetWeaponTable()), c);
    EXPECT_EQ(LockTerrainArea(), c + 180670);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetThinkData()), c + 182734);
    for (size_t i = 0; i < arena::kSizeA; ++i) ASSERT_EQ(a[i], 0) << i;
    for (size_t i = 0; i < arena::kSizeC; ++i) ASSERT_EQ(c[i], 0) << i;
    EXPECT_TRUE(RecordedStartupMessages().empty());
}

TEST_F(GameArenasTest, UnlockPartnersLeavePointersUnchanged) {
    ASSERT_EQ(AllocGameArenas(), 1);
    MapHeader* header = LockMapHeader();
    PartyRecord* parties = LockPartyTable();
    WeaponRecord* weapons = LockWeaponTable();
    // Three unlocks follow a single lock, so surplus unlocks must neither move nor release a
    // block.
    for (int i = 0; i < 3; ++i) {
        UnlockMapHeader();
        UnlockPartyTable();
        UnlockWeaponTable();
    }
    EXPECT_EQ(LockMapHeader(), header);
    EXPECT_EQ(GetMapHeader(), header);
    EXPECT_EQ(LockPartyTable(), parties);
    EXPECT_EQ(GetPartyTable(), parties);
    EXPECT_EQ(LockWeaponTable(), weapons);
    EXPECT_EQ(GetWeaponTable(), weapons);
}

TEST_F(GameArenasTest, FailedThirdArenaReleasesEverythingAndReportsOnce) {
    // Blocks are counted from 0, so 2 lets the first two succeed and fails the third; both must
    // then be given back.
    SetArenaAllocFailure(2);
    EXPECT_EQ(AllocGameArenas(), 0);
    ASSERT_EQ(RecordedStartupMessages().size(), 1u);
    EXPECT_EQ(RecordedStartupMessages()[0].text, "Memory Error");
    EXPECT_EQ(RecordedStartupMessages()[0].caption, "ERROR");
    EXPECT_EQ(LockArenaA(), nullptr);
    EXPECT_EQ(LockArenaB(), nullptr);
    EXPECT_EQ(GetMapHeader(), nullptr);
    FreeGameArenas(); // harmless after a failed allocation
    FreeGameArenas();
    EXPECT_EQ(GetPartyTable(), nullptr);
}

TEST_F(GameArenasTest, CellPointerIsBoundedToTheGrid) {
    ASSERT_EQ(AllocGameArenas(), 1);
    auto* base = reinterpret_cast<uint8_t*>(GetCellTable());
    // A row is 64 * 22 = 1408 bytes and y chooses the row, so cell (3, 2) lies at 2816 + 66 =
    // 2882. Cell (63, 63) starts at 90090 and ends exactly with the table.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetCellPtr(3, 2)), base + 2 * 1408 + 3 * 22);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GetCellPtr(63, 63)), base + 63 * 1408 + 63 * 22);
    EXPECT_EQ(GetCellPtr(64, 0), nullptr);
    EXPECT_EQ(GetCellPtr(0, -1), nullptr);
}

} // namespace
