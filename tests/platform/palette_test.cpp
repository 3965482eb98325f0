// Logical palettes and the system palette the screen shows through.
#include "platform/gdi.h"
#include "support/gdi_test_support.h"

#include <gtest/gtest.h>

namespace {

// The system palette is shared by all tests, so it is cleared before each one and again afterwards
// for whatever runs next.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSystemPalette(); }
    void TearDown() override { ClearSystemPalette(); }
};

TEST_F(PaletteTest, SystemPaletteHoldsTheTwentyStaticColours) {
    PALETTEENTRY e[256];
    // Without a buffer the call just tells the number of entries.
    ASSERT_EQ(GetSystemPaletteEntries(nullptr, 0, 0, nullptr), 256u);
    ASSERT_EQ(GetSystemPaletteEntries(nullptr, 0, 256, e), 256u);
    struct Expect {
        int index;
        BYTE r, g, b;
    };
    // The fixed colours fill the first and last ten places, 0 to 9 and 246 to 255. Index 100 lies
    // between them and is black until a palette is realised.
    for (const Expect& x : {Expect{0, 0, 0, 0}, Expect{7, 192, 192, 192}, Expect{9, 166, 202, 240},
                            Expect{246, 255, 251, 240}, Expect{248, 128, 128, 128}, Expect{249, 255, 0, 0},
                            Expect{252, 0, 0, 255}, Expect{255, 255, 255, 255}, Expect{100, 0, 0, 0}}) {
        EXPECT_EQ(e[x.index].peRed, x.r) << x.index;
        EXPECT_EQ(e[x.index].peGreen, x.g) << x.index;
        EXPECT_EQ(e[x.index].peBlue, x.b) << x.index;
    }
}

TEST_F(PaletteTest, RealisingInTheForegroundSetsTheGameColoursOnly) {
    HPALETTE ramp = MakeRampPalette();
    HDC dc = CreateCompatibleDC(nullptr);
    SelectPalette(dc, ramp, TRUE);
    // TRUE selects the palette for the background, so no entry is mapped; the same palette
    // selected with FALSE changes the screen colours.
    EXPECT_EQ(RealizePalette(dc), 0u); // a background palette changes nothing
    SelectPalette(dc, ramp, FALSE);
    EXPECT_GT(RealizePalette(dc), 0u);
    PALETTEENTRY e[256];
    GetSystemPaletteEntries(nullptr, 0, 256, e);
    EXPECT_EQ(e[100].peRed, 100);
    EXPECT_EQ(e[249].peRed, 255); // statics stay
    // A palette should not be deleted while a device context holds it, so the stock one goes back
    // in first.
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteDC(dc);
    DeleteObject(ramp);
}

TEST_F(PaletteTest, ExplicitEntriesKeepTheSystemColour) {
    // LOGPALETTE declares a single entry, so room for all 256 is made by hand: 4 bytes for version
    // and count, then 4 for each entry.
    std::vector<uint8_t> block(4 + 256 * 4, 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    lp->palPalEntry[50] = PALETTEENTRY{9, 9, 9, PC_EXPLICIT};
    lp->palPalEntry[51] = PALETTEENTRY{9, 9, 9, PC_NOCOLLAPSE};
    HPALETTE p = CreatePalette(lp);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectPalette(dc, p, FALSE);
    RealizePalette(dc);
    PALETTEENTRY e[2];
    GetSystemPaletteEntries(nullptr, 50, 2, e);
    // The read started at 50, so `e[0]` is the explicit entry, whose 9s must not reach the screen,
    // and `e[1]` is entry 51, which must take its colour.
    EXPECT_EQ(e[0].peRed, 0);
    EXPECT_EQ(e[1].peRed, 9);
    DeleteDC(dc);
    DeleteObject(p);
}

TEST_F(PaletteTest, NearestIndexUseAndBadInput) {
    HPALETTE ramp = MakeRampPalette();
    EXPECT_EQ(GetNearestPaletteIndex(ramp, RGB(77, 78, 0)), 77u);
    EXPECT_EQ(GetNearestPaletteIndex(ramp, RGB(0, 0, 255)), 252u);
    EXPECT_EQ(GetNearestPaletteIndex(nullptr, 0), CLR_INVALID);
    // The call returns the previous setting, so the two calls answer STATIC and then NOSTATIC, and
    // the second restores the start.
    EXPECT_EQ(SetSystemPaletteUse(nullptr, SYSPAL_NOSTATIC), SYSPAL_STATIC);
    EXPECT_EQ(SetSystemPaletteUse(nullptr, SYSPAL_STATIC), SYSPAL_NOSTATIC);
    PALETTEENTRY e{};
    GetSystemPaletteEntries(nullptr, 255, 1, &e);
    EXPECT_EQ(e.peBlue, 255); // the statics stayed through the switch
    // A palette with no entries is refused.
    LOGPALETTE bad{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(&bad), nullptr);
    DeleteObject(ramp);
}

} // namespace
