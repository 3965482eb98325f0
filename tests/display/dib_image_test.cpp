// DibImage: loading by name, pixel addressing, colours, its palette, and the failures it reports.
#include "display/dib_image.h"
#include "platform/gdi.h"
#include "support/display_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks DibImage both as a picture loaded by name and as a blank one made from a size and a
// table. A bare name is looked up in the program folder, and pixels are addressed from the top
// although rows are stored from the bottom. Failed loads are seen through the message boxes, which
// TakeShownBoxes hands over and clears, so it is called before each load that is checked.
TEST(DibImage, LoadsABareNameFromTheProgramFolderAndAddressesFromTheTop) {
    ScratchFolder folder;
    folder.Write("pic.bmp", CountingBmp(6, 4));
    TakeShownBoxes();
    DibImage img("pic.bmp");
    EXPECT_TRUE(TakeShownBoxes().empty());
    EXPECT_EQ(img.GetName(), folder.Path("pic.bmp"));
    ASSERT_EQ(img.GetWidth(), 6);
    ASSERT_EQ(img.GetHeight(), 4);
    EXPECT_EQ(img.GetStride(), 8);
    EXPECT_EQ(*img.GetPixelPtr(2, 1), 16 + 2);
    EXPECT_EQ(img.GetPixelPtr(0, 0), img.GetBits() + 3 * 8); // the last stored row
    // Column 6 still lies within the 8-byte row, but it is padding and must be refused.
    EXPECT_EQ(img.GetPixelPtr(6, 0), nullptr);
    EXPECT_EQ(img.GetPixelPtr(0, 4), nullptr);
    EXPECT_EQ(img.GetPixelPtr(-1, 0), nullptr);
    const ArtColor c = GamePalette()[18];
    // Pixel (2, 1) holds 18. The high byte 2 is the PALETTERGB mark; a point outside the picture
    // gives plain 0 without it.
    EXPECT_EQ(img.GetPixelColor(2, 1), 0x02000000u | RGB(c.r, c.g, c.b));
    EXPECT_EQ(img.GetPixelColor(9, 9), 0u);
    RGBQUAD tail[4];
    // Only entries 254 and 255 exist, so two of the four are copied.
    EXPECT_EQ(img.GetPaletteEntries(254, 4, tail), 2);
}

// The header size 124 makes the file open but fail to read, which gives the other message.
// Comparing with a list of one box also rules out a second message.
TEST(DibImage, FailuresShowOneMessageAndLeaveAnEmptyPicture) {
    ScratchFolder folder;
    std::vector<uint8_t> corrupt = CountingBmp(4, 4);
    SetField32(corrupt, 14, 124);
    folder.Write("bad.bmp", corrupt);
    struct Case {
        const char* name;
        const char* box;
    };
    for (const Case& c : {Case{"missing.bmp", "OpenDIB|オープン失敗 missing.bmp"}, Case{"bad.bmp", "OpenDIB|リード失敗"},
                          Case{"../bad.bmp", "OpenDIB|オープン失敗 ../bad.bmp"}}) {
        TakeShownBoxes();
        DibImage img(c.name);
        EXPECT_EQ(TakeShownBoxes(), std::vector<std::string>{c.box}) << c.name;
        EXPECT_EQ(img.GetWidth(), 0);
        EXPECT_EQ(img.GetBits(), nullptr);
        EXPECT_EQ(img.GetPixelPtr(0, 0), nullptr);
        EXPECT_EQ(img.GetLogPalette(), nullptr);
    }
}

// The table entry is blue 1, green 2, red 3, hence RGB(3, 2, 1). Rows of 5 pixels take 8 bytes. A
// width of 0 must give an invalid picture.
TEST(DibImage, BlankPictureIsZeroedWithTheGivenTable) {
    RGBQUAD table[256] = {};
    table[5] = RGBQUAD{1, 2, 3, 0};
    DibImage img(nullptr, 5, 3, table);
    ASSERT_EQ(img.IsValid(), 1);
    EXPECT_EQ(img.GetInfo()->bmiHeader.biClrUsed, 256u);
    EXPECT_EQ(img.GetInfo()->bmiHeader.biSizeImage, 8u * 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(*img.GetPixelPtr(x, y), 0);
    *img.GetPixelPtr(0, 0) = 5;
    EXPECT_EQ(img.GetPixelColor(0, 0), 0x02000000u | RGB(3, 2, 1));
    DibImage none(nullptr, 0, 3, table);
    EXPECT_EQ(none.IsValid(), 0);
}

// With PC_EXPLICIT the entry holds a system palette index, not a colour, so the 255 in peRed is an
// index. The caller deletes the palette.
TEST(DibImage, LogPaletteKeepsTheSystemEndsExplicit) {
    DibImage img(nullptr, 2, 2, nullptr);
    HPALETTE p = img.GetLogPalette();
    ASSERT_NE(p, nullptr);
    PALETTEENTRY e[256];
    ASSERT_EQ(GetPaletteEntries(p, 0, 256, e), 256u);
    EXPECT_EQ(e[0].peFlags, PC_EXPLICIT);
    EXPECT_EQ(e[0].peRed, 0);
    EXPECT_EQ(e[1].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(e[254].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(e[255].peFlags, PC_EXPLICIT);
    EXPECT_EQ(e[255].peRed, 255); // system index 255
    DeleteObject(p);
}

} // namespace
