// Rectangle copies on 8-bit surfaces: every raster operation the program uses, clipping at each
// edge, both row orders, monochrome conversions, scaling and the way to a window's surface.
#include "platform/gdi.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "support/gdi_test_support.h"
#include "support/platform_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Read bit by bit, 11110000, 11001100 and 10101010 contain each of the eight combinations of
// pattern, source and destination once. One result byte is thus the full truth table of an
// operation, and a wrong operation cannot pass by chance.
constexpr uint8_t S = 0xCC, D = 0xAA, P = 0xF0;

struct RopCase {
    const char* name;
    DWORD rop;
    uint8_t expected;
};

class RopTest : public ::testing::TestWithParam<RopCase> {};

// The pattern comes from the brush selected into the destination DC, the source from the other DC.
// The brush is given by palette index, so its bits are P itself and not the outcome of a colour
// match.
TEST_P(RopTest, CombinesPatternSourceAndDestinationBitwise) {
    const RopCase& c = GetParam();
    TestDib src(3, 2), dst(3, 2);
    src.Fill(S);
    dst.Fill(D);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(P));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 2, src.dc, 0, 0, c.rop));
    SelectObject(dst.dc, old);
    DeleteObject(brush);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.At(x, y), c.expected) << c.name << " at " << x << "," << y;
}

// The casts cut the result of ~ back to 8 bits, as it is computed as an int: ~0xCC becomes 0x33.
// For PATPAINT, 0xF0 | 0x33 | 0xAA gives 0xFB. The last argument makes the names above part of the
// test names.
INSTANTIATE_TEST_SUITE_P(
    EightBit, RopTest,
    ::testing::Values(RopCase{"SRCCOPY", SRCCOPY, S}, RopCase{"SRCPAINT", SRCPAINT, S | D},
                      RopCase{"SRCAND", SRCAND, S & D}, RopCase{"SRCINVERT", SRCINVERT, S ^ D},
                      RopCase{"SRCERASE", SRCERASE, static_cast<uint8_t>(S & ~D)},
                      RopCase{"NOTSRCCOPY", NOTSRCCOPY, static_cast<uint8_t>(~S)},
                      RopCase{"NOTSRCERASE", NOTSRCERASE, static_cast<uint8_t>(~(S | D))},
                      RopCase{"MERGECOPY", MERGECOPY, P & S},
                      RopCase{"MERGEPAINT", MERGEPAINT, static_cast<uint8_t>(~S | D)},
                      RopCase{"PATCOPY", PATCOPY, P},
                      RopCase{"PATPAINT", PATPAINT, static_cast<uint8_t>(P | ~S | D)},
                      RopCase{"PATINVERT", PATINVERT, P ^ D}, RopCase{"DSTINVERT", DSTINVERT, static_cast<uint8_t>(~D)},
                      RopCase{"BLACKNESS", BLACKNESS, 0}, RopCase{"WHITENESS", WHITENESS, 0xFF}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PatBlt, UsesTheBrushAndRefusesSourceOperations) {
    TestDib dst(4, 4);
    dst.Fill(D);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(P));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    EXPECT_TRUE(PatBlt(dst.dc, 1, 1, 2, 2, PATINVERT));
    // PatBlt has no source DC, so an operation that needs one is refused and must leave the
    // surface as it was; the untouched D values in the expected rows show that.
    EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(PatBlt(dst.dc, 3, 3, -3, -1, BLACKNESS)); // negative sizes count back from (3, 3)
    SelectObject(dst.dc, old);
    DeleteObject(brush);
    // The square from (1, 1) to (2, 2) gets P ^ D first. The second call covers columns 0 to 2 of
    // row 2 and blackens the lower half of that square.
    const std::vector<std::vector<int>> expect = {
        {D, D, D, D}, {D, P ^ D, P ^ D, D}, {0, 0, 0, D}, {D, D, D, D}};
    EXPECT_EQ(dst.Rows(), expect);
}

// Reference: where a copy of the 4 x 4 source to (x, y) from (sx, sy) lands in an 8 x 6 picture.
std::vector<std::vector<int>> ExpectedCopy(int x, int y, int w, int h, int sx, int sy) {
    std::vector<std::vector<int>> rows(6, std::vector<int>(8, 0));
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            const int px = x + dx, py = y + dy, qx = sx + dx, qy = sy + dy;
            // A pixel is copied only if both its source and its target position exist; the others
            // are skipped and nothing moves up to fill the gap.
            if (px < 0 || py < 0 || px >= 8 || py >= 6 || qx < 0 || qy < 0 || qx >= 4 || qy >= 4) continue;
            // The values run from 1 to 34, so a copied pixel never looks like the untouched 0, and
            // each one tells its source position.
            rows[static_cast<size_t>(py)][static_cast<size_t>(px)] = 1 + qx + 10 * qy;
        }
    return rows;
}

struct ClipCase {
    const char* name;
    int x, y, w, h, sx, sy;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

// Compares the whole picture, so stray writes outside the overlap show up as well. In the case
// "left", x is -2, so column 2 of the source lands in column 0 and the first value in row 1 is 3.
TEST_P(ClipTest, TouchesOnlyPixelsInsideBothSurfaces) {
    const ClipCase& c = GetParam();
    TestDib src(4, 4), dst(8, 6);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.At(x, y) = static_cast<uint8_t>(1 + x + 10 * y);
    dst.Fill(0);
    // A copy that is clipped away entirely still succeeds; the last case relies on that.
    EXPECT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
    EXPECT_EQ(dst.Rows(), ExpectedCopy(c.x, c.y, c.w, c.h, c.sx, c.sy)) << c.name;
}

// Both ends are clipped. In "sourcePastItsBottom" only source columns 1 to 3 and rows 2 to 3
// exist, so 3 by 2 pixels arrive, starting with 22 at (2, 1).
INSTANTIATE_TEST_SUITE_P(Edges, ClipTest,
                         ::testing::Values(ClipCase{"inside", 2, 1, 4, 4, 0, 0}, ClipCase{"left", -2, 1, 4, 4, 0, 0},
                                           ClipCase{"top", 1, -3, 4, 4, 0, 0}, ClipCase{"right", 6, 1, 4, 4, 0, 0},
                                           ClipCase{"bottom", 1, 4, 4, 4, 0, 0},
                                           ClipCase{"topLeftCorner", -3, -3, 4, 4, 0, 0},
                                           ClipCase{"bottomRightCorner", 7, 5, 4, 4, 0, 0},
                                           ClipCase{"sourceLeftOfItsPicture", 2, 1, 4, 4, -2, 0},
                                           ClipCase{"sourcePastItsBottom", 2, 1, 4, 4, 1, 2},
                                           ClipCase{"wholeRectangleOutside", 9, 7, 4, 4, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// At addresses pixels from the top in both forms, so the same picture is written twice, and copies
// into either row order must read back alike.
TEST(BitBlt, BottomUpAndTopDownSourcesGiveTheSamePicture) {
    TestDib up(5, 3, false), down(5, 3, true), a(5, 3, false), b(5, 3, true);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) up.At(x, y) = down.At(x, y) = static_cast<uint8_t>(x * 3 + y * 40);
    ASSERT_NE(up.bits[0], down.bits[0]); // the rows really lie in opposite order in memory
    BitBlt(a.dc, 0, 0, 5, 3, up.dc, 0, 0, SRCCOPY);
    BitBlt(b.dc, 0, 0, 5, 3, down.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(a.Rows(), up.Rows());
    EXPECT_EQ(b.Rows(), up.Rows());
}

// On the way to monochrome the background colour of the source DC decides which pixels become 1;
// on the way back the colours of the destination DC are used. The row 5, 9, 5, 0 becomes 1, 0, 1,
// 0 and then 200, 20, 200, 20.
TEST(BitBlt, MonochromeConversionsFollowTheBackgroundAndTextColours) {
    TestDib picture(4, 1), out(4, 1);
    picture.At(0, 0) = 5;
    picture.At(1, 0) = 9;
    picture.At(2, 0) = 5;
    picture.At(3, 0) = 0;
    HDC maskDC = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    SetBkColor(picture.dc, PALETTEINDEX(5));
    BitBlt(maskDC, 0, 0, 4, 1, picture.dc, 0, 0, SRCCOPY); // 1 where the picture is index 5
    SetTextColor(out.dc, PALETTEINDEX(20));
    SetBkColor(out.dc, PALETTEINDEX(200));
    BitBlt(out.dc, 0, 0, 4, 1, maskDC, 0, 0, SRCCOPY);
    EXPECT_EQ(out.Rows(), (std::vector<std::vector<int>>{{200, 20, 200, 20}}));
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

TEST(BitBlt, BlackTransparentCopyThroughAMask) {
    // The XOR, AND mask, XOR sequence leaves the destination under black and shows the rest.
    TestDib picture(3, 1), dst(3, 1);
    picture.At(0, 0) = 0;
    picture.At(1, 0) = 77;
    picture.At(2, 0) = 0;
    dst.Fill(33);
    HDC maskDC = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDC, mask);
    // Black is the picture's background here, so the mask is 1 exactly where the destination is to
    // be kept.
    SetBkColor(picture.dc, PALETTEINDEX(0));
    BitBlt(maskDC, 0, 0, 3, 1, picture.dc, 0, 0, SRCCOPY);
    // With these two colours the mask expands to 255, which keeps every bit under SRCAND, and to
    // 0, which clears them.
    SetBkColor(dst.dc, PALETTEINDEX(255));
    SetTextColor(dst.dc, PALETTEINDEX(0));
    // For the middle pixel 33 ^ 77 is 108, the mask clears it to 0, and the second XOR leaves 77.
    // For the outer ones the picture is 0, so 33 passes through all three steps. The order
    // matters, as the mask has to come between the two XORs.
    BitBlt(dst.dc, 0, 0, 3, 1, picture.dc, 0, 0, SRCINVERT);
    BitBlt(dst.dc, 0, 0, 3, 1, maskDC, 0, 0, SRCAND);
    BitBlt(dst.dc, 0, 0, 3, 1, picture.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(dst.Rows(), (std::vector<std::vector<int>>{{33, 77, 33}}));
    SelectObject(maskDC, old);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

TEST(StretchBlt, TakesTheNearestPixelAndMirrorsOnNegativeWidth) {
    TestDib src(2, 2), dst(4, 4);
    src.At(0, 0) = 1;
    src.At(1, 0) = 2;
    src.At(0, 1) = 3;
    src.At(1, 1) = 4;
    // Each source pixel covers a block of 2 by 2, with no mixing of neighbouring indices, which
    // would give unrelated colours.
    EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.Rows(), (std::vector<std::vector<int>>{{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}));
    TestDib mirrored(2, 1);
    StretchBlt(mirrored.dc, 2, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY); // x 2 back to 0
    EXPECT_EQ(mirrored.Rows(), (std::vector<std::vector<int>>{{2, 1}}));
}

// The system palette is shared by all windows, so it is cleared before and after each test; a
// palette realised in one test would otherwise change the colours of the next.
class WindowBlitTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowEx(0, RecorderClass(), "w", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                                nullptr, nullptr);
        // A fatal failure in SetUp keeps the test body from running with a null window.
        ASSERT_NE(window, nullptr);
        ClearSystemPalette();
    }
    void TearDown() override {
        ClearSystemPalette();
        ResetPlatformState();
    }
    // Drops the alpha byte, since qRgb sets it to 255 and only the colours are to be compared.
    QRgb SurfacePixel(int x, int y) { return GetWindowSurface(window)->pixel(x, y) & 0xFFFFFF; }
    HWND window = nullptr;
};

// The same index 100 is shown twice. Before a palette is realised it takes the picture's own entry
// (100, 155, 50), afterwards the ramp's (100, 100, 0). Index 250 is a static colour and comes out
// green.
TEST_F(WindowBlitTest, EightBitPicturesShowThroughTheRealisedPaletteOrTheirOwnColours) {
    TestDib picture(2, 1);
    picture.At(0, 0) = 100;
    picture.At(1, 0) = 250; // a static colour: pure green
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, 2, 1, picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(SurfacePixel(0, 0), qRgb(100, 155, 50) & 0xFFFFFF); // the picture's own table
    HPALETTE ramp = MakeRampPalette();
    SelectPalette(dc, ramp, FALSE);
    // Selecting the palette only attaches it to the DC; realising it is what loads it into the
    // system palette.
    RealizePalette(dc);
    BitBlt(dc, 0, 0, 2, 1, picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(SurfacePixel(0, 0), qRgb(100, 100, 0) & 0xFFFFFF); // the realised palette
    EXPECT_EQ(SurfacePixel(1, 0), qRgb(0, 255, 0) & 0xFFFFFF);
    ReleaseDC(window, dc);
    DeleteObject(ramp);
}

// A device bitmap has no colour table of its own, so its indices get their colours from the system
// palette when they are copied to the window: index 60 shows as (60, 60, 0).
TEST_F(WindowBlitTest, DeviceBitmapsShowThroughTheSystemPalette) {
    HDC dc = GetDC(window);
    HPALETTE ramp = MakeRampPalette();
    SelectPalette(dc, ramp, FALSE);
    RealizePalette(dc);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP device = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(mem, device);
    SelectPalette(mem, ramp, FALSE); // palette indices count in the DC's palette
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(60));
    RECT all{0, 0, 4, 4};
    FillRect(mem, &all, brush);
    BitBlt(dc, 10, 10, 4, 4, mem, 0, 0, SRCCOPY);
    // The copy covers (10, 10) to (13, 13), so this pixel lies inside it.
    EXPECT_EQ(SurfacePixel(12, 12), qRgb(60, 60, 0) & 0xFFFFFF);
    // The bitmap has to be out of the memory DC before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(brush);
    DeleteObject(device);
    DeleteDC(mem);
    ReleaseDC(window, dc);
    DeleteObject(ramp);
}

} // namespace
