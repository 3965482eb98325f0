// The summary of a map or game file for choosing a map, and the cutting of its comments.
#include "scenario/map_summary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/game_arenas.h"
#include "tests/scenario/image_fixture.h"

namespace {

using namespace fixture;

class MapSummaryTest : public ::testing::Test {
protected:
    // The live tables are allocated so that a test can show that they stay as they were while a
    // file is summarised.
    void SetUp() override { ASSERT_EQ(AllocGameArenas(), 1); }
    void TearDown() override { FreeGameArenas(); }
    TempFolder folder_;
};

TEST_F(MapSummaryTest, CountsNationsAndSitesOfTheFileAloneAndLeavesTheGameAlone) {
    std::unique_ptr<MapImage> map = MakeSmallMap();
    // Three copies of a valid capital, each with one field spoiled, so a count above the expected
    // two points to the check that let a copy through.
    map->sites[5] = map->sites[kCapital];
    map->sites[5].owner = 5; // counted nowhere
    map->sites[6] = map->sites[kCapital];
    map->sites[6].type = 99; // no site type: counted nowhere
    map->sites[7] = map->sites[kCapital];
    map->sites[7].owner = 0xFFFF;
    // This field is the one the summary reports as difficulty.
    map->mapHeader.reserved90 = 4;
    map->mapHeader.fogOfWar = 1;
    const std::string path = folder_.Path("small.vez");
    WriteBytes(path, map.get(), sizeof *map);
    const std::vector<uint8_t> live = SnapshotLiveState();

    MapSummary summary;
    ASSERT_EQ(BuildMapSummary(path.c_str(), &summary), 1);
    EXPECT_EQ(summary.playableCount, 2) << "a person's and a computer's nation; absent and none do not count";
    // One bit for each playable nation: nations 0 and 1 give 1 + 2.
    EXPECT_EQ(summary.playableMask, 0x3);
    EXPECT_EQ(summary.siteCounts[0][0], 1) << "Blue's capital: row 0, column 0";
    // Rows are owners and columns are the site type less 27, so a port, type 31, is in column 4.
    EXPECT_EQ(summary.siteCounts[1][31 - 27], 1) << "Red's port";
    int total = 0;
    for (const auto& row : summary.siteCounts)
        for (uint16_t count : row) total += count;
    EXPECT_EQ(total, 2) << "neutral sites, owner 5, bad owners and bad types count nowhere";
    EXPECT_EQ(summary.difficulty, 4);
    EXPECT_EQ(summary.fogOfWar, 1);
    EXPECT_EQ(summary.comments[0], "A small test map");
    EXPECT_EQ(summary.path, path);
    EXPECT_EQ(SnapshotLiveState(), live) << "browsing a file leaves the running game as it was";

    EXPECT_TRUE(MapSeatsPlayers(summary, 2));
    // Two playable nations seat two players but not a third.
    EXPECT_FALSE(MapSeatsPlayers(summary, 3));

    // The preview's current summary is forgotten whole.
    ASSERT_EQ(BuildMapSummary(path.c_str(), &GetMapSummary()), 1);
    EXPECT_EQ(ClearMapSummary(), 1);
    EXPECT_EQ(GetMapSummary().playableCount, 0);
    EXPECT_EQ(GetMapSummary().siteCounts[0][0], 0);
    EXPECT_TRUE(GetMapSummary().path.empty());
    EXPECT_FALSE(MapSeatsPlayers(GetMapSummary(), 1));
}

TEST_F(MapSummaryTest, AGameFileCountsAsSavedAndOtherFilesAreRefused) {
    std::unique_ptr<GameImage> game = MakeSmallGame();
    // Making nation 2 a computer adds one to the two nations that already count, so the summary
    // follows the controllers saved in the game.
    game->map.nations[2].controller = kControllerComputer;
    const std::string path = folder_.Path("small.zoz");
    WriteBytes(path, game.get(), sizeof *game);
    MapSummary summary;
    ASSERT_EQ(BuildMapSummary(path.c_str(), &summary), 1);
    EXPECT_EQ(summary.playableCount, 3);

    // A mark that any write to the summary's name would remove, showing that a refused file leaves
    // the name as it was.
    summary.name = "kept";
    // The summary checks the magic, unlike ReadMapFile, which takes any.
    std::memcpy(game->map.header.magic, "VQTMPMP", 8);
    WriteBytes(path, game.get(), sizeof *game);
    EXPECT_EQ(BuildMapSummary(path.c_str(), &summary), 0);
    WriteBytes(path, game.get(), 1000);
    EXPECT_EQ(BuildMapSummary(path.c_str(), &summary), 0);
    EXPECT_EQ(BuildMapSummary(folder_.Path("missing.vez").c_str(), &summary), 0);
    EXPECT_EQ(summary.name, "kept");
}

TEST(CommentLines, CutAtTheWidthKeepingDoubleByteCharactersWhole) {
    const std::string thirty(30, 'a');
    const std::string kanji = "\x88\xea"; // 一
    // Widths are in bytes. With join set, a two-byte character that straddles the width is
    // finished on the same line, which may then be one byte longer: 21 + 2 = 23. Without it the
    // whole character moves on, leaving 27 bytes and then 2 + 1 = 3.
    struct Case {
        std::string text;
        size_t width;
        bool join;
        std::vector<size_t> lengths;
    } cases[] = {
        {thirty, 22, true, {22, 8}},
        {thirty, 28, false, {28, 2}},
        {std::string(21, 'a') + kanji + "b", 22, true, {23, 1}},  // the character at byte 22 joins
        {std::string(27, 'a') + kanji + "b", 28, false, {27, 3}}, // at byte 28 it begins the next line
        {"\n\nab\n\ncd", 22, true, {2, 2}},                      // leading and empty lines dropped
        {"", 22, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> lengths;
        for (const std::string& line : CutCommentLines(c.text, c.width, c.join)) lengths.push_back(line.size());
        EXPECT_EQ(lengths, c.lengths) << c.text;
    }
    // The a's need 91 lines of 22 bytes (2000 / 22, rounded up), the empty lines are dropped and
    // the b's would need 910, so 1001 lines are cut off at the limit of 512.
    EXPECT_EQ(CutCommentLines(std::string(2000, 'a') + std::string(2000, '\n') + std::string(20000, 'b'), 22, true).size(),
              512u);
}

} // namespace
