/*
 * Drives the map accessor through its selections, field access, counting, new maps, and file
 * reading and writing. Two stores matter throughout: site and nation calls work on the live
 * tables, while cell, header and file calls work on the map image buffer, so each check has to
 * look in the right one. A site, nation or cell is selected first, and the getters and setters
 * then act on that selection. The fixture allocates both stores anew for each test, and the file
 * tests compare whole buffers or marker values.
 */
#include "scenario/map_accessor.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/files/file_io.h"
#include "scenario/image_check.h"
#include "scenario/map_image_buffer.h"
#include "tests/scenario/image_fixture.h"

namespace {

using namespace fixture;

class MapAccessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(AllocMapImageBuffer(), 1);
    }
    void TearDown() override {
        // Turns off a simulated write failure even if the test stopped before doing so itself. The
        // buffer is freed here a second time after the tests that free it midway, so the repeated
        // call has to be harmless.
        SetWriteFailureAfter(-1);
        FreeMapImageBuffer();
        FreeGameArenas();
    }
    // Looks the buffer up on each use, so it must not be called once a test has freed the buffer.
    MapImage& Image() { return *GetMapImageBuffer(); }

    MapAccessor accessor_;
    TempFolder folder_;
};

TEST_F(MapAccessorTest, SelectionsRefuseOutOfRangeAndKeepThePrevious) {
    GetSiteTable()[455].type = 42;
    GetSiteTable()[7].type = 30;
    // 455 is the last site that can be chosen. A refused 456 must not move the selection, so the
    // type read afterwards is still 42.
    ASSERT_EQ(accessor_.SelectSite(455), 1);
    EXPECT_EQ(accessor_.GetSiteType(), 42u);
    EXPECT_EQ(accessor_.SelectSite(456), 0);
    EXPECT_EQ(accessor_.GetSiteType(), 42u);
    EXPECT_EQ(accessor_.SelectSite(0x10007), 1);  // taken as 16 bits
    EXPECT_EQ(accessor_.GetSiteType(), 30u);

    GetNationTable()[0].allianceMask = 1;
    GetNationTable()[3].allianceMask = 8;
    EXPECT_EQ(accessor_.SelectNation(4), 1);
    EXPECT_EQ(accessor_.GetNationAlliance(), 8u);
    EXPECT_EQ(accessor_.SelectNation(5), 0);
    EXPECT_EQ(accessor_.GetNationAlliance(), 8u);
    // 0 chooses the same record as nation 1, while 5 is refused.
    EXPECT_EQ(accessor_.SelectNation(0), 1);
    EXPECT_EQ(accessor_.GetNationAlliance(), 1u);

    Image().cells[63 * kMapGrid + 63].terrain = 12;
    // The column is in the low 16 bits and the row in the high 16, so this is the last hex, cell
    // 63 * 64 + 63 = 4095.
    EXPECT_EQ(accessor_.SelectCell(63 | 63 << 16), 1);
    EXPECT_EQ(accessor_.GetCellWord(MapAccessor::kTerrain), 12u);
    EXPECT_EQ(accessor_.SelectCell(0 | 64 << 16), 0);
    EXPECT_EQ(accessor_.SelectCell(64), 0);
    EXPECT_EQ(accessor_.GetCellWord(MapAccessor::kTerrain), 12u);
    // Cells live in the image, so with the buffer gone even hex (0, 0) cannot be selected.
    FreeMapImageBuffer();
    EXPECT_EQ(accessor_.SelectCell(0), 0);
}

TEST_F(MapAccessorTest, FieldsReachTheirRecordsAtTheirOffsets) {
    accessor_.SelectSite(3);
    // Values are cut to 16 bits, so 0x12345 is stored as 0x2345. Index 15 is the last entry; 16 is
    // ignored by the setter and read as 0 by the getter.
    accessor_.SetSiteWord(MapAccessor::kSiteParty, 0x12345, 15);
    accessor_.SetSiteWord(MapAccessor::kSightRange, 4, 5);
    accessor_.SetSiteWord(MapAccessor::kSiteParty, 9, 16);  // outside the array: nothing
    accessor_.SetSiteHex(7 | 9 << 16);
    accessor_.SetSiteWord(MapAccessor::kKeySite, 1);         // getter only
    const SiteRecord& site = GetSiteTable()[3];
    EXPECT_EQ(site.parties[15], 0x2345);
    EXPECT_EQ(site.sightRange[5], 4);
    EXPECT_EQ(site.income, 0);
    EXPECT_EQ(site.x, 7);
    EXPECT_EQ(site.y, 9);
    EXPECT_EQ(site.keySite, 0);
    EXPECT_EQ(accessor_.GetSiteParty(15), 0x2345u);
    EXPECT_EQ(accessor_.GetSiteParty(16), 0u);

    accessor_.SelectNation(2);
    // Nation 2 is record 1, and 15 is again the last index. The funds are signed, so -5 has to
    // come back as -5 and not as a large positive number.
    accessor_.SetNationWord(MapAccessor::kSitesOwned, 5, 15);
    accessor_.SetNationWord(MapAccessor::kProductType, 12);
    accessor_.SetNationFunds(-5);
    accessor_.SetNationHq(1 | 2 << 16);
    const NationRecord& nation = GetNationTable()[1];
    EXPECT_EQ(nation.sitesOwned[15], 5);
    EXPECT_EQ(nation.productType, 12);
    EXPECT_EQ(nation.funds, -5);
    EXPECT_EQ(accessor_.GetNationFunds(), -5);
    uint32_t hq = 0;
    accessor_.GetNationHq(&hq);
    EXPECT_EQ(hq, 1u | 2u << 16);

    accessor_.SetHeaderWord(MapAccessor::kSitesInPlay, 3, 15);
    accessor_.SetHeaderWord(MapAccessor::kViewingNation, 2);
    accessor_.SetHeaderByte(MapAccessor::kByte14, 0x165);
    EXPECT_EQ(Image().mapHeader.sitesInPlay[15], 3);
    EXPECT_EQ(Image().mapHeader.viewingNation, 2);
    EXPECT_EQ(Image().header.accessorMark, 0x65);
    EXPECT_EQ(GetMapHeader()->viewingNation, 0);  // the image, not the live header

    accessor_.SelectCell(2 | 1 << 16);
    accessor_.SetCellWord(MapAccessor::kSightMask, 0xF, 5);
    EXPECT_EQ(Image().cells[kMapGrid + 2].sightMask[5], 0xF);
}

TEST_F(MapAccessorTest, TextGettersTerminateFullFields) {
    // The fields are filled to the last byte with no terminator. Each receiving buffer is one byte
    // longer, because the getter adds the closing zero itself.
    std::memset(Image().mapHeader.title, 'T', 32);
    std::memset(Image().comments.texts[4], 'C', 512);
    accessor_.SelectNation(1);
    std::memset(GetNationTable()[0].name, 'N', 16);
    char title[33];
    char comment[513];
    char name[17];
    accessor_.GetMapTitle(title);
    accessor_.GetComment(4, comment);
    accessor_.GetNationName(name);
    EXPECT_EQ(std::strlen(title), 32u);
    EXPECT_EQ(std::strlen(comment), 512u);
    EXPECT_EQ(std::strlen(name), 16u);
    accessor_.SetNationName("AB");
    // A shorter name must also clear the old letters behind it, or two N characters would still
    // stand here.
    EXPECT_EQ(std::memcmp(GetNationTable()[0].name, "AB\0\0", 4), 0);
}

TEST_F(MapAccessorTest, RecountCountsNeutralSitesButNotOwnerFiveOrFreeRecords) {
    // Every record is freed first, so only the four set below can count. Slots follow the type
    // from 27 upward: 27 goes to slot 0 and 30 would go to slot 3. Sites 0 and 1 therefore give 2
    // in slot 0, while the site owned by kNoNation leaves slot 3 at 0.
    for (SiteRecord& s : Image().sites) s.type = kNoIndex;
    Image().sites[0] = SiteRecord{};
    Image().sites[0].type = 27;
    Image().sites[0].owner = 0;
    Image().sites[1].type = 27;
    Image().sites[1].owner = 3;
    Image().sites[2].type = 30;
    Image().sites[2].owner = kNoNation;
    Image().sites[3].type = 99;  // no such type: skipped
    // A stale count, which shows that the recount starts from zero instead of adding to what is
    // there.
    Image().mapHeader.sitesInPlay[5] = 9;
    accessor_.RecountSiteCounts();
    EXPECT_EQ(Image().mapHeader.sitesInPlay[0], 2);
    EXPECT_EQ(Image().mapHeader.sitesInPlay[3], 0);
    EXPECT_EQ(Image().mapHeader.sitesInPlay[5], 0);
}

TEST_F(MapAccessorTest, NewMapGoesIntoTheImageOnly) {
    // The editor's own arrays are given leftovers before the snapshot. They are not part of it:
    // the new map clears them, yet the snapshot must stay equal.
    GetEditorDirtyCells()[10] = 1;
    GetEditorWords().coast[5] = 3;
    const std::vector<uint8_t> live = SnapshotLiveState();
    // 0 comes back although the map was made, and again further down when there is no buffer, so
    // the return value does not tell whether an image was filled.
    EXPECT_EQ(accessor_.InitNewMap(13), 0);
    EXPECT_TRUE(SnapshotLiveState() == live);
    EXPECT_EQ(GetEditorDirtyCells()[10], 0);
    EXPECT_EQ(GetEditorWords().coast[5], 0);
    const MapImage& m = Image();
    EXPECT_EQ(FixedFieldToString(m.mapHeader.title, 32), Utf8ToCp932("新規マップ"));
    EXPECT_EQ(m.mapHeader.turnLimit, 100);
    EXPECT_EQ(m.mapHeader.nationOnMove, kNoNation);
    EXPECT_EQ(m.sites[455].type, kNoIndex);
    EXPECT_EQ(m.nations[3].allianceMask, 8);
    EXPECT_EQ(m.nations[3].funds, 10000);
    EXPECT_EQ(FixedFieldToString(m.nations[3].name, 16), Utf8ToCp932("ＹＥＬＬＯＷ"));
    EXPECT_EQ(m.cells[4095].terrain, 13);
    EXPECT_EQ(m.cells[4095].site, kNoIndex);
    EXPECT_EQ(m.placeLabels[19].anchorX, kNoIndex);
    EXPECT_EQ(CheckMapImage(m), 1);  // a new map is a valid map

    FreeMapImageBuffer();
    // The leftovers are cleared even when there is no image to fill.
    GetEditorDirtyCells()[3] = 1;
    EXPECT_EQ(accessor_.InitNewMap(1), 0);
    EXPECT_EQ(GetEditorDirtyCells()[3], 0);
}

TEST_F(MapAccessorTest, ReadMapImageModes) {
    auto game = MakeSmallGame();
    game->map.mapHeader.turn = 9;
    const std::string gamePath = folder_.Path("g.zoz");
    WriteBytes(gamePath, game.get(), sizeof *game);
    // Mode 0 on a game file: the map sections, while place labels and parties stay.
    std::memset(Image().parties, 0xEE, sizeof Image().parties);
    std::memset(Image().placeLabels, 0xDD, sizeof Image().placeLabels);
    auto start = MakeSmallMap();
    std::memcpy(Image().parties, start->parties, sizeof start->parties);
    // Fuel 3 and anchor 9 differ from what the game file holds, 50 and the empty marker, so taking
    // these sections from the file would show.
    Image().parties[kTank].fuel = 3;
    std::memcpy(Image().placeLabels, start->placeLabels, sizeof start->placeLabels);
    Image().placeLabels[5].anchorX = 9;
    ASSERT_EQ(accessor_.ReadMapImage(&Image(), gamePath.c_str(), 0x10000), 1);  // low 16 bits: mode 0
    EXPECT_EQ(Image().mapHeader.turn, 9);
    EXPECT_EQ(Image().parties[kTank].fuel, 3);
    EXPECT_EQ(Image().placeLabels[5].anchorX, 9);
    // Raw mode reads the first 194,572 bytes whatever they are.
    ASSERT_EQ(accessor_.ReadMapImage(&Image(), gamePath.c_str(), 2), 1);
    EXPECT_EQ(std::memcmp(&Image(), &game->map, sizeof(MapImage)), 0);
    // Another magic: the header only, and still 1.
    const std::string other = folder_.Path("o.bin");
    WriteBytes(other, "OTHERMGxyzw", 11);
    EXPECT_EQ(accessor_.ReadMapImage(&Image(), other.c_str(), 0), 0);  // shorter than a header
    std::vector<uint8_t> otherFile(100, 0);
    // Copies eight bytes, the seven letters and the string's closing zero. The 100-byte file is
    // long enough for a header, unlike the 11 bytes tried before.
    std::memcpy(otherFile.data(), "OTHERMG", 8);
    WriteBytes(other, otherFile.data(), otherFile.size());
    ASSERT_EQ(accessor_.ReadMapImage(&Image(), other.c_str(), 0), 1);
    EXPECT_EQ(std::memcmp(Image().header.magic, "OTHERMG", 8), 0);
    EXPECT_EQ(Image().mapHeader.turn, 9);
}

TEST_F(MapAccessorTest, RefusedImageLeavesTheBufferUnchanged) {
    auto map = MakeSmallMap();
    std::memcpy(&Image(), map.get(), sizeof *map);
    auto bad = MakeSmallMap();
    bad->cells[0].terrain = 60;
    WriteBytes(folder_.Path("bad.vez"), bad.get(), sizeof *bad);
    // Ten bytes short of a full map. It is read in raw mode below, which accepts any content but
    // still needs the whole length.
    WriteBytes(folder_.Path("short.vez"), map.get(), kMapImageSize - 10);
    EXPECT_EQ(accessor_.ReadMapImage(&Image(), folder_.Path("bad.vez").c_str(), 0), 0);
    EXPECT_EQ(accessor_.ReadMapImage(&Image(), folder_.Path("short.vez").c_str(), 2), 0);
    EXPECT_EQ(accessor_.ReadMapImage(&Image(), nullptr, 0), 0);
    EXPECT_EQ(std::memcmp(&Image(), map.get(), sizeof *map), 0);
}

TEST_F(MapAccessorTest, EditorReadsPlainMapsOnly) {
    auto map = MakeSmallMap();
    const std::string path = folder_.Path("m.vez");
    WriteBytes(path, map.get(), sizeof *map);
    GetEditorWords().cell[1] = 4;
    ASSERT_EQ(accessor_.ReadMapForEdit(nullptr, path.c_str()), 1);
    EXPECT_EQ(accessor_.IsMagic(kMapFile), 1);
    EXPECT_EQ(GetEditorWords().cell[1], 0);
    map->header.writtenByHeader = 1;  // completed by the header writer
    WriteBytes(path, map.get(), sizeof *map);
    // The file says turn 3, so a turn still at 2 proves that the refused read left the image
    // alone. The magic is unchanged here; the header flag alone makes the editor refuse the file.
    Image().mapHeader.turn = 2;
    EXPECT_EQ(accessor_.ReadMapForEdit(nullptr, path.c_str()), 0);
    EXPECT_EQ(Image().mapHeader.turn, 2);
}

TEST_F(MapAccessorTest, WorkFileRoundTripAndMapWrite) {
    auto map = MakeSmallMap();
    std::memcpy(&Image(), map.get(), sizeof *map);
    GetEditorWords().overlay[0] = 145;
    // The last entry of the last layer, so a work file that was cut short would lose it.
    GetEditorWords().coast[kCellCount * kEditorLayers - 1] = 7;
    const std::string work = folder_.Path("w.tmp");
    ASSERT_EQ(accessor_.WriteWorkFile(nullptr, work.c_str()), 1);
    EXPECT_EQ(ReadBytes(work).size(), kEditWorkFileSize);
    // Writing the work file also stamps the image's own header with that file's magic and the mark
    // 101.
    EXPECT_EQ(accessor_.IsMagic(kWorkFile), 1);
    EXPECT_EQ(Image().header.accessorMark, 101);
    // Clears the arrays in memory, so the values checked below can only have come from the file.
    std::memset(&GetEditorWords(), 0, sizeof(EditorWords));
    ASSERT_EQ(accessor_.ReadWorkFile(nullptr, work.c_str()), 1);
    EXPECT_EQ(GetEditorWords().overlay[0], 145);
    EXPECT_EQ(GetEditorWords().coast[kCellCount * kEditorLayers - 1], 7);

    // A map written over the longer work file replaces it whole.
    ASSERT_EQ(accessor_.WriteMapImage(nullptr, work.c_str()), 1);
    EXPECT_EQ(ReadBytes(work).size(), kMapImageSize);
    EXPECT_EQ(accessor_.ReadWorkFile(nullptr, work.c_str()), 0);
    EXPECT_EQ(GetEditorWords().overlay[0], 0);  // a refused work file leaves the arrays clear
    EXPECT_EQ(accessor_.WriteMapImage(nullptr, nullptr), 0);
}

TEST_F(MapAccessorTest, FailedAccessorWriteKeepsTheUsersFile) {
    auto map = MakeSmallMap();
    std::memcpy(&Image(), map.get(), sizeof *map);
    const std::string path = folder_.Path("keep.vez");
    WriteBytes(path, "precious", 8);
    // Makes the write fail before it is complete. The eight old bytes survive only if the target
    // is not overwritten until the new data has been written in full.
    SetWriteFailureAfter(1000);
    EXPECT_EQ(accessor_.WriteMapImage(nullptr, path.c_str()), 0);
    SetWriteFailureAfter(-1);
    const std::vector<uint8_t> kept = ReadBytes(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "precious");
}

} // namespace
