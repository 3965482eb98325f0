/*
 * Reads, writes and applies map and game images and checks the live game tables against the bytes
 * on disk. A test usually builds a small image in memory, writes it raw to a temporary folder,
 * lets a reader install it in the tables and then compares the tables, or a file written back from
 * them, with the original. The tables come from the game arenas and must be allocated before an
 * image can be read or applied. The recorded messages and the write limit are shared as well, so
 * they are reset around each test.
 */
#include "scenario/map_files.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "model/game_arenas.h"
#include "scenario/file_error_box.h"
#include "platform/files/file_io.h"
#include "tests/scenario/file_message_recorder.h"
#include "tests/scenario/image_fixture.h"
#include "tests/support/packed_value.h"

namespace {

using namespace fixture;

class MapFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        RecordedFileMessages().clear();
    }
    void TearDown() override {
        // -1 lifts the write limit. It is done here too, so that a limit can never reach the next
        // test.
        SetWriteFailureAfter(-1);
        FreeGameArenas();
    }

    // Installs the small game through its file, so the live tables hold a known game.
    void LoadSmallGame() {
        auto game = MakeSmallGame();
        WriteBytes(folder_.Path("start.zoz"), game.get(), sizeof *game);
        // A failed ASSERT leaves only this helper; the calling test goes on with whatever the
        // tables held.
        ASSERT_EQ(ReadGameFile(folder_.Path("start.zoz").c_str(), nullptr), 1);
    }

    TempFolder folder_;
};

// The bytes go through the live tables and back, so a field that the reader or the writer drops
// shows up as a difference.
TEST_F(MapFilesTest, MapFileRoundTripGivesTheSameBytes) {
    auto map = MakeSmallMap();
    map->header.accessorMark = 101;  // what the map writer puts there
    const std::string in = folder_.Path("in.vez");
    const std::string out = folder_.Path("out.vez");
    WriteBytes(in, map.get(), sizeof *map);
    ASSERT_EQ(ReadMapFile(in.c_str(), nullptr), 1);
    ASSERT_EQ(WriteMapFile(out.c_str()), 1);
    EXPECT_EQ(ReadBytes(out), ReadBytes(in));
}

TEST_F(MapFilesTest, GameFileRoundTripGivesTheSameBytes) {
    auto game = MakeSmallGame();
    const std::string in = folder_.Path("in.zoz");
    const std::string out = folder_.Path("out.zoz");
    WriteBytes(in, game.get(), sizeof *game);
    ASSERT_EQ(ReadGameFile(in.c_str(), nullptr), 1);
    // Shows that the statistics reached the live tables, not just the output file. The index is
    // the fourth entry of the second run of kTurnStatsTurns entries.
    EXPECT_EQ(Value(GetTurnStatsTable()[kTurnStatsTurns + 3].income), 800);
    ASSERT_EQ(WriteGameFile(out.c_str()), 1);
    EXPECT_EQ(ReadBytes(out), ReadBytes(in));
}

TEST_F(MapFilesTest, SaveThenHeaderGivesACompleteGameFile) {
    LoadSmallGame();
    const std::string save = folder_.Path("save.zoz");
    // Operation 2 only makes sure that the file exists; operation 8 then fills it with the whole
    // game image, header included.
    ASSERT_EQ(GameFileOp(save.c_str(), 2), 1);
    ASSERT_EQ(GameFileOp(save.c_str(), 8), 1);
    std::vector<uint8_t> written = ReadBytes(save);
    ASSERT_EQ(written.size(), kGameImageSize);
    // Eight bytes are compared, seven letters and the closing zero, so the terminator is part of
    // the magic.
    EXPECT_EQ(std::memcmp(written.data(), "TQGAME2", 8), 0);
    EXPECT_EQ(written[8], 4);
    EXPECT_EQ(written[9], 1);
    // The last argument ends up in byte 8, first 4 and then 5, while the size of the file stays
    // that of a full game image.
    ASSERT_EQ(WriteHeadder(save.c_str(), kGameFile, 4), 1);
    written = ReadBytes(save);
    ASSERT_EQ(written.size(), kGameImageSize);
    EXPECT_EQ(written[8], 4);
    EXPECT_EQ(written[9], 1);
    EXPECT_EQ(written[14], 0);
    ASSERT_EQ(WriteHeadder(save.c_str(), kGameFile, 5), 1);  // the game half of a campaign save
    EXPECT_EQ(ReadBytes(save)[8], 5);
    EXPECT_EQ(GameFileOp(save.c_str(), 4), 1);
    // Once operation 4 has run, operation 3 fails on the same path, and it does so without a
    // message.
    EXPECT_EQ(GameFileOp(save.c_str(), 3), 0);
    EXPECT_TRUE(RecordedFileMessages().empty());
}

TEST_F(MapFilesTest, GameFileOpTwoLeavesAnExistingFileUntouched) {
    const std::string path = folder_.Path("keep.zoz");
    // Three bytes are enough to tell the outcomes apart: a file that was emptied would have size
    // 0, as the fresh one below has.
    WriteBytes(path, "old", 3);
    EXPECT_EQ(GameFileOp(path.c_str(), 2), 1);
    EXPECT_EQ(ReadBytes(path).size(), 3u);
    const std::string fresh = folder_.Path("fresh.zoz");
    EXPECT_EQ(GameFileOp(fresh.c_str(), 2), 1);
    EXPECT_EQ(ReadBytes(fresh).size(), 0u);
}

TEST_F(MapFilesTest, ReadMapFileTakesAnyMagicAndTheMapPartOfAGame) {
    auto map = MakeSmallMap();
    std::memcpy(map->header.magic, "NOTAMAP", 8);
    WriteBytes(folder_.Path("odd.vez"), map.get(), sizeof *map);
    ASSERT_EQ(ReadMapFile(folder_.Path("odd.vez").c_str(), nullptr), 1);
    EXPECT_STREQ(GetMapHeader()->title, "Small map");

    auto game = MakeSmallGame();
    game->map.mapHeader.turn = 7;
    WriteBytes(folder_.Path("game.zoz"), game.get(), sizeof *game);
    // A game image begins with a map image, so the map reader can take the front of a game file
    // and leave the rest.
    ASSERT_EQ(ReadMapFile(folder_.Path("game.zoz").c_str(), nullptr), 1);
    EXPECT_EQ(GetMapHeader()->turn, 7);
    EXPECT_EQ(Value(GetTurnStatsTable()[3].income), 0);  // the game's statistics are ignored
}

TEST_F(MapFilesTest, CallerBufferTurnsPersonsIntoComputersAndRenumbersAnthems) {
    auto map = MakeSmallMap();
    const std::string path = folder_.Path("net.vez");
    WriteBytes(path, map.get(), sizeof *map);
    auto buffer = std::make_unique<MapImage>();
    ASSERT_EQ(ReadMapFile(path.c_str(), buffer.get()), 1);
    // Only a person's nation changes; computer, absent and none stay as they are. Nation 0 starts
    // as a person with anthem 3 and becomes a computer with anthem 0, in the buffer and in the
    // live table alike.
    const uint16_t expected[4] = {kControllerComputer, kControllerComputer, kControllerAbsent, kControllerNone};
    for (int n = 0; n < kNationCount; ++n) {
        EXPECT_EQ(buffer->nations[n].controller, expected[n]) << n;
        EXPECT_EQ(GetNationTable()[n].controller, expected[n]) << n;
        EXPECT_EQ(buffer->nations[n].musicIndex, n);
        EXPECT_EQ(GetNationTable()[n].musicIndex, n);
    }
    ASSERT_EQ(ReadMapFile(path.c_str(), nullptr), 1);  // without a buffer nothing is changed
    EXPECT_EQ(GetNationTable()[0].controller, kControllerPerson);
    EXPECT_EQ(GetNationTable()[0].musicIndex, 3);
}

TEST_F(MapFilesTest, ReceivedImagesKeepThisMachinesCommentsAndBringTheirParties) {
    auto map = MakeSmallMap();
    auto game = MakeSmallGame();
    struct Case {
        const char* what;
        std::function<int()> apply;
        const MapImage& image;
    };
    // The cases hold references into map and game, which must therefore outlive the loop.
    const Case cases[] = {
        {"map image", [&] { return ApplyMapImage(map.get()); }, *map},
        {"game image", [&] { return ApplyGameImage(game.get()); }, game->map},
    };
    for (const Case& c : cases) {
        // The comments and parties are filled with patterns the images do not hold: the 'k' bytes
        // must survive, and the 0xAB bytes must be replaced.
        const std::vector<char> kept(sizeof(MapComments), 'k');
        std::memset(GetPartyTable(), 0xAB, sizeof(PartyRecord) * kPartyCount);
        std::memcpy(GetMapComments(), kept.data(), kept.size());
        ASSERT_EQ(c.apply(), 1) << c.what;
        EXPECT_EQ(std::memcmp(GetCellTable(), c.image.cells, sizeof c.image.cells), 0) << c.what;
        EXPECT_EQ(std::memcmp(GetMapComments(), kept.data(), kept.size()), 0) << c.what;
        // Every machine of a network game plays with the parties the host sent.
        EXPECT_EQ(std::memcmp(GetPartyTable(), c.image.parties, sizeof c.image.parties), 0) << c.what;
    }
    // Only the game image carries statistics; its case runs last, so they are still in the table.
    EXPECT_EQ(std::memcmp(GetTurnStatsTable(), game->turnStats, sizeof game->turnStats), 0);
    EXPECT_EQ(ApplyMapImage(nullptr), 0);
    EXPECT_EQ(ApplyGameImage(nullptr), 0);
}

TEST_F(MapFilesTest, ReadersLeaveTheWorkBufferToItsOtherUsers) {
    // The work buffer is shared, so a reader or writer that borrowed it would destroy another
    // user's data. The pattern makes any use visible.
    std::memset(GetWorkBuffer(), 0x5A, 8192);
    LoadSmallGame();
    ASSERT_EQ(WriteGameFile(folder_.Path("w.zoz").c_str()), 1);
    ASSERT_EQ(WriteMapFile(folder_.Path("w.vez").c_str()), 1);
    // ASSERT stops at the first changed byte instead of reporting thousands.
    for (int i = 0; i < 8192; ++i) ASSERT_EQ(GetWorkBuffer()[i], 0x5A) << i;
}

TEST_F(MapFilesTest, RefusedFilesAndImagesChangeNothing) {
    LoadSmallGame();
    // Every refusal below is compared with this one snapshot, so a reader has to check an image
    // before it installs any part of it.
    const std::vector<uint8_t> before = SnapshotLiveState();
    auto bad = MakeSmallGame();
    bad->map.mapHeader.turn = 99;  // above the limit of 30
    const std::string badGame = folder_.Path("bad.zoz");
    const std::string badMap = folder_.Path("bad.vez");
    WriteBytes(badGame, bad.get(), sizeof *bad);
    // The first kMapImageSize bytes of the bad game make a map file of the right size, so it is
    // the turn that gets it refused.
    WriteBytes(badMap, bad.get(), kMapImageSize);
    auto good = MakeSmallGame();
    const std::string shortMap = folder_.Path("short.vez");
    const std::string longMap = folder_.Path("long.vez");
    WriteBytes(shortMap, good.get(), kMapImageSize - 1);
    // One byte too many is refused although a whole game file, which is far longer, is accepted:
    // the size must fit one of the two images.
    WriteBytes(longMap, good.get(), kMapImageSize + 1);
    const std::string shortGame = folder_.Path("short.zoz");
    WriteBytes(shortGame, good.get(), kGameImageSize - 100);

    auto buffer = std::make_unique<MapImage>();
    // Filled with 0x11, so an untouched 16-bit controller reads 0x1111 at the end.
    std::memset(buffer.get(), 0x11, sizeof *buffer);
    EXPECT_EQ(ReadMapFile(badMap.c_str(), nullptr), 0);
    EXPECT_EQ(ReadMapFile(badMap.c_str(), buffer.get()), 0);
    EXPECT_EQ(ReadMapFile(shortMap.c_str(), nullptr), 0);
    EXPECT_EQ(ReadMapFile(longMap.c_str(), nullptr), 0);
    EXPECT_EQ(ReadMapFile(folder_.Path("missing.vez").c_str(), nullptr), 0);
    EXPECT_EQ(ReadMapFile(folder_.Path("").c_str(), nullptr), 0);  // a folder
    EXPECT_EQ(ReadGameFile(badGame.c_str(), nullptr), 0);
    EXPECT_EQ(ReadGameFile(shortGame.c_str(), nullptr), 0);
    EXPECT_EQ(ReadGameFile(badMap.c_str(), nullptr), 0);
    EXPECT_EQ(ApplyMapImage(&bad->map), 0);
    EXPECT_EQ(ApplyGameImage(bad.get()), 0);
    EXPECT_TRUE(SnapshotLiveState() == before);
    EXPECT_EQ(buffer->nations[0].controller, 0x1111);  // a refused read leaves the buffer too
    EXPECT_TRUE(RecordedFileMessages().empty());
}

TEST_F(MapFilesTest, ReadersRefuseWithoutTheTables) {
    auto map = MakeSmallMap();
    WriteBytes(folder_.Path("m.vez"), map.get(), sizeof *map);
    // TearDown frees once more, so FreeGameArenas has to accept tables that are already gone.
    FreeGameArenas();
    EXPECT_EQ(ReadMapFile(folder_.Path("m.vez").c_str(), nullptr), 0);
    EXPECT_EQ(ApplyMapImage(map.get()), 0);
    EXPECT_EQ(WriteMapFile(folder_.Path("n.vez").c_str()), 0);
}

// Each writer stopped after a number of bytes, as on a full disk, leaves the old file whole
// and no temporary file behind.
TEST_F(MapFilesTest, WriteFailingHalfWayKeepsTheOldFile) {
    LoadSmallGame();
    const std::vector<uint8_t> old(kGameImageSize, 0x77);
    struct Writer {
        const char* name;
        std::function<int(const char*)> write;
    };
    const Writer writers[] = {
        {"map", [](const char* p) { return WriteMapFile(p); }},
        {"game", [](const char* p) { return WriteGameFile(p); }},
        {"header", [](const char* p) { return WriteHeadder(p, kGameFile, 4); }},
    };
    for (const Writer& w : writers) {
        // The limits stop a writer before its first byte, near the start and far into the image.
        // The header writer fails at 100000 too, so it writes the whole file anew and does not
        // just patch the first bytes.
        for (long long budget : {0LL, 16LL, 100000LL}) {
            const std::string path = folder_.Path("victim.zoz");
            WriteBytes(path, old.data(), old.size());
            SetWriteFailureAfter(budget);
            EXPECT_EQ(w.write(path.c_str()), 0) << w.name << " " << budget;
            // Lifted straight after the call, so that the limit covers the writer alone.
            SetWriteFailureAfter(-1);
            EXPECT_TRUE(ReadBytes(path) == old) << w.name << " " << budget;
        }
    }
    // All nine attempts use the same path, so a single temporary file left by any of them raises
    // the count above two.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path(""))) ++files;
    EXPECT_EQ(files, 2u);  // start.zoz and victim.zoz
}

TEST_F(MapFilesTest, WriteHeadderNeedsAnExistingFileAndSaysSo) {
    EXPECT_EQ(WriteHeadder(folder_.Path("none.zoz").c_str(), kGameFile, 4), 0);
    ASSERT_EQ(RecordedFileMessages().size(), 1u);
    EXPECT_EQ(RecordedFileMessages()[0].stringId, kMsgCannotWrite);
    EXPECT_EQ(RecordedFileMessages()[0].caption, "WriteHeadder");
    EXPECT_FALSE(std::filesystem::exists(folder_.Path("none.zoz")));
    // This file exists, so the refusal comes from the kind, 6, and not from a missing file.
    WriteBytes(folder_.Path("any"), "x", 1);
    EXPECT_EQ(WriteHeadder(folder_.Path("any").c_str(), 6, 0), 0);  // no such kind
}

TEST_F(MapFilesTest, ReplacedFileKeepsItsPermissions) {
    LoadSmallGame();
    const std::string path = folder_.Path("perm.zoz");
    WriteBytes(path, "x", 1);
    ::chmod(path.c_str(), 0640);
    // The writer puts a new file in place of the old one, so the mode has to be carried over.
    // Under the common umask 022 a plain new file would get 0644 and fail the check.
    ASSERT_EQ(WriteGameFile(path.c_str()), 1);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type, which the mask removes.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

} // namespace
