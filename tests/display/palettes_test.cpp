// The game palette and colour tables built from the terrain sheet, and the nation colours.
#include "display/palettes.h"
#include "platform/gdi.h"
#include "support/display_fixtures.h"

#include <gtest/gtest.h>

namespace {

class GamePaletteTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteGamePalette(); }
};

TEST_F(GamePaletteTest, SelectingBeforeAnyPaletteAnswersZero) {
    DeleteGamePalette();
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectGamePalette(dc), 0);
    EXPECT_EQ(SelectGamePalette(nullptr), 0);
    EXPECT_EQ(DeleteGamePalette(), 0);
    DeleteDC(dc);
}

TEST_F(GamePaletteTest, TablesComeFromTheSheetsWithEntry255Black) {
    ScratchFolder folder;
    auto colors = GamePalette();
    colors[255] = ArtColor{1, 2, 3}; // a sheet whose last colour is not black
    colors[100] = ArtColor{10, 20, 30};
    folder.Write("ter32.bmp", EncodeBmp8(ArtImage(2, 2), colors));
    auto news = GamePalette();
    news[100] = ArtColor{40, 50, 60};
    folder.Write("news.bmp", EncodeBmp8(ArtImage(2, 2), news));
    TakeShownBoxes();
    LoadGamePalettes(nullptr);
    EXPECT_TRUE(TakeShownBoxes().empty());
    const RGBQUAD* game = GetGameColorTable();
    EXPECT_EQ(game[100].rgbRed, 10);
    EXPECT_EQ(game[255].rgbRed, 0);
    EXPECT_EQ(game[255].rgbBlue, 0);
    EXPECT_EQ(GetMiniMapColorTable()[100].rgbRed, 40);
    EXPECT_EQ(GetMiniMapColorTable()[255].rgbRed, 0);
    PALETTEENTRY e[256];
    ASSERT_EQ(GetPaletteEntries(GetGamePalette(), 0, 256, e), 256u);
    EXPECT_EQ(e[255].peRed, 255); // the system's white
    EXPECT_EQ(e[100].peGreen, 20);
    for (int i : {0, 9, 246, 255}) EXPECT_EQ(e[i].peFlags, 0) << i;
    for (int i : {10, 63, 72, 245}) EXPECT_EQ(e[i].peFlags, PC_NOCOLLAPSE) << i;
    for (int i : {64, 71}) EXPECT_EQ(e[i].peFlags, PC_NOCOLLAPSE | PC_RESERVED) << i;
    PALETTEENTRY sys{};
    GetSystemPaletteEntries(nullptr, 100, 1, &sys);
    EXPECT_EQ(sys.peBlue, 30); // realised: the screen shows the game colours
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectGamePalette(dc), 1);
    DeleteDC(dc);
}

TEST_F(GamePaletteTest, MissingSheetLeavesBlackGameColoursAndRightStatics) {
    ScratchFolder folder;
    LoadGamePalettes(nullptr);
    EXPECT_EQ(TakeShownBoxes().size(), 2u); // "オープン失敗" for each sheet
    PALETTEENTRY e[256];
    GetPaletteEntries(GetGamePalette(), 0, 256, e);
    EXPECT_EQ(e[100].peRed + e[100].peGreen + e[100].peBlue, 0);
    EXPECT_EQ(e[249].peRed, 255);
    EXPECT_EQ(e[7].peRed, 192);
}

TEST(NationColours, ArePaletteIndexesAndOutOfRangeIsBlack) {
    const std::vector<int> expected{0, 252, 249, 108, 242, 248, 247, 255};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(GetNationColor(n), PALETTEINDEX(expected[static_cast<size_t>(n)])) << n;
    EXPECT_EQ(GetNationColor(-1), PALETTEINDEX(0));
    EXPECT_EQ(GetNationColor(8), PALETTEINDEX(0));
}

} // namespace
