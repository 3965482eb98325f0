// DIB sections, device bitmaps made from DIBs, monochrome masks and reading bitmaps back.
#include "platform/gdi.h"
#include "support/gdi_test_support.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Reserves 256 colour entries behind the header, the most an 8-bit picture can have, so GetDIBits
// can write a full table into the block. A negative h means top-down rows, and colors 0 means the
// full table. The zero fill also leaves biCompression at BI_RGB. A pointer into the block is valid
// only while the vector lives.
std::vector<uint8_t> InfoBlock(int w, int h, int bits, int colors) {
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = w;
    info->bmiHeader.biHeight = h;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bits);
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colors);
    return block;
}

// Rows are padded to a multiple of 4 bytes, so 5 pixels take 8. At counts from the top-left pixel
// in both forms; only the place in memory differs.
TEST(DibSection, RowsArePaddedAndStoredInTheHeadersOrder) {
    TestDib up(5, 3, false), down(5, 3, true);
    up.At(0, 0) = 1;   // top-left
    down.At(0, 0) = 1;
    EXPECT_EQ(up.bits[2 * 8], 1);  // bottom-up: the top row is stored last, 8 bytes per row
    EXPECT_EQ(down.bits[0], 1);
    BITMAP bm{};
    // On success GetObject returns the number of bytes it wrote.
    ASSERT_EQ(GetObject(up.bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidthBytes, 8);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(bm.bmBits, up.bits);
}

TEST(DibSection, RefusesFormsItDoesNotHold) {
    struct Case {
        int w, h, bits;
        DWORD compression;
    };
    // The cases are an empty width, an empty height, a depth and a compression that are not held,
    // and two that are too large. Neither side of the last one reaches 40000, but its pixels would
    // take 900,000,000 bytes.
    for (const Case& c : {Case{0, 4, 8, BI_RGB}, Case{4, 0, 8, BI_RGB}, Case{4, 4, 24, BI_RGB}, Case{4, 4, 8, BI_RLE8},
                          Case{40000, 4, 8, BI_RGB}, Case{30000, 30000, 8, BI_RGB}}) {
        auto block = InfoBlock(c.w, c.h, c.bits, 0);
        reinterpret_cast<BITMAPINFO*>(block.data())->bmiHeader.biCompression = c.compression;
        // Starts as a pointer that is not null, so the check below proves that a refused call
        // clears it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(block.data()), DIB_RGB_COLORS, &bits,
                                   nullptr, 0),
                  nullptr)
            << c.w << "x" << c.h << " bits " << c.bits;
        EXPECT_EQ(bits, nullptr);
    }
}

// Each pixel goes through the DIB's colour table to a colour, and from there to the matching index
// in the palette selected into the DC. Pixels 0, 1, 2, 3 therefore come back as 0, 249, 50, 255.
// RGBQUAD lists blue first, so {0, 0, 255, 0} is red.
TEST(DeviceBitmaps, CreateDIBitmapMatchesColoursToTheDcPalette) {
    ClearSystemPalette();
    auto block = InfoBlock(4, 1, 8, 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};       // black
    info->bmiColors[1] = RGBQUAD{0, 0, 255, 0};     // pure red: static 249
    info->bmiColors[2] = RGBQUAD{0, 50, 50, 0};     // ramp entry 50 under the ramp palette
    info->bmiColors[3] = RGBQUAD{255, 255, 255, 0}; // white: static 255
    const uint8_t pixels[4] = {0, 1, 2, 3};
    HDC screen = GetDC(nullptr);
    HPALETTE ramp = MakeRampPalette();
    HPALETTE old = SelectPalette(screen, ramp, FALSE);
    // CBM_INIT makes the call copy the pixels; without it the bitmap would be left without them.
    HBITMAP bm = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, pixels, info, DIB_RGB_COLORS);
    ASSERT_NE(bm, nullptr);
    uint8_t row[4] = {};
    auto out = InfoBlock(4, 1, 8, 0);
    ASSERT_EQ(GetDIBits(screen, bm, 0, 1, row, reinterpret_cast<BITMAPINFO*>(out.data()), DIB_RGB_COLORS), 1);
    EXPECT_EQ(std::vector<int>(row, row + 4), (std::vector<int>{0, 249, 50, 255}));
    // The ramp has to leave the DC before it can be deleted.
    SelectPalette(screen, old, FALSE);
    ReleaseDC(nullptr, screen);
    DeleteObject(bm);
    DeleteObject(ramp);
}

TEST(DeviceBitmaps, GetDIBitsFillsHeaderTableAndRowsInTheAskedOrder) {
    TestDib dib(3, 2, false);
    dib.At(0, 0) = 10;
    dib.At(2, 1) = 20;
    auto block = InfoBlock(0, 0, 0, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    // A bit count of 0 and no pixel buffer ask for the header alone. The size reported is 8, as 3
    // pixels are padded to 4 bytes in each of 2 rows.
    ASSERT_NE(GetDIBits(dib.dc, dib.bitmap, 0, 0, nullptr, info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info->bmiHeader.biWidth, 3);
    EXPECT_EQ(info->bmiHeader.biHeight, 2);
    EXPECT_EQ(info->bmiHeader.biSizeImage, 8u);
    info->bmiHeader.biHeight = -2; // ask for the top row first
    uint8_t rows[8] = {};
    ASSERT_EQ(GetDIBits(dib.dc, dib.bitmap, 0, 2, rows, info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows[0], 10);
    EXPECT_EQ(rows[4 + 2], 20);
    EXPECT_EQ(info->bmiColors[20].rgbRed, 20); // the DIB's own colour
    // With DIB_PAL_COLORS the table holds 16-bit palette indices in place of RGBQUADs, entry 200
    // being the number 200. It starts 400 bytes into the table, hence the step in WORD units.
    ASSERT_EQ(GetDIBits(dib.dc, dib.bitmap, 0, 2, rows, info, DIB_PAL_COLORS), 2);
    WORD index = 0;
    std::memcpy(&index, reinterpret_cast<WORD*>(info->bmiColors) + 200, 2);
    EXPECT_EQ(index, 200);
}

TEST(DeviceBitmaps, MonochromeMasksAndCompatibleForms) {
    // Rows of CreateBitmap data are padded to 2 bytes, and the highest bit is the leftmost pixel:
    // 0xA0 is 1010 and 0x50 is 0101.
    const uint8_t bits[2][2] = {{0xA0, 0}, {0x50, 0}};
    HBITMAP mask = CreateBitmap(4, 2, 1, 1, bits);
    BITMAP bm{};
    GetObject(mask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP compat = CreateCompatibleBitmap(fresh, 8, 8); // a fresh memory DC holds a monochrome bitmap
    GetObject(compat, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // A null DC stands for the screen, which has 8 bits per pixel here.
    HBITMAP screenCompat = CreateCompatibleBitmap(nullptr, 8, 8);
    GetObject(screenCompat, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 4, nullptr), nullptr);
    // The mask shows as text colour for 0 and background colour for 1.
    TestDib out(4, 2);
    HGDIOBJ old = SelectObject(fresh, mask);
    SetTextColor(out.dc, PALETTEINDEX(1));
    SetBkColor(out.dc, PALETTEINDEX(2));
    BitBlt(out.dc, 0, 0, 4, 2, fresh, 0, 0, SRCCOPY);
    // The row 1010 gives 2, 1, 2, 1, since a 1 takes the background index 2 and a 0 the text index
    // 1.
    EXPECT_EQ(out.Rows(), (std::vector<std::vector<int>>{{2, 1, 2, 1}, {1, 2, 1, 2}}));
    SelectObject(fresh, old);
    DeleteObject(mask);
    DeleteObject(compat);
    DeleteObject(screenCompat);
    DeleteDC(fresh);
}

} // namespace
