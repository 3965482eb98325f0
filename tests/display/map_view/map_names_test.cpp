// Names over the map: the CP932 cutting helpers, the place grid, the choice of label per hex and
// the layout that centres labels, keeps them in the view and cuts them at the next label.
#include <gtest/gtest.h>

#include <cstring>

#include "display/dbcs_cut.h"
#include "display/hex_geometry.h"
#include "display/map_names.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "shell/settings.h"

namespace {

const std::string kKanji = Utf8ToCp932("漢"); // two bytes

TEST(DbcsCut, CutsOnCharacterBoundaries) {
    const std::string text = "ab" + kKanji + "c";
    struct Case {
        int width, full, bytes;
    } fits[] = {{0, 12, 0}, {6, 12, 1}, {12, 12, 2}, {23, 12, 2}, {24, 12, 4}, {30, 12, 5}, {100, 12, 5}};
    for (const Case& k : fits) EXPECT_EQ(GetDbcsFitLength(text.c_str(), k.width, k.full), k.bytes) << k.width;

    std::string cut = text;
    TruncateDbcsString(&cut, 2); // byte 2 is the lead byte: the character goes whole
    EXPECT_EQ(cut, "ab");
    cut = text;
    TruncateDbcsString(&cut, 3);
    EXPECT_EQ(cut, "ab" + kKanji);
    std::string lone = "a" + kKanji.substr(0, 1); // a lead byte without its trail at the end
    TruncateDbcsString(&lone, 5);
    EXPECT_EQ(lone, "a");
    std::string pixels = kKanji + kKanji + "x";
    TruncateToPixelWidth(&pixels, 20, 12);
    EXPECT_EQ(pixels, kKanji);
}

class Names : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        InitViewGeometry(64, 32);
        SetVisibleCells(16, 16);
        StoreViewOrigin(0, 0);
    }
    void TearDown() override { FreeGameArenas(); }
    // The only place in use: record 0, named `name` at hex (4, 3); the grids prepared again.
    static void OnePlaceAt43(const char* name) {
        PlaceLabelRecord* places = GetPlaceLabelTable();
        for (int i = 0; i < 20; ++i) places[i].anchorX = places[i].anchorY = 0xFFFF;
        std::memset(places[0].name, 0, sizeof places[0].name);
        std::memcpy(places[0].name, name, std::strlen(name));
        places[0].anchorX = 4;
        places[0].anchorY = 3;
        InitMapLabelGrids();
    }
    static void Put(HexLabelGrid& grid, int x, int y, size_t bytes, int colour = 13) {
        grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = HexLabel{std::string(bytes, 'n'), colour};
    }
};

TEST_F(Names, PlaceGridTakesOnlyAnchoredRecordsLowestFirst) {
    PlaceLabelRecord* places = GetPlaceLabelTable();
    for (int i = 0; i < 20; ++i) places[i].anchorX = places[i].anchorY = 0xFFFF; // free, as written
    places[3].anchorX = 5;
    places[3].anchorY = 6;
    places[7].anchorX = 5;
    places[7].anchorY = 6;
    places[9].anchorX = 255; // not in use either
    places[9].anchorY = 2;
    InitMapLabelGrids();
    EXPECT_EQ(GetPlaceAt(5, 6), 3);
    EXPECT_EQ(GetPlaceAt(0, 0), 255);
    EXPECT_EQ(GetPlaceAt(63, 2), 255);
}

TEST_F(Names, APlaceNameIsShownWhenItsSwitchIsOn) {
    OnePlaceAt43("Harbour Town");
    GetOptionFlags()[kOptBuildSw] = 0;
    EXPECT_TRUE(CollectHexLabels()[3][4].text.empty());
    GetOptionFlags()[kOptBuildSw] = 1;
    const HexLabel label = CollectHexLabels()[3][4];
    EXPECT_EQ(label.text, "Harbour Town");
    EXPECT_EQ(label.colour, 13);
}

TEST_F(Names, TheKeptGridFollowsTheViewAndThePlaceRecords) {
    OnePlaceAt43("Old Town");
    GetOptionFlags()[kOptBuildSw] = 1;
    EXPECT_EQ(CollectHexLabels()[3][4].text, "Old Town");
    StoreViewOrigin(10, 10); // the hex leaves the view: a label left there would cut the others
    EXPECT_TRUE(CollectHexLabels()[3][4].text.empty());
    EXPECT_EQ(CollectHexLabels()[3][4].colour, -1);
    OnePlaceAt43("New Port");
    StoreViewOrigin(0, 0);
    EXPECT_EQ(CollectHexLabels()[3][4].text, "New Port");
    GetOptionFlags()[kOptBuildSw] = 0;
    EXPECT_TRUE(CollectHexLabels()[3][4].text.empty());
}

TEST_F(Names, LabelsAreCentredAndKeptInsideTheView) {
    HexLabelGrid grid;
    Put(grid, 5, 2, 8);   // 48 px wide at h = 12
    Put(grid, 15, 4, 8);  // at the right edge, even row
    Put(grid, 15, 7, 8);  // at the right edge, odd row
    Put(grid, 0, 9, 12);  // past the left edge, odd row
    const std::vector<MapLabel> labels = LayoutMapLabels(grid, 12);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].rect.left, 160 + 16 - 24) << "centred over its hex";
    EXPECT_EQ(labels[0].rect.top, 2 * 24 + 10);
    EXPECT_EQ(labels[0].rect.right - labels[0].rect.left, 48);
    EXPECT_EQ(labels[1].rect.left, 512 - 48 - 4) << "4 pixels before the view's edge";
    EXPECT_EQ(labels[2].rect.left, 512 + 16 - 48 - 4) << "plus half a cell on odd rows";
    EXPECT_EQ(labels[3].rect.left, 16) << "clipped left on an odd row";
    EXPECT_EQ(labels[0].colour, RGB(255, 255, 255));
}

TEST_F(Names, ALabelIsCutWhereItsNeighbourBegins) {
    HexLabelGrid grid;
    Put(grid, 5, 2, 16); // 96 px: runs over the next hex's label
    Put(grid, 6, 2, 4);
    const std::vector<MapLabel> labels = LayoutMapLabels(grid, 12);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].rect.left, 160) << "moved to its own hex's left";
    EXPECT_EQ(labels[0].rect.right, 192) << "cut at the neighbour's left edge";
    EXPECT_EQ(labels[0].text.size(), 5u);
    EXPECT_EQ(labels[1].rect.left, 192) << "the neighbour begins at its hex's left edge";
}

TEST_F(Names, ANeighbourJustPastTheSpanIsLeftAlone) {
    HexLabelGrid grid;
    Put(grid, 5, 2, 8);
    Put(grid, 8, 2, 8);
    const std::vector<MapLabel> labels = LayoutMapLabels(grid, 12);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].rect.right - labels[0].rect.left, 48);
    EXPECT_EQ(labels[1].rect.left, 256 + 16 - 24);
}

TEST_F(Names, ColourIndexesOutsideTheTableDrawNothing) {
    HexLabelGrid grid;
    Put(grid, 3, 3, 6, -1); // a key site of no nation
    Put(grid, 4, 5, 6, 14);
    Put(grid, 6, 5, 6, 1);
    const std::vector<MapLabel> labels = LayoutMapLabels(grid, 12);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(labels[0].shadow, RGB(0, 0, 0));
}

} // namespace
