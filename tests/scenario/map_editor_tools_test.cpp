// The map editor's tools on a new map in the map accessor's image: each tool's effect on the
// hexes, sites, links and overlay layers, the hex under a pixel, the line walk, and a map drawn
// with the tools that the tool's check accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/site_types.h"
#include "scenario/map_accessor.h"
#include "scenario/map_editor_tools.h"
#include "scenario/map_image_buffer.h"
#include "tests/scenario/image_fixture.h"
#include "tests/support/shell_quoted.h"

namespace {

// A set, so a hex drawn twice counts once; the tests ask whether a hex was drawn, not how often.
std::set<std::pair<int, int>> gRendered;
void RecordRender(int x, int y) { gRendered.insert({x, y}); }

// The tools work on shared state: the game arenas, the map image buffer, the editor settings, the
// notices and the tools' own pending clicks. SetUp allocates first because InitNewMap needs
// somewhere to put the map; TearDown frees the two allocations last, in reverse order. Without
// both, a test would start with another's map or half-finished click.
class MapEditorTools : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(AllocMapImageBuffer(), 1);
        MapAccessor().InitNewMap(1);
        GetEditorSettings() = EditorSettings{};
        // Hexes are 32 pixels wide here, which PixelX and PixelY take for granted. The record of
        // drawn hexes is emptied afterwards, so it holds just what the test itself causes to be
        // drawn.
        ResetEditorTools(32, RecordRender);
        gRendered.clear();
    }
    void TearDown() override {
        SetEditorNotices({});
        ResetEditorTools(32, nullptr);
        GetEditorSettings() = EditorSettings{};
        FreeMapImageBuffer();
        FreeGameArenas();
    }
};

// Cells lie row by row, so (3, 2) is index 2 * kMapGrid + 3. The reference points into the image
// buffer and is good only until the buffer is freed; the coordinates are not checked.
CellRecord& Cell(int x, int y) { return GetMapImageBuffer()->cells[y * kMapGrid + x]; }
// A pixel inside hex (x, y) of the 32-pixel picture: its centre.
int PixelX(int x, int y) { return x * 32 + 16 + ((y & 1) ? 16 : 0); }
// Rows are 24 pixels apart although a hex is 32 high, since neighbouring rows overlap by their
// points, and odd rows sit half a hex to the right. Hex (3, 2) gives pixel (112, 64), hex (10, 11)
// gives (352, 280).
int PixelY(int y) { return y * 24 + 16; }
void Click(int x, int y) { EditorClick(PixelX(x, y), PixelY(y)); }
// Counts over the whole map, so an exact result also shows that no hex beyond the expected ones
// was painted.
int Painted(int terrain) {
    int n = 0;
    for (const CellRecord& c : GetMapImageBuffer()->cells) n += c.terrain == terrain;
    return n;
}
// A hex owns kEditorLayers words in a row, with the hexes ordered as in the cells; the result
// points at its layer 0.
const uint16_t* Layers(int x, int y) { return &GetEditorWords().overlay[(y * kMapGrid + x) * kEditorLayers]; }

TEST_F(MapEditorTools, EachToolChangesTheMapAsItShould) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"one hex of terrain", [] { GetEditorSettings().terrain = 5; Click(3, 2); },
         [] { EXPECT_EQ(Cell(3, 2).terrain, 5); EXPECT_EQ(Painted(5), 1); EXPECT_TRUE(gRendered.count({3, 2})); }},
        {"a site made in the image", [] { GetEditorSettings().terrain = 27; GetEditorSettings().owner = 2; Click(6, 7); },
         [] {
             const uint16_t s = Cell(6, 7).site;
             // Without a site the index would be 0xFFFF, far past the table. A failed ASSERT
             // leaves just this lambda, so the case is still torn down and the later cases still
             // run.
             ASSERT_LT(s, kSiteCount);
             const SiteRecord& site = GetMapImageBuffer()->sites[s];
             EXPECT_EQ(site.type, 27); EXPECT_EQ(site.owner, 2); EXPECT_EQ(site.x, 6); EXPECT_EQ(site.y, 7);
             EXPECT_EQ(site.parties[15], 0xFFFF);
             // Site types begin at 27, so type 27 takes its capacity from entry 0. The second
             // argument of GetSiteCount below counts from 27 in the same way. The lock on the
             // table has to be paired with a release.
             EXPECT_EQ(site.capacity, LockSiteTypeTable()[0].capacity); ReleaseSiteTypeTable();
             EXPECT_EQ(GetSiteCount(2, 0), 1);
         }},
        {"a site painted over is freed", [] { GetEditorSettings().terrain = 28; Click(6, 7); GetEditorSettings().terrain = 4; Click(6, 7); },
         [] {
             // Painting plain terrain over a site undoes it in three places: the cell's reference,
             // the count for its type (28 - 27 = 1), and the record itself, whose type 0xFFFF
             // marks it free.
             EXPECT_EQ(Cell(6, 7).site, 0xFFFF); EXPECT_EQ(GetSiteCount(0, 1), 0);
             EXPECT_EQ(GetMapImageBuffer()->sites[0].type, 0xFFFF); EXPECT_EQ(GetMapImageBuffer()->sites[0].x, 255);
         }},
        {"with the neighbours", [] { GetEditorSettings().terrain = 7; GetEditorSettings().neighbours = true; Click(10, 10); },
         [] { EXPECT_EQ(Painted(7), 7); EXPECT_EQ(Cell(9, 10).terrain, 7); EXPECT_EQ(Cell(9, 11).terrain, 7); EXPECT_EQ(Cell(11, 11).terrain, 1); }},
        {"with the neighbours at the corner", [] { GetEditorSettings().terrain = 7; GetEditorSettings().neighbours = true; Click(0, 0); },
         [] { EXPECT_EQ(Painted(7), 3); }},
        {"the link setting", [] { GetEditorSettings().terrain = 3; GetEditorSettings().links = 0x12; Click(4, 4); },
         [] { EXPECT_EQ(Cell(4, 4).edgeLinks, 0x12); }},
        {"links erased with the neighbours",
         [] { for (int x = 3; x <= 5; ++x) Cell(x, 4).edgeLinks = 0x3F; GetEditorSettings().tool = kToolEraseLinks; GetEditorSettings().neighbours = true; Click(4, 4); },
         [] { EXPECT_EQ(Cell(3, 4).edgeLinks, 0); EXPECT_EQ(Cell(4, 4).edgeLinks, 0); EXPECT_EQ(Cell(5, 4).edgeLinks, 0); EXPECT_EQ(Cell(4, 4).terrain, 1); }},
        {"a rectangle whatever its corners' order", [] { GetEditorSettings().terrain = 9; GetEditorSettings().tool = kToolRectangle; Click(5, 1); Click(2, 3); },
         [] { EXPECT_EQ(Painted(9), 12); EXPECT_EQ(Cell(2, 1).terrain, 9); EXPECT_EQ(Cell(5, 3).terrain, 9); EXPECT_EQ(GetEditorAnchor(), EditorHex{}); }},
        {"a line of terrain", [] { GetEditorSettings().terrain = 11; GetEditorSettings().tool = kToolLine; Click(2, 2); Click(9, 2); },
         [] { EXPECT_EQ(Painted(11), 8); }},
        {"a road line links each hex to the next",
         [] { GetEditorSettings().linkLine = true; Click(2, 2); Click(5, 6); },
         [] {
             EXPECT_EQ(Painted(1), kMapGrid * kMapGrid) << "no terrain painted";
             // A step links both of its hexes, so the last hex gets its bit from the step before
             // it and neither end is left bare.
             EXPECT_NE(Cell(2, 2).edgeLinks, 0); EXPECT_NE(Cell(5, 6).edgeLinks, 0);
         }},
        {"overlay pieces by their layers",
         [] {
             // On hex (3, 3) piece 150 is refused, the first 20 takes layer 5, the second is
             // ignored and 21 takes layer 4. On (4, 3), made terrain 13 beforehand, 150 takes
             // layer 0, 160 takes layer 1, and 165 finds both in use and replaces 150.
             GetEditorSettings().overlay = true;
             for (int piece : {150, 20, 20, 21}) { GetEditorSettings().overlayPiece = static_cast<uint16_t>(piece); Click(3, 3); }
             Cell(4, 3).terrain = 13;
             for (int piece : {150, 160, 165}) { GetEditorSettings().overlayPiece = static_cast<uint16_t>(piece); Click(4, 3); }
         },
         [] {
             EXPECT_EQ(Layers(3, 3)[0], 0) << "150 only on mountains";
             EXPECT_EQ(Layers(3, 3)[5], 20); EXPECT_EQ(Layers(3, 3)[4], 21); EXPECT_EQ(Layers(3, 3)[3], 0) << "no piece twice";
             EXPECT_EQ(Layers(4, 3)[0], 165) << "both taken: layer 0 again"; EXPECT_EQ(Layers(4, 3)[1], 160);
             EXPECT_EQ(Cell(3, 3).terrain, 1);
         }},
        {"plain terrain clears the layers",
         [] { GetEditorWords().overlay[(3 * kMapGrid + 3) * kEditorLayers + 5] = 20; GetEditorSettings().terrain = 2; Click(3, 3); },
         [] { EXPECT_EQ(Layers(3, 3)[5], 0); }},
        {"copy and paste keeps the block's shape across row parity",
         [] {
             Cell(2, 2).terrain = 20; Cell(3, 2).terrain = 21; Cell(2, 3).terrain = 22; Cell(3, 3).terrain = 23;
             Cell(3, 3).edgeLinks = 0x9;
             GetEditorSettings().tool = kToolCopy;
             // The first two clicks mark opposite corners of the block; the third pastes it with
             // its first corner on that hex.
             Click(2, 2); Click(3, 3); Click(10, 11);
         },
         [] {
             // Copied from an even row, pasted from odd row 11: the even row 12 moves one right.
             EXPECT_EQ(Cell(10, 11).terrain, 20); EXPECT_EQ(Cell(11, 11).terrain, 21);
             // Hex (2, 3) lies 16 pixels right of (2, 2): 96 against 80. From (10, 11) at 352 the
             // same offset gives 368, which in an even row is column 11, not 10.
             EXPECT_EQ(Cell(11, 12).terrain, 22); EXPECT_EQ(Cell(12, 12).terrain, 23);
             EXPECT_EQ(Cell(12, 12).edgeLinks, 0x9);
             EXPECT_EQ(GetEditorCopyState(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new map and default settings, so a count such as seven hexes of terrain
        // 7 does not depend on the cases before it.
        SetUp();
        c.act();
        c.check();
        TearDown();
    }
    // The last case has already freed everything; this gives the fixture's own TearDown a complete
    // state to take down.
    SetUp();
}

TEST_F(MapEditorTools, TheHexUnderAPixel) {
    // Most of these pixels sit near an edge, where the bounding boxes of two rows overlap. Pixel
    // (1, 1) is in the box of (0, 0) but outside its slanted top, so it belongs to (-1, -1), while
    // (16, 1) is in the top point of (0, 0). Hexes off the map come back with negative numbers,
    // not clamped.
    struct Case {
        int x, y;
        EditorHex hex;
    } cases[] = {
        {16, 12, {0, 0}}, {40, 30, {0, 1}}, {1, 1, {-1, -1}}, {31, 1, {0, -1}}, {16, 1, {0, 0}},
        {48, 25, {1, 0}}, {79, 25, {2, 0}}, {2, 30, {-1, 1}}, {16, -5, {0, 0}}, {-3, 12, {-1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(EditorPixelToHex(c.x, c.y), c.hex) << c.x << "," << c.y;
    ResetEditorTools(16, nullptr);
    // With 16-pixel hexes row 1 starts at y = 12 and its column 1 at x = 24, so this pixel is on
    // the left side of (1, 1). At 32 pixels it would be in (0, 0).
    EXPECT_EQ(EditorPixelToHex(24, 20), (EditorHex{1, 1}));
}

TEST_F(MapEditorTools, LinesTouchFromEndToEndAndLinksGoBothWays) {
    const int ends[][4] = {{2, 2, 9, 5}, {9, 5, 2, 2}, {3, 1, 3, 12}, {4, 10, 12, 3}, {0, 0, 63, 63}, {5, 5, 5, 5}, {1, 7, 20, 8}};
    for (const auto& e : ends) {
        // The longest line, corner to corner, needs 96 hexes by the shortest way, so 160 leaves
        // room.
        EditorHex path[160];
        const int n = EditorLinePath(e[0], e[1], e[2], e[3], path, 160);
        ASSERT_GT(n, 0);
        EXPECT_EQ(path[0], (EditorHex{e[0], e[1]}));
        EXPECT_EQ(path[n - 1], (EditorHex{e[2], e[3]}));
        // EditorNeighbourIndex gives 0 for two hexes that do not touch, so a gap or a repeated hex
        // in the walk fails here.
        for (int i = 1; i < n; ++i) EXPECT_NE(EditorNeighbourIndex(path[i - 1], path[i]), 0) << e[0] << "," << e[1] << " step " << i;
    }
    // Linking: west of (5, 4) is (4, 4); bit 4 west, bit 1 east back.
    LinkCells(5, 4, 4, 4);
    EXPECT_EQ(Cell(5, 4).edgeLinks, 1 << 4);
    EXPECT_EQ(Cell(4, 4).edgeLinks, 1 << 1);
    // North-east of odd row 5 at column 3 is (4, 4): bit 0 there, south-west bit 5 back.
    LinkCells(3, 5, 4, 4);
    // In both pairs the two bits add up to 5: 4 with 1, and 0 with 5.
    EXPECT_EQ(Cell(3, 5).edgeLinks, 1 << 0);
    // Links are added to those already there: bit 1 from the first call stays when bit 5 arrives,
    // giving 34.
    EXPECT_EQ(Cell(4, 4).edgeLinks, (1 << 1) | (1 << 5));
    LinkCells(3, 5, 9, 9);
    EXPECT_EQ(Cell(3, 5).edgeLinks, 1 << 0) << "no link to a hex that does not touch";
}

TEST_F(MapEditorTools, PreviewsMarkAndCancelForgets) {
    EXPECT_EQ(EditorMouseMove(100, 100), 0) << "nothing pending";
    EXPECT_EQ(EditorCancel(), 0);
    GetEditorSettings().tool = kToolRectangle;
    Click(1, 1);
    EXPECT_EQ(EditorMouseMove(PixelX(3, 2), PixelY(2)), 1);
    int marked = 0;
    // Only bit 0 of a dirty cell is the preview's mark, so the other bits are masked out.
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) marked += GetEditorDirtyCells()[i] & 1;
    // Columns 1 to 3 by rows 1 to 2, both corners included.
    EXPECT_EQ(marked, 6);
    EXPECT_EQ(Painted(1), kMapGrid * kMapGrid) << "a preview paints nothing";
    EXPECT_EQ(EditorCancel(), 1);
    EXPECT_EQ(GetEditorAnchor(), EditorHex{});
    marked = 0;
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) marked += GetEditorDirtyCells()[i] & 1;
    EXPECT_EQ(marked, 0);
}

TEST_F(MapEditorTools, AFullSiteTableStopsThePaint) {
    // With no record of type 0xFFFF left there is no free site. PaintCell has to find that out
    // before it touches the hex, or the map would show a site terrain with no site behind it.
    for (SiteRecord& s : GetMapImageBuffer()->sites) s.type = 30;
    EXPECT_EQ(PaintCell(8, 8, 27, 1), 0);
    EXPECT_EQ(Cell(8, 8).terrain, 1);
    // CreateSite takes the type last, whereas PaintCell takes the terrain before its final
    // argument.
    EXPECT_EQ(CreateSite(8, 8, 1, 27), 0xFFFF);
    EXPECT_EQ(CreateSite(8, 8, 1, 26), 0xFFFF) << "not a site type";
}

TEST_F(MapEditorTools, PlaceLabels) {
    for (int i = 0; i < kPlaceLabelCount; ++i) ClearPlaceLabel(i);
    EXPECT_EQ(FindFreePlaceLabel(), 0);
    SetPlaceLabelName(0, "Harbour");
    // The column is in the low 16 bits and the row in the high 16, so (4, 9) is 0x00090004.
    SetPlaceLabelHex(0, 4 | 9u << 16);
    EXPECT_EQ(FindPlaceLabelAt(4, 9), 0);
    SetPlaceLabelValue(0, 7);
    SetPlaceLabelValue2(0, 3);
    EXPECT_EQ(GetPlaceLabelValue(0), 7u);
    EXPECT_EQ(GetPlaceLabelValue2(0), 3u);
    EXPECT_EQ(GetPlaceLabelHex(0), 4 | 9u << 16);
    SetPlaceLabelValue(kPlaceLabelCount, 7); // out of range: nothing
    EXPECT_EQ(GetPlaceLabelValue(-1), 0u);
    // Label 0 is in use at another hex, so the answer is 1. The number alone does not tell a
    // caller whether a label was found or a free one offered.
    EXPECT_EQ(FindPlaceLabelAt(5, 9), 1) << "else the first free";
    char name[33];
    GetPlaceLabelName(name, 0);
    EXPECT_STREQ(name, "Harbour");
    ClearPlaceLabel(0);
    GetPlaceLabelName(name, 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(GetPlaceLabelHex(0), 0xFFFFFFFFu);
    EXPECT_EQ(GetPlaceLabelValue2(0), 0u);
    ClearPlaceLabel(kPlaceLabelCount); // out of range: nothing
}

TEST_F(MapEditorTools, AMapDrawnWithTheToolsPassesTheCheck) {
    GetEditorSettings().terrain = 27;
    GetEditorSettings().owner = 1;
    Click(4, 4);
    GetEditorSettings().owner = 2;
    Click(40, 40);
    GetEditorSettings().terrain = 29;
    GetEditorSettings().owner = 0;
    Click(20, 20);
    // Back to the defaults, so that the site type and owner used above do not carry over into the
    // drawing below.
    GetEditorSettings() = EditorSettings{};
    GetEditorSettings().terrain = 9;
    GetEditorSettings().tool = kToolRectangle;
    Click(10, 10);
    Click(14, 13);
    GetEditorSettings().tool = kToolLine;
    GetEditorSettings().linkLine = true;
    Click(4, 4);
    Click(20, 20);
    MapAccessor().RecountSiteCounts();
    TempFolder folder;
    const std::string path = folder.Path("drawn.vez");
    ASSERT_EQ(MapAccessor().WriteMapImage(nullptr, path.c_str()), 1);
    // The command goes through a shell, so both paths are quoted.
    const std::string command = ShellQuoted(std::string(VELMORA_GAME_DIR) + "/velmora-tool") + " check " + ShellQuoted(path);
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char out[4096] = {};
    const size_t got = std::fread(out, 1, sizeof out - 1, pipe);
    out[got] = '\0';
    // popen succeeds even if the shell cannot find the tool; that shows up only here, as a
    // non-zero status. The output is read first, because closing the pipe early could stop the
    // tool while it writes.
    EXPECT_EQ(::pclose(pipe), 0) << out;
    EXPECT_STREQ(out, "ok\n");
}


std::vector<std::string> gNotices;

TEST_F(MapEditorTools, TheWindowIsToldOfLinkLineModeAndOfTheHexLookedAt) {
    gNotices.clear();
    EditorNotices notices;
    notices.terrainShown = [](int t) { gNotices.push_back("terrain " + std::to_string(t)); };
    notices.ownerShown = [](int o) { gNotices.push_back("owner " + std::to_string(o)); };
    notices.toolButtonsEnabled = [](bool on) { gNotices.push_back(on ? "buttons on" : "buttons off"); };
    SetEditorNotices(notices);
    SetLinkLineMode(true);
    EXPECT_TRUE(GetEditorSettings().linkLine);
    Click(4, 4);
    EXPECT_EQ(EditorCancel(), 1) << "the pending link line";
    EXPECT_FALSE(GetEditorSettings().linkLine) << "cancelling ends link-line mode";
    Cell(3, 2).terrain = 5;
    // The owner is set on the cell alone, with no site made, so the notice must come from the
    // cell.
    Cell(3, 2).siteOwner = 2;
    EXPECT_EQ(EditorCellInfo(PixelX(3, 2), PixelY(2)), 5 + 7 + 1);
    EXPECT_EQ(EditorCellInfo(-40, -40), 0) << "off the map";
    const std::vector<std::string> expected = {"buttons off", "buttons on", "terrain 5", "owner 2"};
    // Order and number both count: the look off the map must add no notice, and the mode must
    // report one change each way.
    EXPECT_EQ(gNotices, expected);
}

} // namespace
