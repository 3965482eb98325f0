// The sprites with hand-made map bitmaps: party icons by weapon and nation at both sizes (row 0
// past 800 pixels, nothing past the sheet), the marks with their keys, sizes and phases, the hex
// piece of the whole-map image and the hex blink; and the same pictures drawn into windows.
#include "display/back_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/hex_geometry.h"
#include "display/map_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/win_resources.h"
#include "support/display_fixtures.h"
#include "support/map_picture_seams.h"
#include "support/tagged_sheets.h"

namespace {

// The marker sheet: each mark filled with its own value; the fog shade has a hole (255) at its
// top-left pixel; both hex masks are 255 but for their top row.
ArtImage Markers() {
    ArtImage art(136, 76, 0);
    for (int n = 1; n <= 10; ++n) art.Fill(12 * (n - 1), 0, 12, 12, static_cast<uint8_t>(20 + n));
    art.Fill(120, 0, 16, 12, 40);
    art.Fill(0, 12, 32, 32, 41);
    art.Fill(32, 12, 32, 32, 42);
    art.Fill(96, 12, 8, 9, 43);
    art.Fill(0, 44, 32, 32, 44);
    art.Fill(56, 44, 32, 32, 45);
    art.At(56, 44) = 255;
    art.Fill(88, 45, 32, 31, 255);
    art.Fill(64, 12, 16, 16, 51);
    art.Fill(80, 12, 16, 16, 52);
    art.Fill(32, 44, 16, 16, 54);
    art.Fill(120, 44, 16, 16, 55);
    art.At(120, 44) = 255;
    art.Fill(120, 61, 16, 15, 255);
    return art;
}

class MapSprites : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& palette = GamePalette();
        folder_.Write("ter32.bmp", EncodeBmp8(TaggedArt(32, 16, 17), palette));
        folder_.Write("ter16.bmp", EncodeBmp8(TaggedArt(16, 16, 17), palette));
        folder_.Write("unit32.bmp", EncodeBmp8(TaggedArt(32, 24, 25), palette));
        folder_.Write("unit16.bmp", EncodeBmp8(TaggedArt(16, 24, 25), palette)); // 400 pixels tall
        std::filesystem::create_directories(folder_.Path("res/bitmaps"));
        folder_.Write("res/bitmaps/8012.bmp", EncodeBmp8(ArtImage(32, 32, 0), palette));
        folder_.Write("res/bitmaps/8013.bmp", EncodeBmp8(ArtImage(16, 16, 0), palette));
        folder_.Write("res/bitmaps/8011.bmp", EncodeBmp8(Markers(), palette));
        folder_.Write("res/bitmaps/8010.bmp", EncodeBmp8(ArtImage(224, 48, 0), palette));
        SetResourceFolder(folder_.Path("res"));
        ASSERT_EQ(LoadMapBitmaps(), 1);
        ASSERT_EQ(AllocGameArenas(), 1);
        WeaponRecord* weapons = GetWeaponTable();
        weapons[5].icon32 = 3;
        weapons[5].icon16 = 7;
        weapons[6].icon32 = 25; // 800 pixels down: row 0
        weapons[6].icon16 = 24;
        weapons[7].icon32 = 1;
        weapons[7].icon16 = 30; // past the 400-pixel sheet
        SetViewCellSize(32);
        dc_ = CreateBackBuffer(160, 120);
        ASSERT_NE(GetBackBufferBits(), nullptr);
    }
    void TearDown() override {
        FreeViewImages();
        FreeMapBitmaps();
        FreeGameArenas();
        SetResourceFolder(resources_);
        SetViewCellSize(32);
        TakeShownBoxes();
    }
    // Pixel (x, y) of the buffer, y from the top whatever the row order.
    static uint8_t& At(int x, int y) {
        const BITMAPINFOHEADER* h = GetBackBufferHeader();
        const int stride = (h->biWidth + 3) & ~3;
        const int stored = h->biHeight < 0 ? y : h->biHeight - 1 - y;
        return GetBackBufferBits()[stored * stride + x];
    }
    static TileTag Tag(int x, int y) { return TagOf(At(x + 1, y + 1), At(x + 2, y + 1)); }

    std::string resources_ = GetResourceFolder();
    ScratchFolder folder_;
    HDC dc_ = nullptr;
};

TEST_F(MapSprites, PartyIconsByWeaponAndNation) {
    struct Case {
        int size;
        uint16_t weapon;
        int nation;
        TileTag tag;
    } cases[] = {
        {32, 5, 1, {0, 3}},   {32, 5, 3, {12, 3}}, {32, 6, 2, {6, 0}},  {16, 5, 4, {18, 7}}, {16, 6, 2, {6, 24}},
        {16, 7, 1, {-1, -1}}, {32, 5, 0, {-1, -1}}, {32, 5, 5, {-1, -1}}, {32, 0xFFFF, 1, {-1, -1}},
    };
    for (const Case& c : cases) {
        CreateBackBuffer(160, 120);
        if (c.size == 32) DrawPartyIcon32(32, 24, c.weapon, c.nation);
        else DrawPartyIcon16(32, 24, c.weapon, c.nation);
        EXPECT_EQ(Tag(32, 24), c.tag) << c.size << " weapon " << c.weapon << " nation " << c.nation;
    }
    CreateBackBuffer(160, 120);
    At(40, 30) = 77;
    DrawPartyIcon32(32, 24, 5, 1);
    EXPECT_EQ(At(40, 30), 77) << "key 0 lets the buffer show through";
    DrawPartyIcon32(150, 110, 5, 1);
    DrawPartyIcon32(-30, -20, 5, 1); // clipped at the edges, nothing outside written
    EXPECT_EQ(At(151, 111), 1);
}

TEST_F(MapSprites, MarksFollowTheirKeysSizesAndPhase) {
    GetMapHeader()->phase = 3;
    DrawReachShade(1, 1);
    EXPECT_EQ(At(32 + 16 + 5, 24 + 5), 0) << "no reach shade outside the action phase";
    GetMapHeader()->phase = 5;
    DrawReachShade(1, 1);
    EXPECT_EQ(At(32 + 16 + 5, 24 + 5), 44);
    At(0, 0) = 77;
    At(3, 3) = 77;
    DrawFogShade(0, 0);
    EXPECT_EQ(At(0, 0), 77) << "the fog shade's 255 is its hole";
    EXPECT_EQ(At(3, 3), 45) << "every other shade pixel covers the hex";
    DrawTargetMark(2, 2);
    EXPECT_EQ(At(64 + 3, 48 + 3), 41);
    DrawHexCursorMark(4, 2);
    EXPECT_EQ(At(128 + 3, 48 + 3), 42);
    SetTestStrengthDigits(1);
    CreateBackBuffer(160, 120);
    DrawHexMarks(0, 0, 7, 1, 0, 1);
    EXPECT_EQ(At(20, 16), 27) << "digit 7 at (+20, +16)";
    EXPECT_EQ(At(8, 0), 40) << "the cargo mark at (+8, 0)";
    EXPECT_EQ(At(2, 16), 43) << "the acted mark at (+2, +16)";
    CreateBackBuffer(160, 120);
    SetTestStrengthDigits(0);
    DrawHexMarks(0, 0, 7, 0, 0, 0);
    EXPECT_EQ(At(20, 16), 0) << "the setting hides the digit";
    SetTestStrengthDigits(1);
    DrawHexMarks(0, 0, 11, 0, 0, 0);
    EXPECT_EQ(At(20, 16), 0) << "no digit past 10";
    // 16-pixel cells: no digits, cargo or acted marks; the others from their own cells.
    SetViewCellSize(16);
    CreateBackBuffer(160, 120);
    DrawHexMarks(0, 0, 7, 1, 1, 1);
    DrawActedMark(0, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(At(x, y), 0) << x << "," << y;
    DrawTargetMark(1, 0);
    EXPECT_EQ(At(16 + 3, 3), 51);
    DrawFogShade(2, 0);
    EXPECT_EQ(At(32, 0), 0);
    EXPECT_EQ(At(33, 1), 55);
}

TEST_F(MapSprites, TheMapImageLandsInsideTheHexAndTheBlinkRestoresIt) {
    folder_.Write("temp.bml", CountingBmp(2064, 1544));
    RebuildMapImage(GetCellTable());
    ASSERT_NE(GetWholeMapImage(), nullptr);
    // Hex (1, 1) at (48, 24): the map image's pixels inside the mask, the top row (mask 0) not.
    EXPECT_EQ(At(48 + 5, 24 + 5), (48 + 5 + 16 * (24 + 5)) & 0xFF);
    EXPECT_EQ(At(48 + 5, 24), (48 + 5 + 16 * 24) & 0xFF) << "the row above is the hex above";
    CreateBackBuffer(160, 120);
    DrawMapHexToBackBuffer(1, 1);
    EXPECT_EQ(At(48 + 5, 24), 0) << "outside the mask the buffer keeps its own";
    const uint8_t before = At(48 + 5, 24 + 5);
    InvertHexMark(nullptr, 1, 1);
    EXPECT_EQ(At(48 + 5, 24 + 5), 255 - before);
    EXPECT_EQ(At(48 + 5, 24), 0) << "only under the mask";
    InvertHexMark(nullptr, 1, 1);
    EXPECT_EQ(At(48 + 5, 24 + 5), before);
    DrawMapHexToBackBuffer(4, 4); // reaches past the buffer's edge: clipped
    // A map pixel of index 0 inside the hex is drawn, not taken for a hole.
    PackedDib* image = GetWholeMapImage();
    image->Bits()[(image->Height() - 1 - (24 + 6)) * image->Stride() + 48 + 6] = 0;
    At(48 + 6, 24 + 6) = 77;
    DrawMapHexToBackBuffer(1, 1);
    EXPECT_EQ(At(48 + 6, 24 + 6), 0);
}

// What a window picture draws, as the indices of a 40 x 40 picture it was drawn into.
template <class Draw>
std::vector<uint8_t> DrawnPixels(Draw draw) {
    DibImage target(nullptr, 40, 40, GetGameColorTable());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target.GetBitmap());
    draw(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    return std::vector<uint8_t>(target.GetBits(), target.GetBits() + 40 * 40);
}

TEST_F(MapSprites, WindowPicturesShowSiteBoundPartiesAsTheirSites) {
    LoadGamePaletteFile(nullptr, folder_.Path("ter32.bmp").c_str());
    const auto blank = DrawnPixels([](HDC) {});
    const auto base = DrawnPixels([](HDC dc) { DrawTerrainIconDC(dc, 4, 4, 38, 2); });
    EXPECT_NE(base, blank);
    for (const uint16_t weapon : {uint16_t{583}, uint16_t{589}})
        EXPECT_EQ(DrawnPixels([&](HDC dc) { DrawPartyIconDC(dc, 4, 4, weapon, 2); }), base) << weapon;
    EXPECT_EQ(DrawnPixels([](HDC dc) { DrawPartyIconDC(dc, 4, 4, 590, 3); }),
              DrawnPixels([](HDC dc) { DrawTerrainIconDC(dc, 4, 4, 41, 3); }));
    SetViewCellSize(16);
    EXPECT_EQ(DrawnPixels([](HDC dc) { DrawTerrainIconDC(dc, 4, 4, 38, 2); }), base) << "whatever the cell size";
    for (const int terrain : {0, 43, 255})
        EXPECT_EQ(DrawnPixels([&](HDC dc) { DrawTerrainIconDC(dc, 4, 4, terrain, 1); }), blank) << terrain;
    EXPECT_EQ(DrawnPixels([](HDC dc) { DrawPartyIconDC(dc, 4, 4, 5, 0); }), blank) << "no nation";
    EXPECT_NE(DrawnPixels([](HDC dc) { DrawPartyIconDC(dc, 4, 4, 5, 1); }), blank);
    const auto preview = DrawnPixels([](HDC dc) { DrawHexPreview(dc, 4, 4, 28, 1, 255, 1); });
    const auto framed = DrawnPixels([](HDC dc) { DrawHexPreview(dc, 4, 4, 28, 1, 5, 1); });
    EXPECT_NE(preview, blank);
    EXPECT_NE(framed, preview) << "the party icon over the tile";
    EXPECT_EQ(preview[20 * 40 + 20], preview[10 * 40 + 30]) << "a white ground inside the frame";
    const RGBQUAD ground = GetGameColorTable()[preview[20 * 40 + 20]];
    EXPECT_TRUE(ground.rgbRed == 255 && ground.rgbGreen == 255 && ground.rgbBlue == 255);
}

} // namespace
