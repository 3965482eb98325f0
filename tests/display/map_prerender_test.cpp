// The whole-map prerender end to end: both images written as 8-bit ".bmp" files of the sizes the
// game reads, read back index for index with the game colour table, stale images of an earlier
// game never read as the new one's, the cache folder when the program folder is not writable, the
// forced quit when an image cannot be read, and the sites painted over the image.
#include "display/map_prerender.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "display/bmp_reader.h"
#include "display/palettes.h"
#include "display/temp_images.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "scenario/image_file_read.h"
#include "support/display_fixtures.h"
#include "support/map_picture_seams.h"
#include "support/tagged_sheets.h"

namespace {

namespace fs = std::filesystem;

// Runs the prerender against a scratch folder of tagged sheets and reads the result back through
// the loader the game uses. A tile writes its sheet column plus one and row plus one into its
// second and third pixel, so a single index in the image proves which tile was drawn there.
// Failures are seen through two recorded lists, the message boxes shown and the forced quits;
// taking a list also empties it, so a test must take what it caused before it checks the next
// step. The last test needs no folder and paints sites straight onto an image in memory.
constexpr int kPlain = 1;
constexpr int kSea = 9;

// The sheets of the program folder, tagged.
void WriteSheets(const ScratchFolder& folder) {
    for (const auto& [name, bytes] : TaggedMapSheets()) folder.Write(name, bytes);
}

class MapPrerender : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSheets(folder_);
        ASSERT_EQ(AllocGameArenas(), 1);
        for (int i = 0; i < 64 * 64; ++i) GetCellTable()[i] = CellRecord{kPlain, 5, 0xFFFF, 0xFFFF, 0, {}};
        // One sea hex and one road hex in an otherwise plain map, so that the image has coasts and
        // a road tile to draw.
        GetCellPtr(5, 5)->terrain = kSea;
        GetCellPtr(7, 7)->edgeLinks = 1;
        // Drops boxes left by earlier tests, which would otherwise be counted in this one.
        TakeShownBoxes();
    }
    void TearDown() override {
        FreeMapImage();
        FreeGameArenas();
        TakeShownBoxes();
    }
    ScratchFolder folder_;
};

TEST_F(MapPrerender, WritesBothImagesAndReadsThemBackIndexForIndex) {
    ASSERT_EQ(PrerenderMapImages(nullptr, nullptr, 0), 1);
    EXPECT_TRUE(TakeShownBoxes().empty());
    // 1078 bytes of headers and colour table plus 2064 x 1544 pixels. The small file is 1078 +
    // 1032 x 772. Both widths divide by 4, so the rows carry no padding.
    EXPECT_EQ(fs::file_size(folder_.Path("temp.bml")), 3187894u);
    EXPECT_EQ(fs::file_size(folder_.Path("temp.bms")), 797782u);
    for (const int size : {32, 16}) {
        PackedDibPtr image = LoadMapImage(size);
        ASSERT_NE(image, nullptr) << size;
        EXPECT_EQ(image->Width(), WholeMapWidth(size));
        EXPECT_EQ(image->Height(), WholeMapHeight(size));
        EXPECT_EQ(image->ColorCount(), 256);
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD a = image->Colors()[i];
            const RGBQUAD b = GetGameColorTable()[i];
            EXPECT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue) << i;
        }
        EXPECT_EQ(image->Colors()[255].rgbRed, 0) << "the table's entry 255 is kept as it is";
        // Hex (7, 7) carries the north-east road tile, (3, 4) the plain tile; rows bottom first.
        auto pixel = [&](int x, int y) { return image->Bits()[(image->Height() - 1 - y) * image->Stride() + x]; };
        // Rows are three quarters of a tile apart. Row 7 is odd and so shifted by half a tile: at
        // size 32 the first pixel read for hex (7, 7) is (241, 169).
        const int p = size - size / 4;
        EXPECT_EQ(pixel(7 * size + size / 2 + 1, 7 * p + 1), 16 + 1) << size;
        EXPECT_EQ(pixel(7 * size + size / 2 + 2, 7 * p + 1), 0 + 1) << size;
        // The plain tile is column 0 and its tag is 0 + 1, which happens to equal the terrain
        // number.
        EXPECT_EQ(pixel(3 * size + 1, 4 * p + 1), kPlain) << size;
        EXPECT_EQ(pixel(0, 0), WhiteIndexOf(GetGameColorTable())) << "the white ground";
    }
    EXPECT_EQ(WhiteIndexOf(GetGameColorTable()), 245) << "the game colours' own white";
}

TEST_F(MapPrerender, AFailedWriteAnswersZeroAndLeavesNoImageOfAnEarlierGame) {
    folder_.Write("temp.bml", CountingBmp(2064, 1544));
    // A folder that is not empty, under the small image's name, can be neither opened for writing
    // nor deleted as a file, so this write fails while the large one succeeds.
    fs::create_directory(folder_.Path("temp.bms"));
    folder_.Write("temp.bms/keep", {1});
    EXPECT_EQ(PrerenderMapImages(nullptr, nullptr, 0), 0);
    PackedDibPtr large = LoadMapImage(32);
    ASSERT_NE(large, nullptr) << "this game's large image was written";
    // Byte 1078 is the first pixel of the planted file, so a different first pixel shows that the
    // file was replaced.
    EXPECT_NE(large->Bits()[0], CountingBmp(2064, 1544)[1078]) << "not the earlier game's";
    EXPECT_EQ(LoadMapImage(16), nullptr);
    // Takes the quit that the failed load of the small image has just caused.
    EXPECT_EQ(TakeForcedQuits(), 1);
    fs::remove_all(folder_.Path("temp.bms"));
}

TEST_F(MapPrerender, ReadsTheMapFromItsFileByMagicOrRaw) {
    const std::string map = std::string(VELMORA_GAME_DIR) + "/map/test16.vez";
    auto file = std::make_unique<EditWorkFile>();
    // Read separately from the prerender, to know which terrain to expect on each hex.
    ASSERT_EQ(ReadAnyImageFile(map.c_str(), *file), ImageRead::kOk);
    for (const int raw : {0, 1}) {
        ASSERT_EQ(PrerenderMapImages(nullptr, map.c_str(), raw), 1) << raw;
        PackedDibPtr image = LoadMapImage(16);
        ASSERT_NE(image, nullptr);
        int checked = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const CellRecord& cell = file->map.cells[y * 64 + x];
                // These types come from the first sheet row, where the tag is the column plus one
                // and so equals the terrain number. Hexes with links are left out because a road
                // drawn over them would replace the tag.
                if (cell.terrain < 10 || cell.terrain > 15 || cell.edgeLinks != 0) continue;
                const int px = x * 16 + (y % 2 ? 8 : 0) + 1;
                // The rows are stored bottom first. Hex (2, 3) is looked up at x 2 * 16 + 8 + 1 =
                // 41 and 37 rows from the top, which is stored row 772 - 1 - 37 = 734.
                const int py = image->Height() - 1 - (y * 12 + 1);
                EXPECT_EQ(image->Bits()[py * image->Stride() + px], cell.terrain) << x << "," << y << " raw " << raw;
                ++checked;
            }
        }
        // Without this the test would pass on a map where the filter above skipped each hex.
        EXPECT_GT(checked, 0);
    }
}

TEST_F(MapPrerender, AMapThatCannotBeReadWritesNothing) {
    folder_.Write("temp.bml", CountingBmp(2064, 1544));
    EXPECT_EQ(PrerenderMapImages(nullptr, folder_.Path("missing.vez").c_str(), 0), 0);
    // The old image must go even though the map fails to load, or it would later be shown as this
    // game's.
    EXPECT_FALSE(fs::exists(folder_.Path("temp.bml"))) << "an earlier game's image is gone";
    EXPECT_FALSE(fs::exists(folder_.Path("temp.bms")));
}

TEST_F(MapPrerender, AnImageThatCannotBeReadForcesTheQuitWithItsMessage) {
    for (const char* content : {"", "BM"}) {
        // The first round runs with no file at all, the second with one that ends after its two
        // magic bytes.
        if (*content != '\0') folder_.Write("temp.bms", {'B', 'M'});
        EXPECT_EQ(LoadMapImage(16), nullptr);
        EXPECT_EQ(TakeForcedQuits(), 1);
        const auto boxes = TakeShownBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("|テンポラリーファイル作成に失敗しました。強制終了します。"), std::string::npos) << boxes[0];
    }
    // An image of the wrong size is not this map's either.
    folder_.Write("temp.bml", CountingBmp(1032, 772));
    EXPECT_EQ(LoadMapImage(32), nullptr);
    EXPECT_EQ(TakeForcedQuits(), 1);
}

TEST_F(MapPrerender, TheCacheFolderTakesTheImagesWhenTheProgramFolderIsNotWritable) {
    const std::string cache = folder_.Path("cache");
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied because a later setenv may overwrite or free the string that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::string program = GetProgramFolder();
    // A folder that does not exist counts as not writable. The checks that follow do not stop the
    // test, so the program folder and the environment are put back even when one fails.
    SetProgramFolder(folder_.Path("no-such-folder"));
    EXPECT_EQ(TempImagePath(32), cache + "/velmora/temp.bml");
    EXPECT_TRUE(fs::is_directory(cache + "/velmora"));
    SetProgramFolder(program);
    EXPECT_EQ(TempImagePath(16), folder_.Path("temp.bms")) << "a writable program folder holds them";
    if (old != nullptr) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}

// The sites of a game painted over a plain image.
TEST(WholeMapSites, PaintTheirTilesHarboursAndDestroyedMarks) {
    for (const int s : {32, 16}) {
        const auto sheetBytes = EncodeBmp8(TaggedArt(s, 16, 17), GamePalette());
        PackedDibPtr sheet = ReadDibFromMemory(sheetBytes.data(), sheetBytes.size());
        // A ground of 200 carries no tag, so a hex that nothing was painted on reads as {-1, -1}.
        const auto imageBytes = EncodeBmp8(ArtImage(WholeMapWidth(s), WholeMapHeight(s), 200), GamePalette());
        PackedDibPtr image = ReadDibFromMemory(imageBytes.data(), imageBytes.size());
        ASSERT_TRUE(sheet && image);
        std::vector<CellRecord> cells(64 * 64, CellRecord{kPlain, 5, 0xFFFF, 0xFFFF, 0, {}});
        std::vector<SiteRecord> sites(kSiteCount);
        // Durability 0 makes a site destroyed. The fourth value of a cell is its site index: the
        // tunnel and the hex without an owner below both point at site 3, the city at site 4.
        sites[3].durability = 0;
        sites[4].durability = 10;
        auto at = [&](int x, int y) -> CellRecord& { return cells[y * 64 + x]; };
        at(2, 2) = CellRecord{28, 2, 0xFFFF, 4, 0, {}};      // a large city of Red
        at(4, 2) = CellRecord{31, 0, 0xFFFF, 0xFFFF, 0, {}}; // a neutral harbour, sea east and south-east
        at(5, 2).terrain = kSea;
        at(4, 3).terrain = kSea;
        at(8, 2) = CellRecord{31, 3, 0xFFFF, 0xFFFF, 0, {}}; // Green's harbour, no water
        at(10, 2) = CellRecord{40, 1, 0xFFFF, 3, 0, {}};     // Blue's destroyed tunnel
        at(12, 2) = CellRecord{28, 6, 0xFFFF, 0xFFFF, 0, {}}; // owner past the sheet
        at(14, 2) = CellRecord{44, 1, 0xFFFF, 0xFFFF, 0, {}}; // type past the sheet
        at(16, 2) = CellRecord{29, 5, 0xFFFF, 3, 0, {}};      // no site: nothing, not even a mark
        PaintMapSites(image.get(), sheet.get(), s, cells.data(), sites.data());
        const int p = s - s / 4;
        auto tag = [&](int x) {
            // The sampled hexes lie in row 2, which is even and has no shift. The row is counted
            // back from the last one because the image is stored bottom up.
            const uint8_t* row = image->Bits() + static_cast<size_t>(image->Height() - 1 - (2 * p + 1)) * image->Stride();
            return TagOf(row[x * s + 1], row[x * s + 2]);
        };
        // The column is the type less 27 and the row is 2 plus the owner: type 28 of owner 2 gives
        // {1, 4}.
        EXPECT_EQ(tag(2), (TileTag{1, 4})) << s;
        // Sea in the east and south-east turns the harbour to orientation 1. Neutral harbours
        // start at column 8 of row 15; Green's, without water, is tile 8 of row 16.
        EXPECT_EQ(tag(4), (TileTag{8 + 1, 15})) << s;
        EXPECT_EQ(tag(8), (TileTag{8, 16})) << s;
        EXPECT_EQ(tag(10), (TileTag{15, 7})) << s << ": the destroyed mark over the tile";
        EXPECT_EQ(tag(12), (TileTag{-1, -1})) << s;
        EXPECT_EQ(tag(14), (TileTag{-1, -1})) << s;
        EXPECT_EQ(tag(16), (TileTag{-1, -1})) << s;
    }
}

} // namespace
