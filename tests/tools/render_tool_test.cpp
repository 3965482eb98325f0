// velmora-tool render: the whole-map picture of a built test map drawn from tagged sheets, so
// each hex tells which tile landed on it, at both zooms; bad files and missing sheets refused as
// `check` refuses them.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "scenario/image_file_read.h"
#include "tests/support/tagged_art.h"
#include "tests/tools/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kMap = std::string(VELMORA_GAME_DIR) + "/map/test32.vez";

// The tool in a program folder of its own with the tagged sheets.
class RenderTool : public ::testing::Test {
protected:
    // Runs before each test with a new folder, so a test may remove or damage a sheet without harm
    // to the others.
    void SetUp() override {
        fs::copy_file(VELMORA_TOOL_PATH, folder_ / "velmora-tool");
        for (const auto& [name, bytes] : TaggedMapSheets())
            folder_.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The arguments go to the shell as they are, so the caller has to put its paths in quotes.
    CommandResult Render(const std::string& arguments) {
        return RunCommand("'" + (folder_ / "velmora-tool") + "' render " + arguments);
    }
    TempFolder folder_;
};

TEST_F(RenderTool, DrawsEveryHexWithItsTileAndTheSitesOverThem) {
    auto map = std::make_unique<EditWorkFile>();
    ASSERT_EQ(ReadAnyImageFile(kMap.c_str(), *map), ImageRead::kOk);
    for (const int zoom : {32, 16}) {
        const std::string out = folder_ / ("map" + std::to_string(zoom) + ".png");
        const CommandResult run = Render("'" + kMap + "' '" + out + "' --zoom " + std::to_string(zoom));
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(QString::fromStdString(out));
        // Odd rows are shifted by half a hex, which adds that half to the width. Rows overlap and
        // step down by three quarters of a hex: at zoom 32 the picture is 64 * 32 + 16 = 2064 wide
        // and 63 * 24 + 32 = 1544 high.
        ASSERT_EQ(image.width(), 64 * zoom + zoom / 2);
        ASSERT_EQ(image.height(), 63 * (zoom - zoom / 4) + zoom);
        // The tags are read as palette indexes below, which a picture in true colour would not
        // have.
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        int sites = 0;
        int plainLand = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const CellRecord& cell = map->map.cells[y * 64 + x];
                // Top left corner of the hex: (3, 1) at zoom 32 lies at 3 * 32 + 16 = 112 across
                // and 24 down.
                const int px = x * zoom + (y % 2 ? zoom / 2 : 0);
                const int py = y * (zoom - zoom / 4);
                const TileTag tag = TagOf(image.pixelIndex(px + 1, py + 1), image.pixelIndex(px + 2, py + 1));
                const int t = cell.terrain;
                if (cell.siteOwner != 5 && t != 31 && t >= 27 && cell.site < kSiteCount &&
                    map->map.sites[cell.site].durability != 0) {
                    // Site tiles are chosen by type and owner: terrain 28 owned by 1 must show the
                    // tag 1, 3. Hexes without an owner's site, of terrain 31 or with a site of
                    // durability 0 are not compared here.
                    EXPECT_EQ(tag, (TileTag{t - 27, 2 + cell.siteOwner})) << x << "," << y << " at " << zoom;
                    ++sites;
                } else if (t >= 10 && t <= 26 && cell.edgeLinks == 0 && cell.siteOwner == 5) {
                    // The plain tiles take two rows of the sheet: terrain 10 to 15 is at 9 to 14
                    // in row 0, and 16 to 26 at 0 to 10 in row 1. Hexes with road links are left
                    // out, as the road may cover the tag.
                    EXPECT_EQ(tag, (TileTag{t <= 15 ? t - 1 : t - 16, t <= 15 ? 0 : 1})) << x << "," << y;
                    ++plainLand;
                }
            }
        }
        // Without these counts the test would pass on a map where neither branch was ever taken.
        EXPECT_GT(sites, 0);
        EXPECT_GT(plainLand, 0);
    }
}

TEST_F(RenderTool, RefusesWhatCheckRefusesAndMissingSheets) {
    const std::string out = folder_ / "out.png";
    EXPECT_EQ(Render("'" + (folder_ / "none.vez") + "' '" + out + "'").status, 2) << "unreadable";
    // The opening word is right but nothing follows, so it is the size that is refused.
    folder_.Write("short.vez", "TQMAP20");
    EXPECT_EQ(Render("'" + (folder_ / "short.vez") + "' '" + out + "'").status, 2) << "wrong size";
    std::string bad = ReadWholeFile(kMap);
    bad[41204] = 99; // terrain of hex (0, 0) past every type
    folder_.Write("bad.vez", bad);
    // This file has the right size and is read; its contents are at fault. That is status 1 with
    // the problems on standard output, where unreadable files and wrong arguments give 2.
    const CommandResult refused = Render("'" + (folder_ / "bad.vez") + "' '" + out + "'");
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_FALSE(refused.out.empty()) << "the problems are listed";
    EXPECT_EQ(Render("'" + kMap + "' '" + out + "' --zoom 24").status, 2);
    EXPECT_EQ(Render("'" + kMap + "'").status, 2);
    fs::remove(folder_ / "Road_16.bmp");
    // The 16-pixel road sheet is required at zoom 32 too, so both zooms must name it.
    for (const char* zoom : {"16", "32"}) {
        const CommandResult missing = Render("'" + kMap + "' '" + out + "' --zoom " + zoom);
        EXPECT_EQ(missing.status, 2) << zoom;
        EXPECT_NE(missing.err.find("Road_16.bmp"), std::string::npos) << missing.err;
    }
    // Just the two letters that open a bitmap file, with no header behind them.
    folder_.Write("Road_16.bmp", "BM");
    EXPECT_EQ(Render("'" + kMap + "' '" + out + "'").status, 2) << "a damaged sheet";
    // None of the refused runs above may have left a picture behind.
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
