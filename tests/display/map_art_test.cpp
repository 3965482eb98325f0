// The map artwork as the build draws it into the program folder: every sheet at its size, in the
// game colour table, with index 0 (or 255 in the fog shade) where the copies key it out; and the
// pieces of the artwork builder the layouts rest on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "display/bmp_reader.h"
#include "support/built_picture.h"
#include "support/display_fixtures.h"
#include "tools/art/game_palette.h"
#include "tools/art/party_icon_kinds.h"
#include "tools/mapart/art_source.h"
#include "tools/mapart/map_pictures.h"
#include "tools/mapart/tile_pixels.h"

namespace {

// Checks the built map artwork from several sides: raw file bytes for the header and table, opened
// pictures for size, colours and pixels, and a fresh drawing from the sources for identity with
// the built files. The pixel tests find their tiles by fixed cells on a sheet, so moving a tile in
// the artwork builder means moving it here too. The last two tests need no built sheet: one lays
// hexes out to prove that they tile the plane, the other feeds a small template to the source
// reader.
std::string Built(const std::string& file) { return std::string(VELMORA_GAME_DIR) + "/" + file; }

using Picture = BuiltPicture;

TEST(MapArt, EverySheetHasItsSizeTheFileLayoutAndTheGameColours) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {
        {"ter32.bmp", 512, 544},      {"ter16.bmp", 256, 272},      {"Beach_32.bmp", 384, 64},
        {"Beach_16.bmp", 192, 32},    {"Road_32.bmp", 2048, 192},   {"Road_16.bmp", 1024, 96},
        {"unit32.bmp", 768, 800},     {"unit16.bmp", 384, 800},     {"labelIn.bmp", 32, 32},
        {"campMark.bmp", 75, 15},     {"resources/bitmaps/8010.bmp", 224, 48},
        {"resources/bitmaps/8011.bmp", 136, 76}, {"resources/bitmaps/8012.bmp", 32, 32},
        {"resources/bitmaps/8013.bmp", 16, 16},  {"resources/bitmaps/8020.bmp", 120, 12},
        {"resources/bitmaps/HQTERA.BMP", 186, 3}, {"event.bmp", 224, 309},    {"build.bmp", 208, 1904},
        {"resources/bitmaps/8796.bmp", 48, 240}, {"resources/bitmaps/8975.bmp", 80, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(Built(c.file), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 1078 is 14 + 40 + 1024, the bytes before the pixels, so a longer file holds some pixel
        // data and the field reads at offsets 10, 14 and 22 stay inside the vector. A file that
        // did not open reads as empty and stops the test here.
        ASSERT_GT(bytes.size(), 1078u);
        EXPECT_EQ(Field32(bytes, 14), 40u);                     // the 40-byte header
        EXPECT_EQ(Field32(bytes, 10), 14u + 40u + 1024u);       // a full 256-entry table
        EXPECT_EQ(static_cast<int32_t>(Field32(bytes, 22)), c.height);  // positive: bottom row first
        const Picture picture(c.file);
        ASSERT_TRUE(picture.Loaded());
        EXPECT_EQ(picture.Dib().Width(), c.width);
        EXPECT_EQ(picture.Dib().Height(), c.height);
        EXPECT_EQ(picture.Dib().Header()->biBitCount, 8);
        EXPECT_TRUE(picture.HasGameColours());
    }
    // The nation colours sit where the program looks for them.
    const Picture terrain("ter32.bmp");
    EXPECT_EQ(terrain.Dib().Colors()[kArtGreen].rgbGreen, 168);
    EXPECT_EQ(terrain.Dib().Colors()[kArtYellow].rgbRed, 236);
}

// Drawing again from the sources gives the built files byte for byte: the artwork depends on
// nothing but its sources.
TEST(MapArt, AreWhatTheSourcesDraw) {
    const std::vector<MapPicture> pictures = DrawMapPictures(ArtSources(std::string(VELMORA_SOURCE_DIR) + "/data/art"));
    // The same 20 sheets as in the size table of the first test, so a picture added to the builder
    // needs this count raised and a row there.
    ASSERT_EQ(pictures.size(), 20u);
    for (const MapPicture& picture : pictures) {
        std::ifstream in(Built(picture.file), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing built file reads as an empty vector and so fails here under its own name.
        EXPECT_EQ(bytes, EncodeBmp8(picture.image, GamePalette())) << picture.file;
    }
}

TEST(MapArt, MapTilesFillTheirHexWithoutTheKeyAndLeaveTheCornersKeyed) {
    for (const auto& [file, size] : {std::pair{"ter32.bmp", 32}, std::pair{"ter16.bmp", 16}}) {
        SCOPED_TRACE(file);
        const Picture sheet(file);
        ASSERT_TRUE(sheet.Loaded());
        // Tiles that stand as a whole hex on the map: 15 + 11 plain ones in rows 0 and 1, the same
        // again framed in rows 8 and 9, 5 x 16 in rows 2 to 6, and 4 + 16 in rows 15 and 16. Cells
        // left out of the list are not held to the two checks below.
        std::vector<std::pair<int, int>> tiles;  // column, row
        for (int c = 0; c < 15; ++c) tiles.push_back({c, 0}), tiles.push_back({c, 8});
        for (int c = 0; c < 11; ++c) tiles.push_back({c, 1}), tiles.push_back({c, 9});
        for (int row = 2; row <= 6; ++row)
            for (int c = 0; c < 16; ++c) tiles.push_back({c, row});
        for (int c = 8; c < 12; ++c) tiles.push_back({c, 15});
        for (int c = 0; c < 16; ++c) tiles.push_back({c, 16});
        for (const auto& [column, row] : tiles) {
            // True asks for the indices inside the hex. A 0 there would be skipped by the keyed
            // copy and let the ground show through the tile.
            EXPECT_EQ(sheet.HexPixels(column * size, row * size, size, true).count(0), 0u) << column << ", " << row;
            // False asks for the indices outside the hex. Another value than 0 there would paint
            // over the neighbouring hexes, whose rectangles overlap this one.
            EXPECT_EQ(sheet.HexPixels(column * size, row * size, size, false), std::set<uint8_t>{0}) << column << ", " << row;
        }
        // The destroyed mark is a keyed overlay; the framed rows differ from the plain ones.
        EXPECT_FALSE(sheet.Blank(15 * size, 7 * size, size, size));
        // This compares sets of indices, not positions, so the frame must bring in or remove an
        // index to count as a difference.
        EXPECT_NE(sheet.HexPixels(0, 0, size, true), sheet.HexPixels(0, 8 * size, size, true));
    }
}

TEST(MapArt, OverlaysAndMarksAreKeyedOutsideTheirShapes) {
    for (const auto& [file, size] : {std::pair{"Road_32.bmp", 32}, std::pair{"Road_16.bmp", 16}}) {
        const Picture roads(file);
        ASSERT_TRUE(roads.Loaded());
        for (int row = 0; row < 6; ++row)
            for (int mask = 0; mask < 64; ++mask) {
                // The column is the sum of the sides joined: west 1, south-west 2, south-east 4,
                // east 8, north-east 16, north-west 32. That makes 64 columns, and column 0, with
                // no side joined, must still show something.
                EXPECT_EQ(roads.HexPixels(mask * size, row * size, size, false), std::set<uint8_t>{0}) << file << mask;
                EXPECT_FALSE(roads.Blank(mask * size, row * size, size, size)) << file << " " << mask << ", " << row;
            }
        // An arm reaches the side it names: column 1 (west) touches the hex's left edge, column 2
        // (south-west) does not, column 8 (east) touches the right edge.
        EXPECT_NE(roads.At(1 * size, size / 2), 0);
        EXPECT_EQ(roads.At(2 * size, size / 2), 0);
        // 9 * size - 1 is the last pixel column of tile 8: with size 32 the tile spans x 256 to
        // 287.
        EXPECT_NE(roads.At(9 * size - 1, size / 2), 0);
    }
    const Picture marks("resources/bitmaps/8011.bmp");
    ASSERT_TRUE(marks.Loaded());
    for (const auto& [x, y, size] : {std::tuple{56, 44, 32}, std::tuple{120, 44, 16}}) {
        EXPECT_EQ(marks.HexPixels(x, y, size, false), std::set<uint8_t>{255});  // the fog shade's hole
        EXPECT_EQ(marks.HexPixels(x, y, size, true).count(0), 0u);
    }
    // The reverse of the pair above: 255 fills the hex and 0 lies around it.
    for (const auto& [x, y, size] : {std::tuple{88, 44, 32}, std::tuple{120, 60, 16}}) {
        EXPECT_EQ(marks.HexPixels(x, y, size, true), std::set<uint8_t>{255});
        EXPECT_EQ(marks.HexPixels(x, y, size, false), std::set<uint8_t>{0});
    }
    // Each digit cell is 12 wide, so the tenth starts at x 108 and ends at 119, right before the
    // 16 x 12 mark at x 120.
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(marks.Blank(12 * (n - 1), 0, 12, 12)) << "digit " << n;
    for (const auto& [x, y, w, h] : {std::tuple{120, 0, 16, 12}, std::tuple{0, 12, 32, 32}, std::tuple{32, 12, 32, 32},
                                     std::tuple{64, 12, 16, 16}, std::tuple{80, 12, 16, 16}, std::tuple{96, 12, 8, 9},
                                     std::tuple{0, 44, 32, 32}, std::tuple{32, 44, 16, 16}}) {
        EXPECT_FALSE(marks.Blank(x, y, w, h)) << x << ", " << y;
        // One pixel, the top left, stands for the corners.
        EXPECT_TRUE(marks.Blank(x, y, 1, 1)) << "the corner of the mark at " << x << ", " << y << " is a hole";
    }
}

TEST(MapArt, PartySheetsHoldEveryKindInEveryNationColour) {
    for (const auto& [file, size] : {std::pair{"unit32.bmp", 32}, std::pair{"unit16.bmp", 16}}) {
        SCOPED_TRACE(file);
        const Picture units(file);
        ASSERT_TRUE(units.Loaded());
        // A nation owns six tile columns, so four blocks span the sheet: 4 * 6 * 32 = 768, and 384
        // at size 16. The icon sits in the first column of its block.
        const int block = 6 * size;
        const auto icon = [&](int nation, int kind) {
            std::vector<uint8_t> pixels;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) pixels.push_back(units.At((nation - 1) * block + x, kind * size + y));
            return pixels;
        };
        for (int kind = 0; kind < kPartyIconKindCount; ++kind) {
            for (int nation = 1; nation <= 4; ++nation) {
                EXPECT_FALSE(units.Blank((nation - 1) * block, kind * size, size, size)) << kind << " " << nation;
                EXPECT_TRUE(units.Blank((nation - 1) * block + size, kind * size, block - size, size));
                EXPECT_EQ(units.At((nation - 1) * block, kind * size), 0) << "the icon's corner is a hole";
                if (nation > 1) {
                    // The other nations are compared with nation 1, not with one another.
                    EXPECT_NE(icon(nation, kind), icon(1, kind)) << "kind " << kind << " nation " << nation;
                }
            }
            // Comparing with the earlier kinds alone still covers each pair once.
            for (int other = 0; other < kind; ++other) EXPECT_NE(icon(1, kind), icon(1, other)) << kind << " / " << other;
        }
        // Both sheets are 800 high whatever the tile size, so the rows under the last kind must
        // stay empty. At size 32 there is room for 25 kinds; more would make this height negative.
        EXPECT_TRUE(units.Blank(0, kPartyIconKindCount * size, 4 * block, 800 - kPartyIconKindCount * size));
    }
}

TEST(MapArt, HqStripGivesEveryTerrainAndOwnerAColourBlock) {
    const Picture strip("resources/bitmaps/HQTERA.BMP");
    ASSERT_TRUE(strip.Loaded());
    // Owners 1 to 4 in their nation colours; no block is the transparent 0, and each block is
    // one colour.
    const int owners[4] = {kArtBlue, kArtRed, kArtGreen, kArtYellow};
    // Blocks are 3 pixels wide and the owners follow block 26, so owner 1 is block 27 and is read
    // at x 81.
    for (int o = 1; o <= 4; ++o) EXPECT_EQ(strip.At(3 * (26 + o), 1), owners[o - 1]) << "owner " << o;
    for (int block = 0; block < 62; ++block) {
        const uint8_t v = strip.At(3 * block, 0);
        EXPECT_NE(v, 0) << block;
        for (int k = 0; k < 9; ++k) EXPECT_EQ(strip.At(3 * block + k % 3, k / 3), v) << block;
    }
    // A terrain's block is its type less one: plain is 1 and sea is 9. The subdued blocks start at
    // 31, half of the 62.
    EXPECT_NE(strip.At(3 * 0, 0), strip.At(3 * 8, 0));   // plain and sea differ
    EXPECT_NE(strip.At(3 * 0, 0), strip.At(3 * 31, 0));  // a full and a subdued plain differ
}

TEST(MapArtTiles, HexesLaidOutAsTheMapPlacesThemCoverEveryPixelOnce) {
    for (const int size : {32, 16}) {
        // Rows overlap by a quarter of a tile: the pitch is 24 for size 32 and 12 for size 16.
        const int pitch = size - size / 4;
        std::vector<int> covered(static_cast<size_t>(8 * size * 8 * pitch), 0);
        const int w = 8 * size, h = 8 * pitch;
        // Starting one row and column before the window and going past its end brings in the hexes
        // that overhang its borders; without them the border pixels would count 0.
        for (int row = -1; row <= 9; ++row)
            for (int column = -1; column <= 9; ++column) {
                // Odd rows shift right by half a tile, and row -1 counts as odd because -1 & 1 is
                // 1. For size 32, row 3 and column 2 give the origin (80, 72).
                const int ox = column * size + (row & 1 ? size / 2 : 0), oy = row * pitch;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const int px = ox + x, py = oy + y;
                        if (px >= 0 && py >= 0 && px < w && py < h && InHex(size, x, y)) ++covered[static_cast<size_t>(py * w + px)];
                    }
            }
        // A 0 is a gap between hexes and a 2 an overlap; either would show on the map as a hole or
        // as one hex cutting into another.
        for (int k = 0; k < w * h; ++k) ASSERT_EQ(covered[static_cast<size_t>(k)], 1) << size << " at " << k % w << ", " << k / w;
    }
}

TEST(MapArtTiles, SourcesRefuseAMissingFileOrAFieldWithoutAValue) {
    ScratchFolder folder;
    folder.Write("tile.svg", std::vector<uint8_t>{'<', 's', 'v', 'g', ' ', '{', '{', 'O', 'W', 'N', '}', '}', '>'});
    const ArtSources art(folder.Path(""));
    // The template is "<svg {{OWN}}>": a field that gets no value must throw instead of leaving
    // its braces in the drawing.
    EXPECT_THROW(art.Svg("tile"), std::runtime_error);
    EXPECT_NO_THROW(art.Svg("tile", {{"OWN", "x"}}));
    EXPECT_EQ(art.Svg("tile", {{"OWN", "x"}}), "<svg x>");
    EXPECT_THROW(art.Svg("missing"), std::runtime_error);
    EXPECT_THROW(art.Numbered("", 7), std::runtime_error);
}

} // namespace
