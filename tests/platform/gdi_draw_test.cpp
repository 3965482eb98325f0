// Pens, brushes and shapes on 8-bit surfaces: extents of every figure, the colour forms, and the
// rules for selecting and deleting drawing objects.
#include "platform/gdi.h"
#include "support/gdi_test_support.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<int>>;

// Draws with the GDI calls on small 8-bit surfaces and compares the palette indexes left in the
// pixels with tables written out by hand. Most tests paint on a TestDib and read it back through
// Rows() or At(); pens and brushes are made from PALETTEINDEX colours, so an expected table names
// the index directly. Where a test selects its own pen or brush, it puts the old object back
// before deleting its own, because a selected object refuses deletion.
TEST(ColourForms, ResolveOnADibThroughItsTableOrAsIndexes) {
    // Entry i of the distinct table is (r i, g 255 - i, b i / 2).
    TestDib dib(3, 1);
    SetPixel(dib.dc, 0, 0, PALETTEINDEX(77));
    SetPixel(dib.dc, 1, 0, RGB(40, 215, 20));        // entry 40 exactly
    // Entry 41 is (41, 214, 20), only one step of blue away; entry 42, (42, 213, 21), is off in
    // both red and green.
    SetPixel(dib.dc, 2, 0, PALETTERGB(41, 214, 21)); // nearest: entry 41
    EXPECT_EQ(dib.Rows(), (Rows{{77, 40, 41}}));
    EXPECT_EQ(GetPixel(dib.dc, 1, 0), RGB(40, 215, 20));
    // The surface is 3 pixels wide, so x = 3 is the first column outside it.
    EXPECT_EQ(GetPixel(dib.dc, 3, 0), CLR_INVALID);
}

// A device bitmap carries no colour table, so what a colour resolves to depends on the palette
// selected in the DC at the moment of drawing. The order of SetPixel and SelectPalette below is
// therefore part of the test.
TEST(ColourForms, OnADeviceBitmapGoThroughTheSelectedPalette) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP device = CreateBitmap(3, 1, 1, 8, nullptr);
    HGDIOBJ old = SelectObject(mem, device);
    HPALETTE ramp = MakeRampPalette(); // entry i = (i, i, 0) between the statics
    SetPixel(mem, 0, 0, RGB(90, 90, 0));      // plain RGB: nearest static colour (dark yellow 3)
    SelectPalette(mem, ramp, FALSE);
    SetPixel(mem, 1, 0, PALETTERGB(90, 90, 0)); // palette-relative: entry 90
    SetPixel(mem, 2, 0, PALETTEINDEX(120));
    BYTE row[4] = {};
    // Room for the header and 256 colour table entries of 4 bytes each, which GetDIBits fills for
    // an 8-bit format.
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 1024);
    auto* bi = reinterpret_cast<BITMAPINFO*>(block.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = 3;
    bi->bmiHeader.biHeight = 1;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 8;
    // GetDIBits needs a bitmap that is not selected into a DC, and the DeleteObject below needs
    // the same.
    SelectObject(mem, old);
    ASSERT_EQ(GetDIBits(mem, device, 0, 1, row, bi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(row[0], 3);
    EXPECT_EQ(row[1], 90);
    EXPECT_EQ(row[2], 120);
    DeleteObject(device);
    DeleteDC(mem);
    DeleteObject(ramp);
}

TEST(Shapes, RectanglesExcludeTheirRightAndBottomEdges) {
    TestDib dib(6, 5);
    dib.Fill(0);
    // Covers columns 1 to 3 and rows 1 to 2; column 4 and row 3 stay 0.
    RECT r{1, 1, 4, 3};
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(7));
    FillRect(dib.dc, &r, brush);
    EXPECT_EQ(dib.Rows(), (Rows{{0, 0, 0, 0, 0, 0}, {0, 7, 7, 7, 0, 0}, {0, 7, 7, 7, 0, 0}, {0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0}}));
    dib.Fill(0);
    RECT f{0, 0, 5, 4};
    FrameRect(dib.dc, &f, brush);
    EXPECT_EQ(dib.Rows(), (Rows{{7, 7, 7, 7, 7, 0}, {7, 0, 0, 0, 7, 0}, {7, 0, 0, 0, 7, 0}, {7, 7, 7, 7, 7, 0},
                                {0, 0, 0, 0, 0, 0}}));
    dib.Fill(0);
    HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(9));
    HGDIOBJ oldPen = SelectObject(dib.dc, pen);
    HGDIOBJ oldBrush = SelectObject(dib.dc, brush);
    // The pen takes the outer ring, columns 0 and 4 and rows 0 and 3, and the brush fills what is
    // left inside it.
    Rectangle(dib.dc, 0, 0, 5, 4);
    EXPECT_EQ(dib.Rows(), (Rows{{9, 9, 9, 9, 9, 0}, {9, 7, 7, 7, 9, 0}, {9, 7, 7, 7, 9, 0}, {9, 9, 9, 9, 9, 0},
                                {0, 0, 0, 0, 0, 0}}));
    // The pen this call returns is dropped on purpose: oldPen still holds the DC's first pen,
    // which is the one to put back at the end.
    SelectObject(dib.dc, GetStockObject(NULL_PEN));
    dib.Fill(0);
    Rectangle(dib.dc, 0, 0, 3, 3); // no pen: the fill is one pixel smaller
    EXPECT_EQ(dib.At(1, 1), 7);
    EXPECT_EQ(dib.At(2, 1), 0);
    SelectObject(dib.dc, oldPen);
    SelectObject(dib.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Shapes, LinesStopBeforeTheirEndPoint) {
    TestDib dib(5, 3);
    dib.Fill(0);
    HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(4));
    HGDIOBJ old = SelectObject(dib.dc, pen);
    MoveToEx(dib.dc, 0, 0, nullptr);
    // Sets x = 0 to 3 and leaves the end point at x = 4 untouched.
    LineTo(dib.dc, 4, 0);
    const POINT diagonal[] = {{0, 2}, {2, 0}};
    // The diagonal adds (0, 2) and (1, 1); the 4 at (2, 0) in the expected table already comes
    // from the horizontal line.
    Polyline(dib.dc, diagonal, 2);
    EXPECT_EQ(dib.Rows(), (Rows{{4, 4, 4, 4, 0}, {0, 4, 0, 0, 0}, {4, 0, 0, 0, 0}}));
    SelectObject(dib.dc, old);
    DeleteObject(pen);
}

TEST(Shapes, FocusRectInvertsAndRestores) {
    TestDib dib(4, 4);
    dib.Fill(10);
    const Rows before = dib.Rows();
    RECT r{0, 0, 4, 4};
    DrawFocusRect(dib.dc, &r);
    // The frame inverts the index itself, 10 to 245, so drawing it a second time brings 10 back.
    // Pixels inside the frame are not touched.
    EXPECT_EQ(dib.At(0, 0), 255 - 10);
    EXPECT_EQ(dib.At(1, 1), 10);
    DrawFocusRect(dib.dc, &r);
    EXPECT_EQ(dib.Rows(), before);
}

TEST(Brushes, MonochromePatternsTakeTheTextAndBackgroundColours) {
    const uint8_t bits[2][2] = {{0x80, 0}, {0x40, 0}}; // rows 10 and 01, padded to 16 bits
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own copy
    TestDib dib(4, 2);
    // A monochrome pattern has no colours of its own: 1 bits take the background colour and 0 bits
    // the text colour of the DC at the time of the fill. Row 0, bits 10, becomes 8, 3 and repeats
    // across the four columns.
    SetTextColor(dib.dc, PALETTEINDEX(3));
    SetBkColor(dib.dc, PALETTEINDEX(8));
    RECT r{0, 0, 4, 2};
    FillRect(dib.dc, &r, brush);
    EXPECT_EQ(dib.Rows(), (Rows{{8, 3, 8, 3}, {3, 8, 3, 8}}));
    DeleteObject(brush);
}

TEST(Objects, SelectedObjectsAreKeptAndABitmapLivesInOneDC) {
    TestDib dib(2, 2);
    EXPECT_FALSE(DeleteObject(dib.bitmap)); // still selected
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected in dib.dc, so a second DC refuses it and returns null instead
    // of a previous object.
    EXPECT_EQ(SelectObject(other, dib.bitmap), nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ previous = SelectObject(other, pen);
    EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(other, previous);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // a stale handle is refused, not used
    // Deleting a stock object reports success but does nothing, so the handle can still be fetched
    // afterwards.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
    DeleteDC(other);
}

} // namespace
