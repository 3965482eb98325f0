// Device bitmaps from DIBs and back, and the ".bmp" writer of the whole-map images.
#include "display/bmp_reader.h"
#include "display/device_bitmaps.h"
#include "display/dib_image.h"
#include "platform/gdi.h"
#include "support/display_fixtures.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Carries pictures from DIBs to device bitmaps, palettes and ".bmp" files and compares what comes
// back. The save tests draw into a DibImage, write its bitmap with this table and reload the file
// through LoadDibFile. The load tests go the other way, from a file to a bitmap handle with a
// palette the caller must release. Failures have to answer zero or null and leave no half-written
// result.
std::vector<RGBQUAD> GameTable() {
    std::vector<RGBQUAD> t(256);
    for (size_t i = 0; i < 256; ++i) t[i] = RGBQUAD{GamePalette()[i].b, GamePalette()[i].g, GamePalette()[i].r, 0};
    t[255] = RGBQUAD{0, 0, 0, 0}; // as in the game colour table
    return t;
}

// The expected sizes are 14 + 40 + 1024 = 1078 bytes before the pixels plus width x height: 2064 x
// 1544 + 1078 = 3187894. Both widths are multiples of 4, so no row has padding.
TEST(SaveBitmapAsBmp, WritesTheWholeMapSizesAndReadsBackTheSame) {
    ScratchFolder folder;
    const std::vector<RGBQUAD> table = GameTable();
    struct Case {
        int w, h;
        uintmax_t bytes;
    };
    for (const Case& c : {Case{2064, 1544, 3187894}, Case{1032, 772, 797782}}) {
        DibImage img(nullptr, c.w, c.h, table.data());
        for (int y = 0; y < c.h; y += 7)
            for (int x = 0; x < c.w; x += 5) *img.GetPixelPtr(x, y) = static_cast<uint8_t>((x + y) & 0xFF);
        *img.GetPixelPtr(1, 0) = 255;
        const std::string path = folder.Path("temp.bml");
        ASSERT_EQ(SaveBitmapAsBmp(path.c_str(), img.GetBitmap(), table.data()), 1);
        EXPECT_EQ(std::filesystem::file_size(path), c.bytes);
        const PackedDibPtr back = LoadDibFile(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Header()->biClrUsed, 256u);
        EXPECT_EQ(std::memcmp(back->Colors(), table.data(), 1024), 0);
        // Both sides keep their rows bottom first, so the stored bytes can be compared directly.
        EXPECT_EQ(std::memcmp(back->Bits(), img.GetBits(), back->ImageSize()), 0);
    }
}

// One failure comes from a folder that does not exist, the other from a null bitmap aimed at an
// existing file. That file must keep its 3 bytes, with no ".new" file left beside it.
TEST(SaveBitmapAsBmp, AFailedWriteAnswersZeroAndKeepsTheOldFile) {
    ScratchFolder folder;
    const std::vector<RGBQUAD> table = GameTable();
    DibImage img(nullptr, 4, 4, table.data());
    EXPECT_EQ(SaveBitmapAsBmp(folder.Path("no/such/folder/x.bmp").c_str(), img.GetBitmap(), table.data()), 0);
    folder.Write("keep.bmp", {1, 2, 3});
    EXPECT_EQ(SaveBitmapAsBmp(folder.Path("keep.bmp").c_str(), nullptr, table.data()), 0);
    EXPECT_EQ(std::filesystem::file_size(folder.Path("keep.bmp")), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("keep.bmp.new")));
}

TEST(LoadBitmapFile, MissingFileAnswersNullAndNoPalette) {
    ScratchFolder folder;
    // A value other than null, so the check below proves that the call itself cleared it.
    HPALETTE pal = reinterpret_cast<HPALETTE>(1);
    EXPECT_EQ(LoadBitmapFile(folder.Path("none.bmp").c_str(), &pal), nullptr);
    EXPECT_EQ(pal, nullptr);
}

TEST(LoadBitmapFile, GivesADeviceBitmapAndThePicturesOwnPalette) {
    ScratchFolder folder;
    folder.Write("pic.bmp", CountingBmp(8, 2));
    HPALETTE pal = nullptr;
    HBITMAP bm = LoadBitmapFile(folder.Path("pic.bmp").c_str(), &pal);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(pal, nullptr);
    PALETTEENTRY e{};
    GetPaletteEntries(pal, 108, 1, &e);
    EXPECT_EQ(e.peRed, GamePalette()[108].r);
    BITMAP info{};
    GetObject(bm, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 2);
    DeleteBitmapAndPalette(bm, pal);
}

// The index counts red in 8 steps, then green in 8, then blue in 4. Entry 255 is 7 + 7 * 8 + 3 *
// 64, which gives red 7 * 32 = 224 and blue 3 * 64 = 192.
TEST(CreatePaletteFromDib, TwentyFourBitsWithoutTableGiveTheColourCube) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 1;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 24;
    // No colours, and one 3-byte pixel padded to a 4-byte row.
    PackedDib dib(h, 0, 4);
    HPALETTE p = CreatePaletteFromDib(&dib);
    ASSERT_NE(p, nullptr);
    PALETTEENTRY e[256];
    ASSERT_EQ(GetPaletteEntries(p, 0, 256, e), 256u);
    EXPECT_EQ(e[1].peRed, 32);   // red fastest
    EXPECT_EQ(e[8].peGreen, 32); // then green
    EXPECT_EQ(e[64].peBlue, 64); // blue slowest, in steps of 64
    EXPECT_EQ(e[255].peRed, 224);
    EXPECT_EQ(e[255].peBlue, 192);
    DeleteObject(p);
    EXPECT_EQ(CreatePaletteFromDib(nullptr), nullptr);
}

} // namespace
