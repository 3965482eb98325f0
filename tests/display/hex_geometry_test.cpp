// The hex grid as drawn and the view state: hex to pixel and back at both cell sizes and row
// parities, the slanted top edges, view bounds on maps of 8 to 64 hexes, and centring.
#include <gtest/gtest.h>

#include "display/hex_geometry.h"

namespace {

// Converts between hexes and pixels, first on the whole map and then through a scrolled view, and
// checks the limits of that view. Rows lie s - s/4 pixels apart and odd rows are shifted right by
// s/2, so the top s/4 of a row is shared with the row above. The view tests work on one shared
// state: View sets it up anew, and the calls after it read or change it. Expected values are
// written out in tables or derived from HexTopLeft.
struct PixelCase {
    int s, c, r, x, y;
};

// The rule is x = c * s, plus s/2 in odd rows, and y = r * (s - s/4). Hex (3, 3) at 32 gives 96 +
// 16 = 112 and 3 * 24 = 72. Row -1 counts as odd, so its x is shifted too.
TEST(HexGeometry, TopLeftPixelFollowsCellSizeAndRowParity) {
    const PixelCase cases[] = {
        {32, 0, 0, 0, 0},     {32, 1, 0, 32, 0},   {32, 0, 1, 16, 24},  {32, 3, 2, 96, 48},
        {32, 3, 3, 112, 72},  {32, 0, -1, 16, -24}, {32, -1, 0, -32, 0}, {16, 0, 1, 8, 12},
        {16, 5, 4, 80, 48},   {16, 5, 5, 88, 60},  {16, 2, -1, 40, -12},
    };
    for (const PixelCase& k : cases) {
        int x = 0;
        int y = 0;
        HexTopLeft(k.s, k.c, k.r, &x, &y);
        EXPECT_EQ(x, k.x) << k.s << " (" << k.c << "," << k.r << ")";
        EXPECT_EQ(y, k.y) << k.s << " (" << k.c << "," << k.r << ")";
    }
}

// A map pixel and the hex it must hit; the text is printed when the case fails.
struct HitCase {
    int s, px, py, c, r;
    const char* what;
};

// In the band a pixel belongs to the row above when dy * 2 < s/2 - dx on the left or dy * 2 < dx -
// s/2 on the right; on the edge it stays. Pixel (8, 52) at 32 is row 2 with dx 8, dy 4: 8 < 8
// fails, so it stays, while dx 7 gives 8 < 9 and moves up. Left of an odd row the column must
// round down: 1 - 16 = -15 belongs to column -1, not 0.
TEST(HexGeometry, HitTestTakesTheSlantedTopEdges) {
    const HitCase cases[] = {
        {32, 16, 16, 0, 0, "middle of an even-row hex"},
        {32, 32, 40, 0, 1, "middle of an odd-row hex"},
        {32, 1, 24, 0, 0, "odd row, left half-cell, top band: upper-right neighbour of column -1"},
        {32, 0, 24, -1, 1, "odd row, left half-cell at the apex of column -1: stays"},
        {32, 2, 40, -1, 1, "odd row, left half-cell below the band: column -1"},
        {32, 16, 24, 0, 0, "odd row, left corner of the band: upper-left is (c, r - 1)"},
        {32, 32, 24, 0, 1, "odd row, the apex: stays"},
        {32, 33, 25, 0, 1, "odd row, just under the right edge"},
        {32, 40, 24, 1, 0, "odd row, right of the apex: upper-right is (c + 1, r - 1)"},
        {32, 1, 48, -1, 1, "even row, left corner of the band: upper-left is (c - 1, r - 1)"},
        {32, 31, 48, 0, 1, "even row, right corner of the band: upper-right is (c, r - 1)"},
        {32, 8, 52, 0, 2, "even row on the left edge exactly (dy*2 == s/2 - dx): stays below"},
        {32, 7, 52, -1, 1, "even row just left of the edge: upper-left"},
        {32, 24, 52, 0, 2, "even row on the right edge exactly: stays below"},
        {32, 25, 52, 0, 1, "even row just right of the edge: upper-right"},
        {16, 8, 8, 0, 0, "16 px middle"},
        {16, 1, 12, 0, 0, "16 px odd row, left half-cell in the band: upper-right of column -1"},
        {16, 10, 15, 0, 1, "16 px odd row on the left edge (band 4 high, slope 2): stays"},
        {16, 10, 14, 0, 0, "16 px odd row above the left edge: upper-left"},
        {16, 15, 28, 0, 2, "16 px even row just below the band"},
        {16, 15, 27, 0, 1, "16 px even row, band, right corner: upper-right"},
    };
    for (const HitCase& k : cases) {
        int c = 0;
        int r = 0;
        HexFromMapPixel(k.s, k.px, k.py, &c, &r);
        EXPECT_EQ(c, k.c) << k.what;
        EXPECT_EQ(r, k.r) << k.what;
    }
}

// Every pixel of a hex's body (below its band) hits that hex, for both parities and sizes.
TEST(HexGeometry, EveryBodyPixelHitsItsHex) {
    for (int s : {32, 16}) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                int x = 0;
                int y = 0;
                HexTopLeft(s, c, r, &x, &y);
                // Stops at s - s/4, where the band of the next row begins; at 32 the body is rows
                // 8 to 23.
                for (int dy = s / 4; dy < s - s / 4; ++dy) {
                    for (int dx = 0; dx < s; ++dx) {
                        int hc = 0;
                        int hr = 0;
                        HexFromMapPixel(s, x + dx, y + dy, &hc, &hr);
                        ASSERT_EQ(hc, c) << s << " " << c << "," << r << " +" << dx << "," << dy;
                        ASSERT_EQ(hr, r) << s << " " << c << "," << r << " +" << dx << "," << dy;
                    }
                }
            }
        }
    }
}

// A view over an n-hex map whose canvas shows `columns` x `rows`, at origin (oc, or).
void View(int n, int s, int columns, int rows, int oc = 0, int orow = 0) {
    // The order matters: the largest origin depends on map size and visible cells, and setting the
    // visible cells can lower a stored origin, so the origin comes last.
    InitViewGeometry(n, s);
    SetVisibleCells(columns, rows);
    StoreViewOrigin(oc, orow);
}

TEST(HexGeometry, ViewPixelsRoundTripAtAnyOriginParity) {
    // An odd origin row (the lowering to the maximum on a 63-hex map) draws and hits like an even one.
    for (int orow : {0, 2, 3, 47}) {
        for (int s : {32, 16}) {
            View(63, s, 16, 16, 4, orow);
            // Starts at -1 to cover the hexes cut off by the left and top edges of the view.
            for (int r = -1; r < 16; ++r) {
                for (int c = -1; c < 16; ++c) {
                    const int mapX = c + 4;
                    const int mapY = r + orow;
                    int px = 0;
                    int py = 0;
                    HexToPixel(c, r, &px, &py);
                    int mx = 0;
                    int my = 0;
                    HexTopLeft(s, mapX, mapY, &mx, &my);
                    // Only whole columns are subtracted, never the half cell of an odd origin row.
                    // With origin row 3 and cell size 32, view hex (0, 0) is map hex (4, 3) at x
                    // 144, so it is drawn at 144 - 128 = 16.
                    EXPECT_EQ(px, mx - 4 * s) << "origin row " << orow;
                    EXPECT_EQ(py, my - orow * (s - s / 4));
                    int hc = 0;
                    int hr = 0;
                    const int hit = HexFromViewPixel(px + s / 2, py + s / 2, &hc, &hr);
                    // The drawing position is checked for these hexes too; only the hit is skipped
                    // when the middle lies outside the view or the map. Column -1 of a shifted row
                    // has its middle at pixel 0, so it is still hit and must answer -1 as its view
                    // column.
                    if (px + s / 2 < 0 || py + s / 2 < 0 || mapX < 0 || mapY < 0 || mapY >= 63) continue;
                    EXPECT_EQ(hit, 1);
                    EXPECT_EQ(hc, c) << "origin row " << orow << " hex " << c << "," << r;
                    EXPECT_EQ(hr, r) << "origin row " << orow << " hex " << c << "," << r;
                }
            }
        }
    }
}

// The start values of 7 show that a refused hit overwrites both results with -1. Pixel (2, 30) is
// in row 1 with 2 - 16 = -14, so it falls in column -1, off the map.
TEST(HexGeometry, HitsPastTheMapAreRefused) {
    View(8, 32, 16, 16);
    int c = 7;
    int r = 7;
    EXPECT_EQ(HexFromViewPixel(8 * 32 + 20, 16, &c, &r), 0); // column 8 of an 8-hex map
    EXPECT_EQ(c, -1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(HexFromViewPixel(16, 8 * 24 + 12, &c, &r), 0);  // row 8
    EXPECT_EQ(HexFromViewPixel(2, 30, &c, &r), 0);            // left half-cell of odd row 1
    EXPECT_EQ(HexFromViewPixel(7 * 32 + 16, 16, &c, &r), 1);
    EXPECT_EQ(c, 7);
}

// The first four values set up the view, the others are the expected results.
struct BoundsCase {
    int n, s, columns, rows, maxColumn, maxRow, extentWidth, extentHeight;
};

// The largest origin is n minus the visible cells, but not below 0. The extent covers one column
// and one row more than are visible.
TEST(HexGeometry, ViewBoundsOnMapsOfEightToSixtyFour) {
    const BoundsCase cases[] = {
        {64, 32, 30, 30, 34, 34, 31 * 32, 31 * 24}, {64, 16, 62, 60, 2, 4, 63 * 16, 61 * 12},
        {32, 32, 16, 16, 16, 16, 17 * 32, 17 * 24}, {16, 32, 16, 16, 0, 0, 17 * 32, 17 * 24},
        {8, 32, 8, 8, 0, 0, 9 * 32, 9 * 24},        {8, 16, 16, 16, 0, 0, 17 * 16, 17 * 12},
        {63, 32, 16, 16, 47, 47, 17 * 32, 17 * 24},
    };
    for (const BoundsCase& k : cases) {
        View(k.n, k.s, k.columns, k.rows);
        const ViewGeometry& v = GetViewGeometry();
        EXPECT_EQ(v.maxOriginColumn, k.maxColumn) << k.n << "/" << k.s;
        EXPECT_EQ(v.maxOriginRow, k.maxRow) << k.n << "/" << k.s;
        EXPECT_EQ(v.extentWidth, k.extentWidth);
        EXPECT_EQ(v.extentHeight, k.extentHeight);
        // The half cell is for the shifted odd rows, the quarter for the lower tips of the last
        // row. A 64-hex map at 32 is 2064 x 1544 pixels.
        EXPECT_EQ(v.mapPixelWidth, k.n * k.s + k.s / 2);
        EXPECT_EQ(v.mapPixelHeight, k.n * (k.s - k.s / 4) + k.s / 4);
        EXPECT_EQ(v.blockColumns, k.columns + 1);
    }
}

// The new maxima are 64 - 30 = 34 and 64 - 20 = 44, so column 48 drops to 34 while row 40 stays.
// The block's column has to follow the origin.
TEST(HexGeometry, ShrinkingTheMaximumLowersTheOrigin) {
    View(64, 32, 16, 16, 48, 40);
    SetVisibleCells(30, 20);
    EXPECT_EQ(GetViewGeometry().originColumn, 34);
    EXPECT_EQ(GetViewGeometry().originRow, 40);
    EXPECT_EQ(GetViewGeometry().blockColumn, 34);
}

// Columns 4 to 13 and rows 6 to 13 are in view; the extra column and row of the block do not
// count.
TEST(HexGeometry, InViewCoversTheVisibleBlockOnly) {
    View(64, 32, 10, 8, 4, 6);
    EXPECT_TRUE(IsHexInView(4, 6));
    EXPECT_TRUE(IsHexInView(13, 13));
    EXPECT_FALSE(IsHexInView(14, 6));
    EXPECT_FALSE(IsHexInView(4, 14));
    EXPECT_FALSE(IsHexInView(3, 6));
}

// A map hex to centre on and the origin expected for it.
struct CentreCase {
    int n, x, y, column, row;
    const char* what;
};

// The two axes switch to the maximum at different points: a column past n - 8, a row past n - 16.
// On 64 hexes row 48 gives 40, but row 49 jumps to 48. Rounding goes up for x - 8 (21 gives 13,
// then 14) but down from an odd maximum, since 48 would lie past 47.
TEST(HexGeometry, CentringSnapsToEvenOriginsWithinTheMaxima) {
    // 16 x 16 visible: maxima n - 16.
    const CentreCase cases[] = {
        {64, 3, 5, 0, 0, "near the top-left corner"},
        {64, 20, 30, 12, 22, "middle: x - 8, y - 8"},
        {64, 21, 31, 14, 24, "odd results move one up"},
        {64, 57, 20, 48, 12, "column past n - 8: the maximum"},
        {64, 56, 20, 48, 12, "column exactly n - 8: x - 8"},
        {64, 30, 49, 22, 48, "row past the maximum row: the maximum (hex below the centre)"},
        {64, 30, 48, 22, 40, "row equal to the maximum: y - 8"},
        {63, 30, 50, 22, 46, "odd maximum row 47: the even origin below it"},
        {63, 62, 30, 46, 22, "odd maximum column 47: the even origin below it"},
        {8, 5, 5, 0, 0, "map smaller than the view"},
    };
    for (const CentreCase& k : cases) {
        View(k.n, 32, 16, 16);
        int column = -1;
        int row = -1;
        CenteredOrigin(k.x, k.y, &column, &row);
        EXPECT_EQ(column, k.column) << k.what;
        EXPECT_EQ(row, k.row) << k.what;
    }
}

// InitViewGeometry alone sets these values; no visible cells are needed. The row pitch at 16 is 16
// - 4 = 12.
TEST(HexGeometry, ZoomFlagFollowsTheCellSize) {
    InitViewGeometry(64, 16);
    EXPECT_EQ(GetViewZoom(), 0);
    EXPECT_EQ(GetViewGeometry().rowPitch, 12);
    InitViewGeometry(64, 32);
    EXPECT_EQ(GetViewZoom(), 1);
    EXPECT_EQ(GetViewCellSize(), 32);
}

} // namespace
