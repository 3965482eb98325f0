// The mini-maps: the strip column of each kind, the site counts per nation, and the pictures
// drawn from a running game; the mini-maps of a file being chosen, drawn from its image alone.
#include <gtest/gtest.h>

#include <memory>

#include "display/mini_maps.h"
#include "display/palettes.h"
#include "display/summary_mini_map.h"
#include "model/game_arenas.h"
#include "support/map_view_game.h"

namespace {

// Checks which strip column a hand-made cell gets for each kind of mini-map, how sites are
// counted, and whether the finished pictures show anything. MiniMapColumn finds a cell's party in
// the game arenas, so they are allocated before it is called; the summary functions get a MapImage
// and look the party up there. Column -1 means that no column applies. The pictures are judged by
// counting pixels that differ from one reference pixel.
CellRecord Cell(uint16_t terrain, uint16_t owner, uint16_t party = kNoIndex) {
    CellRecord c{};
    c.terrain = terrain;
    c.siteOwner = owner;
    c.party = party;
    c.site = kNoIndex;
    return c;
}

TEST(MiniMaps, EachKindTakesItsColumn) {
    ASSERT_EQ(AllocGameArenas(), 1);
    // Kind 2 looks at the party on the cell: with party 650 the column is 30, without a party it
    // comes from the terrain or the site.
    GetPartyTable()[650].weapon = 3; // a Yellow party
    struct Case {
        CellRecord cell;
        int kind, column;
    } cases[] = {
        {Cell(4, 5), 0, 3},  {Cell(28, 1), 0, 27}, {Cell(0, 5), 0, -1},   {Cell(4, 5), 1, 34},
        {Cell(28, 3), 1, 31}, {Cell(4, 5, 650), 2, 30}, {Cell(5, 5), 2, 19}, {Cell(6, 5), 2, 27},
        {Cell(4, 5), 3, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(MiniMapColumn(k.cell, k.kind), k.column) << k.kind << "/" << k.cell.terrain;
    FreeGameArenas();
}

TEST(MiniMaps, SitesAreCountedByTypeRowAndOwnerColumn) {
    SiteRecord sites[kSiteCount]{};
    // A zeroed record would have type 0, so unused sites are marked with kNoIndex.
    for (SiteRecord& s : sites) s.type = kNoIndex;
    const struct {
        uint16_t type, owner;
    } placed[] = {{27, 1}, {29, 1}, {30, 1}, {32, 2}, {31, 4}, {33, 0}, {40, 1}, {28, 5}};
    for (size_t i = 0; i < std::size(placed); ++i) {
        sites[i].type = placed[i].type;
        sites[i].owner = placed[i].owner;
    }
    // The first index is the owner's column, the second the type's row. Owner 1 is column 0, owner
    // 4 column 3 and owner 0 the fifth column; types 29 and 30 share row 1.
    int counts[kSiteCountColumns][kSiteCountRows];
    CountSitesByOwner(sites, counts);
    EXPECT_EQ(counts[0][0], 1) << "Blue's capital";
    EXPECT_EQ(counts[0][1], 2) << "Blue's middle and small city";
    EXPECT_EQ(counts[1][2], 1) << "Red's airport";
    EXPECT_EQ(counts[3][4], 1) << "Yellow's port";
    EXPECT_EQ(counts[4][3], 1) << "a neutral factory in the fifth column";
    // The sum catches a site counted in a cell not checked above: of the eight placed, type 40 and
    // owner 5 drop out.
    int total = 0;
    for (auto& column : counts)
        for (int n : column) total += n;
    EXPECT_EQ(total, 6) << "a missile base and a site of no owner are not counted";
}

TEST(MiniMaps, PicturesOfARunningGame) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    for (int kind = 0; kind < kMiniMapKinds; ++kind) {
        DibImage* image = GetMiniMapDib(kind);
        ASSERT_NE(image, nullptr) << kind;
        EXPECT_EQ(image->GetWidth(), 192);
        int coloured = 0;
        // The reference is one pixel at the right edge; the loop then samples each third pixel, 64
        // x 64 in all, one step per map hex.
        const uint8_t ground = *image->GetPixelPtr(191, 191 - 1);
        for (int y = 0; y < 192; y += 3)
            for (int x = 0; x < 192; x += 3) coloured += *image->GetPixelPtr(x, y) != ground;
        EXPECT_GT(coloured, 0) << "kind " << kind << " draws something";
    }
    EXPECT_EQ(GetMiniMapDib(4), nullptr);
    // The pictures are released through the mini-map code; the pointers handed out above are not
    // deleted by the test.
    FreeMiniMapDib();
}

TEST(SummaryMiniMap, EachKindTakesItsColumn) {
    auto image = std::make_unique<MapImage>();
    // kNoIndex as weapon marks an empty party slot. Party 451 stays empty, so a cell naming it
    // falls back to its terrain's column 17, as does 0x7F7F, which lies beyond the table.
    for (PartyRecord& p : image->parties) p.weapon = kNoIndex;
    image->parties[450].weapon = 7; // a Green party
    struct Case {
        CellRecord cell;
        int kind, column;
    } cases[] = {
        {Cell(3, 5), 0, 2},         {Cell(28, 1), 0, 27},      {Cell(0, 5), 0, -1}, // terrain 0: white
        {Cell(28, 0xFFFF), 0, -1},  {Cell(3, 5), 1, 17},       {Cell(0, 5), 1, 14},
        {Cell(30, 4), 1, 30},       {Cell(3, 5, 450), 2, 29},  {Cell(3, 5, 0x7F7F), 2, 17}, // no such party
        {Cell(40, 2), 2, 27},       {Cell(3, 5, 451), 2, 17},  {Cell(3, 5), 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SummaryMiniMapColumn(*image, c.cell, c.kind), c.column) << c.kind << "/" << c.cell.terrain;
}

TEST(SummaryMiniMap, DrawsTheFilesCellsAndLeavesTerrainZeroWhite) {
    // Were the running game's cells drawn by mistake, the picture would be white and the count of
    // inside pixels would fail.
    ASSERT_EQ(AllocGameArenas(), 1); // the running game's cells stay terrain 0
    auto image = std::make_unique<MapImage>();
    for (PartyRecord& p : image->parties) p.weapon = kNoIndex;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) image->cells[y * kMapGrid + x] = Cell(3, 5); // a 32 x 32 map
    const std::unique_ptr<DibImage> picture = DrawSummaryMiniMap(*image, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 192);
    // The far corner lies outside the 32 x 32 map. At 3 pixels a hex the map covers 32 * 3 = 96
    // pixels each way, which is the border between inside and beyond.
    const uint8_t outside = *picture->GetPixelPtr(191, 191);
    int inside = 0, beyond = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 192; ++x) {
            const bool drawn = *picture->GetPixelPtr(x, y) != outside;
            (x < 96 && y < 96 ? inside : beyond) += drawn;
        }
    EXPECT_GT(inside, 96 * 96 / 2) << "the map's own hexes";
    EXPECT_EQ(beyond, 0) << "terrain 0 outside the map is white";
    EXPECT_EQ(DrawSummaryMiniMap(*image, 3), nullptr);
    FreeGameArenas();
}

} // namespace
