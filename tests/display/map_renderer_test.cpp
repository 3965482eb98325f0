// The tile renderer on tiny hand-made maps with sheets whose tiles name themselves: which tile
// of which sheet lands on a hex for coasts, rivers, roads and harbours, at both cell sizes.
#include "display/map_renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/map_prerender.h"
#include "display/whole_map_image.h"
#include "scenario/map_image_buffer.h"
#include "support/map_picture_seams.h"
#include "support/tagged_sheets.h"

namespace {

// Draws small hand-made maps and reads back which sheet tile stands on a hex. Terrain is placed in
// the shared map buffer, a render is made with chosen sheets alone so that one layer shows at a
// time, and the tag at the hex's corner names the tile. Coasts are also checked as words, the
// renderer's record of which piece belongs on which side. Buffer, hex frame and tile size are
// shared state, so tests refill the map between cases and the fixture resets the frame at the end.
// The harbour test works on its own cells.
constexpr int kPlain = 1;
constexpr int kLake = 4;
constexpr int kShallowSea = 6;
constexpr int kRiver = 7;
constexpr int kDeepRiver = 8;
constexpr int kSea = 9;
constexpr int kHarbour = 31;
constexpr int kWhite = 200;

// A hex and what stands on it.
struct Hex {
    // The links are the cell's road bits, whose order is not that of the road sheet's columns:
    // link 1 gives column 16, and links 2 and 16 give column 8 + 1.
    int x, y, terrain;
    int links = 0;
};

class MapRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(PrepareMapRenderer(), 1);
        Fill(kPlain);
        // The rest of the table stays black, so this index is the one white the renderer can find
        // for the ground.
        table_[kWhite] = RGBQUAD{255, 255, 255, 0};
    }
    void TearDown() override {
        // The frame setting outlives a test and would shift the sheet rows expected by the next
        // one.
        SetTestHexFrame(0);
        ReleaseMapRenderer();
    }
    void Fill(int terrain) {
        for (CellRecord& cell : GetMapImageBuffer()->cells) cell = CellRecord{static_cast<uint16_t>(terrain), 5, 0xFFFF, 0xFFFF, 0, {}};
    }
    void Place(const std::vector<Hex>& hexes) {
        for (const Hex& h : hexes) {
            CellRecord& cell = GetMapImageBuffer()->cells[h.y * 64 + h.x];
            cell.terrain = static_cast<uint16_t>(h.terrain);
            cell.edgeLinks = static_cast<uint16_t>(h.links);
        }
    }
    // Renders the map at that size with only the named sheets.
    std::unique_ptr<DibImage> Render(int size, bool terrain, bool beach, bool road) {
        // A sheet left null draws nothing, which is how a test keeps other layers from covering
        // the tag it wants to read.
        MapSheets sheets;
        sheets.terrain = terrain ? terrain_[size == 32].get() : nullptr;
        sheets.beach = beach ? beach_[size == 32].get() : nullptr;
        sheets.road32 = road ? road_[1].get() : nullptr;
        sheets.road16 = road ? road_[0].get() : nullptr;
        return RenderWholeMap(size, sheets, table_);
    }
    static TileTag TagAt(DibImage& image, int size, int x, int y) {
        // Must come before the point is asked for, since the hex's place in the image follows the
        // tile size in force.
        SetRenderTileSize(size);
        POINT p{};
        EXPECT_TRUE(HexToMapImagePoint(x, y, &p));
        return ReadTag(image, p.x, p.y);
    }
    // A cell has twelve words, of which the tests read the first six, one per side in the order
    // SE, E, NE, NW, W, SW. A word is the piece's column plus one, and 0 means no coast.
    static int Coast(int x, int y, int layer) { return GetEditorWords().coast[(y * 64 + x) * 12 + layer]; }

    RGBQUAD table_[256]{};
    std::unique_ptr<DibImage> terrain_[2] = {TaggedSheet(16, 16, 17), TaggedSheet(32, 16, 17)};
    std::unique_ptr<DibImage> beach_[2] = {TaggedSheet(16, 12, 2), TaggedSheet(32, 12, 2)};
    std::unique_ptr<DibImage> road_[2] = {TaggedSheet(16, 64, 6), TaggedSheet(32, 64, 6)};
};

TEST_F(MapRenderer, ImagesHaveTheirSizesAndAWhiteGround) {
    for (const int size : {32, 16}) {
        auto image = Render(size, true, true, true);
        ASSERT_NE(image, nullptr);
        // 64 tiles plus the half tile of the odd rows: 64 * 32 + 16 = 2064. The height is 63 rows
        // of 24 plus one whole tile: 1512 + 32 = 1544.
        EXPECT_EQ(image->GetWidth(), size == 32 ? 2064 : 1032);
        EXPECT_EQ(image->GetHeight(), size == 32 ? 1544 : 772);
        EXPECT_EQ(*image->GetPixelPtr(0, 0), kWhite) << "key-0 pixels of a tile leave the ground";
        // Row 0 is not shifted, so its last hex ends at x 2047 and the 16 columns after it stay
        // ground.
        EXPECT_EQ(*image->GetPixelPtr(image->GetWidth() - 1, 5), kWhite) << "the half cell right of even rows";
    }
}

TEST_F(MapRenderer, TerrainTilesByTypeWithAndWithoutTheFrame) {
    // The types on both sides of each limit: 15 ends sheet row 0, 16 starts row 1 and 26 ends it,
    // 27 is the first site, 43 is past the sheet and 0 is blank.
    Place({{3, 3, 15}, {4, 3, 16}, {5, 3, 26}, {6, 3, 27}, {7, 3, 43}, {8, 3, 0}});
    for (const int frame : {0, 1}) {
        SetTestHexFrame(frame);
        for (const int size : {32, 16}) {
            auto image = Render(size, true, false, false);
            // The framed tiles repeat the plain ones eight rows further down.
            EXPECT_EQ(TagAt(*image, size, 2, 3), (TileTag{kPlain - 1, frame ? 8 : 0}));
            EXPECT_EQ(TagAt(*image, size, 3, 3), (TileTag{14, frame ? 8 : 0}));
            EXPECT_EQ(TagAt(*image, size, 4, 3), (TileTag{0, frame ? 9 : 1}));
            EXPECT_EQ(TagAt(*image, size, 5, 3), (TileTag{10, frame ? 9 : 1}));
            EXPECT_EQ(TagAt(*image, size, 6, 3), (TileTag{-1, -1})) << "a site carries its own ground";
            EXPECT_EQ(TagAt(*image, size, 7, 3), (TileTag{-1, -1})) << "a type past the sheet draws nothing";
            EXPECT_EQ(TagAt(*image, size, 8, 3), (TileTag{-1, -1})) << "terrain 0 draws nothing";
        }
    }
}

// One neighbour configuration: the hexes around (10, 10) (an even row), what the hex there gets.
struct JoinCase {
    const char* name;
    std::vector<Hex> hexes;
    // Expected at both cell sizes, despite the name. The column adds up the joined sides: west 1,
    // south-west 2, south-east 4, east 8, north-east 16, north-west 32. Row 0 is road, 1 river and
    // 2 deep river.
    TileTag road32; // the road-sheet tile on (10, 10)
};

TEST_F(MapRenderer, RiversAndRoadsJoinTheirNeighbours) {
    // Neighbours of (10, 10): SE (10, 11), E (11, 10), NE (10, 9), NW (9, 9), W (9, 10), SW (9, 11).
    const JoinCase cases[] = {
        {"a lone river runs nowhere", {{10, 10, kRiver}}, {0, 1}},
        {"river from the west into the sea south-east", {{10, 10, kRiver}, {9, 10, kRiver}, {10, 11, kSea}}, {1 + 4, 1}},
        {"river from the west into a lake east", {{10, 10, kRiver}, {9, 10, kRiver}, {11, 10, kLake}}, {1 + 8, 1}},
        {"river from the west runs straight on east", {{10, 10, kRiver}, {9, 10, kRiver}}, {1 + 8, 1}},
        {"two waters: straight on", {{10, 10, kRiver}, {9, 10, kRiver}, {10, 11, kSea}, {9, 11, kShallowSea}}, {1 + 8, 1}},
        {"from the south-west straight on north-east", {{10, 10, kRiver}, {9, 11, kRiver}}, {2 + 16, 1}},
        {"a bend west to north-east", {{10, 10, kRiver}, {9, 10, kRiver}, {10, 9, kRiver}}, {1 + 16, 1}},
        {"a deep river joins a river", {{10, 10, kDeepRiver}, {9, 9, kRiver}, {11, 10, kDeepRiver}}, {32 + 8, 2}},
        {"a road north-east", {{10, 10, kPlain, 1}}, {16, 0}},
        {"a road east and west", {{10, 10, kPlain, 2 | 16}}, {8 + 1, 0}},
        {"a road on every side", {{10, 10, kPlain, 63}}, {63, 0}},
        {"a road south-east, north-west and south-west", {{10, 10, kPlain, 4 | 8 | 32}}, {4 + 32 + 2, 0}},
    };
    for (const JoinCase& c : cases) {
        // Clears the previous case first, since its rivers and seas would still join the hex under
        // test.
        Fill(kPlain);
        Place(c.hexes);
        for (const int size : {32, 16}) {
            auto image = Render(size, false, false, true);
            EXPECT_EQ(TagAt(*image, size, 10, 10), c.road32) << c.name << " at " << size;
        }
    }
}

TEST_F(MapRenderer, ARiverStandsOnThePlainGroundAndTheFrameRows) {
    Place({{10, 10, kDeepRiver}, {9, 10, kRiver}, {20, 20, kPlain, 1}});
    SetTestHexFrame(1);
    auto ground = Render(32, true, false, false);
    // A river hex takes the plain tile as its ground, because the river itself comes from the road
    // sheet and leaves the rest of the hex keyed.
    EXPECT_EQ(TagAt(*ground, 32, 10, 10), (TileTag{0, 8})) << "the plain tile, framed";
    auto joins = Render(32, false, false, true);
    // In the road sheet the frame adds three rows: deep river goes from 2 to 5, river from 1 to 4
    // and road from 0 to 3.
    EXPECT_EQ(TagAt(*joins, 32, 10, 10), (TileTag{1 + 8, 5})) << "the framed deep-river row";
    EXPECT_EQ(TagAt(*joins, 32, 9, 10), (TileTag{8 + 1, 4})) << "the framed river row, straight on";
    EXPECT_EQ(TagAt(*joins, 32, 20, 20), (TileTag{16, 3})) << "the framed road row";
}

TEST_F(MapRenderer, WaterGetsACoastOnEachSideThatTouchesLand) {
    // Sea at (10, 10) with land east; a lake at (30, 30) with a harbour north-west and land
    // south-west; the rest of the map sea.
    Fill(kSea);
    Place({{11, 10, kPlain}, {30, 30, kLake}, {29, 29, kHarbour}, {29, 31, kPlain}});
    auto image = Render(32, false, true, false);
    // Only side 1, the east, touches land: its piece is column 3, stored as 3 + 1 = 4.
    const int expected[6] = {0, 3 + 1, 0, 0, 0, 0};
    for (int d = 0; d < 6; ++d) EXPECT_EQ(Coast(10, 10, d), expected[d]) << "side " << d;
    EXPECT_EQ(TagAt(*image, 32, 10, 10), (TileTag{3, 0})) << "the east piece, row 0";
    EXPECT_EQ(Coast(30, 30, 3), 0) << "no coast toward a harbour";
    EXPECT_EQ(Coast(30, 30, 5), 1 + 1) << "the south-west piece";
    EXPECT_EQ(Coast(11, 10, 4), 0) << "land gets no coast";
    // Terrain 0 fills the part of the grid that a smaller map does not use, and it must not be
    // taken for land.
    Place({{20, 20, 0}});
    // Recomputes the words without drawing, which is enough when no tile is read.
    ComputeCoasts();
    EXPECT_EQ(Coast(21, 20, 4), 0) << "no coast toward the blank beyond a smaller map";
    // Every side of a water hex: SE 2, E 3, NE 4, NW 5, W 0, SW 1.
    Fill(kPlain);
    // An odd row this time, whose diagonal neighbours lie in other columns than those of the even
    // rows above.
    Place({{40, 41, kSea}});
    ComputeCoasts();
    const int sides[6] = {3, 4, 5, 6, 1, 2};
    for (int d = 0; d < 6; ++d) EXPECT_EQ(Coast(40, 41, d), sides[d]) << "side " << d;
    SetTestHexFrame(1);
    auto framed = Render(32, false, true, false);
    // Six pieces share this hex, so the column found depends on which of them covers the tag. The
    // row is the same for all six and is what the frame changes.
    EXPECT_EQ(ReadTag(*framed, 40 * 32 + 16, 41 * 24).row, 1) << "the framed coast row";
}

TEST_F(MapRenderer, SixteenPixelImagesCarryNoCoastsOrOverlays) {
    Fill(kSea);
    Place({{11, 10, kPlain}});
    auto image = Render(16, false, true, false);
    EXPECT_EQ(TagAt(*image, 16, 10, 10), (TileTag{-1, -1}));
    // Computing the words does not depend on the size; at 16 pixels they are merely not drawn.
    EXPECT_EQ(Coast(10, 10, 1), 4) << "the words are still computed";
}

TEST_F(MapRenderer, CoastsStopAtTheGridEdgeAndHexesOffTheGridAreNotDrawn) {
    Fill(kSea);
    ComputeCoasts();
    // The corner hexes have neighbours outside the grid, which must count neither as land nor be
    // read from the next row of the buffer.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 63}, std::pair{0, 63}, std::pair{63, 0}})
        for (int d = 0; d < 6; ++d) EXPECT_EQ(Coast(x, y, d), 0) << x << "," << y;
    POINT p{1, 1};
    SetRenderTileSize(32);
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{64, 0}, std::pair{0, 64}, std::pair{0, -1}})
        EXPECT_FALSE(HexToMapImagePoint(x, y, &p)) << x << "," << y;
    EXPECT_TRUE(HexToMapImagePoint(63, 63, &p));
    // The last tile starts at x 2032 and y 1512 and ends exactly at the image's 2064 x 1544, so it
    // needs no clipping.
    EXPECT_EQ(p.x, 63 * 32 + 16);
    EXPECT_EQ(p.y, 63 * 24);
    // The last hex of an odd row reaches the image's right edge and is drawn whole.
    Fill(kPlain);
    auto image = Render(32, true, false, false);
    EXPECT_EQ(TagAt(*image, 32, 63, 63), (TileTag{0, 0}));
}

TEST(HarbourTiles, TurnTowardTheirSea) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> waters; // (direction, terrain)
        // The mask has the bit 1 << direction for each side that touches the chosen water:
        // directions 5, 0 and 1 give 32 + 1 + 2 = 35.
        int mask;
        int orientation;
    } cases[] = {
        {"no water", {}, 0, 0},
        {"sea east and south-east", {{0, 9}, {1, 9}}, 3, 1},
        {"sea north-west", {{3, 9}}, 8, 2},
        {"sea north-east", {{2, 9}}, 4, 3},
        {"sea west", {{4, 9}}, 16, 0},
        {"sea beats a lake", {{4, 4}, {2, 9}}, 4, 3},
        {"shallow sea beats shallows", {{0, 5}, {3, 6}}, 8, 2},
        {"a lake alone", {{5, 4}, {0, 4}, {1, 4}}, 35, 1},
    };
    for (const Case& c : cases) {
        std::vector<CellRecord> cells(64 * 64, CellRecord{1, 5, 0xFFFF, 0xFFFF, 0, {}});
        for (const auto& [d, terrain] : c.waters) {
            int nx = 0;
            int ny = 0;
            // Finds the neighbour's cell for the direction, so the cases need not know that row 21
            // is odd and shifted.
            ASSERT_TRUE(RenderNeighbour(20, 21, d, &nx, &ny));
            cells[ny * 64 + nx].terrain = static_cast<uint16_t>(terrain);
        }
        // Only the best kind of water present enters the mask. With a lake at direction 4 and sea
        // at direction 2 it is 4, not 16 + 4.
        EXPECT_EQ(HarbourSeaMask(cells.data(), 20, 21), c.mask) << c.name;
        EXPECT_EQ(HarbourOrientation(c.mask), c.orientation) << c.name;
    }
    // Masks with several sides, asked for directly. A larger mask need not follow a smaller one it
    // contains: 7 turns to 1, but 15, which is 7 with direction 3 added, turns to 3. A change to
    // the choice has to keep the whole list.
    for (const int mask : {7, 39, 47, 51, 55}) EXPECT_EQ(HarbourOrientation(mask), 1) << mask;
    for (const int mask : {12, 24, 28, 30, 56, 62}) EXPECT_EQ(HarbourOrientation(mask), 2) << mask;
    for (const int mask : {6, 14, 15, 31}) EXPECT_EQ(HarbourOrientation(mask), 3) << mask;
}

} // namespace
