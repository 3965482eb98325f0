// The game palette and colour tables built from the terrain sheet, and the nation colours.
#include "display/dib_image.h"
#include "display/palettes.h"
#include "display/shape_helpers.h"
#include "platform/gdi.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "support/display_fixtures.h"

#include <QImage>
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

// Entry 255 of the game colour table is black, but index 255 is the system's white on screen:
// pictures reach windows by index through the realised game palette. A white fill by colour
// finds the game colours' own white (245), so it never turns into the key colour 255 of dialog
// pictures; both whites show the same.
TEST_F(GamePaletteTest, Index255IsWhiteOnScreenAndAWhiteFillTakesTheGameWhite) {
    ScratchFolder folder;
    folder.WriteGameSheets();
    HWND window = MakePlainWindow(40, 10);
    ASSERT_NE(window, nullptr);
    LoadGamePalettes(window);
    const RGBQUAD& last = GetGameColorTable()[255];
    EXPECT_EQ(last.rgbRed + last.rgbGreen + last.rgbBlue, 0);

    DibImage picture(window, 30, 10, GetGameColorTable());
    FillRectOnDib(window, &picture, 0, 0, 9, 9, RGB(255, 255, 255));
    FillRectOnDib(window, &picture, 10, 0, 19, 9, PALETTEINDEX(255));
    FillRectOnDib(window, &picture, 20, 0, 29, 9, RGB(0, 0, 0));
    EXPECT_EQ(*picture.GetPixelPtr(5, 5), kArtGameWhite);
    EXPECT_EQ(*picture.GetPixelPtr(15, 5), 255);
    EXPECT_EQ(*picture.GetPixelPtr(25, 5), 0) << "black by colour is the static black, not entry 255";

    HDC dc = GetDC(window);
    ASSERT_EQ(SelectGamePalette(dc), 1);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture.GetBitmap());
    BitBlt(dc, 0, 0, 30, 10, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    const QImage* shown = GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown->pixel(15, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown->pixel(25, 5) & 0xFFFFFF, 0u);
    DestroyWindow(window);
}

TEST(NationColours, ArePaletteIndexesAndOutOfRangeIsBlack) {
    const std::vector<int> expected{0, 252, 249, 108, 242, 248, 247, 255};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(GetNationColor(n), PALETTEINDEX(expected[static_cast<size_t>(n)])) << n;
    EXPECT_EQ(GetNationColor(-1), PALETTEINDEX(0));
    EXPECT_EQ(GetNationColor(8), PALETTEINDEX(0));
}

} // namespace
