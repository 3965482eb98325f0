// Fonts and text on 8-bit surfaces: face mapping, size forms, extents and the placement rules of
// TextOut and DrawText. Glyph shapes depend on the installed faces, so only positions are checked.
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "support/gdi_test_support.h"

#include <gtest/gtest.h>

namespace {

// The literals here are UTF-8 while the text functions take CP932 bytes. The result is a
// temporary, so its c_str() may be used only within the same call expression.
std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

// The start values lie outside any surface on the wrong side, so the first inked pixel sets all
// four edges through min and max. If none is found, right stays -1.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < 0; }
};

Ink InkOf(TestDib& dib, uint8_t background = 0) {
    Ink ink;
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            if (dib.At(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

class TextTest : public ::testing::Test {
protected:
    // Prepares what InkOf relies on: a surface filled with 0, text in index 1, and a transparent
    // mode that leaves the cells around the glyphs unpainted.
    void Use(HFONT f, TestDib& dib) {
        font = f;
        old = SelectObject(dib.dc, font);
        SetBkMode(dib.dc, TRANSPARENT);
        SetTextColor(dib.dc, PALETTEINDEX(1));
        dib.Fill(0);
        holder = &dib;
    }
    void TearDown() override {
        if (holder != nullptr) SelectObject(holder->dc, old);
        if (font != nullptr) DeleteObject(font);
    }
    // The length passed is in bytes, not characters, so a double-byte character counts as 2.
    SIZE Extent(HDC dc, const std::string& s) {
        SIZE sz{};
        GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
        return sz;
    }
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
    TestDib* holder = nullptr;
};

TEST(Fonts, FaceNamesMapToTheInstalledJapaneseFaces) {
    struct Case {
        std::string face;
        BYTE family;
        const char* expected;
    };
    // A known name decides before the family does: the third face has the same family byte as the
    // first but still gets the Mincho face. The family decides only for the empty and the unknown
    // name.
    for (const Case& c : {Case{J("ＭＳ ゴシック"), 0x31, "IPAGothic"}, Case{J("ＭＳ 明朝"), 0x11, "IPAMincho"},
                          Case{J("ＤＦ平成明朝体W7"), 0x31, "IPAMincho"}, Case{"", FF_ROMAN, "IPAMincho"},
                          Case{"No Such Face", 0x31, "IPAGothic"}}) {
        HFONT f = CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, c.family, c.face.c_str());
        EXPECT_EQ(GetFontFamilyName(f), c.expected) << c.face;
        DeleteObject(f);
    }
}

TEST_F(TextTest, CharacterAndCellHeights) {
    TestDib dib(8, 8);
    // A negative height asks for the character height, which is the cell height less the internal
    // leading; the positive 16 further down asks for the whole cell.
    Use(CreateFont(-16, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetrics(dib.dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    HFONT cell = CreateFont(16, 0, 0, 0, 700, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS, 0, 0, 0x31, J("ＭＳ ゴシック").c_str());
    SelectObject(dib.dc, cell);
    ASSERT_TRUE(GetTextMetrics(dib.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, 700);
    // Takes the second font out of the DC so that it can be deleted.
    SelectObject(dib.dc, font);
    DeleteObject(cell);
}

TEST_F(TextTest, ExtentsAddUpAndDoubleByteCharactersAreTwoCellsWide) {
    TestDib dib(8, 8);
    Use(CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    const SIZE one = Extent(dib.dc, J("日")), three = Extent(dib.dc, J("日本語")), a = Extent(dib.dc, "a");
    EXPECT_EQ(three.cx, 3 * one.cx);
    EXPECT_EQ(one.cx, 2 * a.cx);
    // The face has a fixed pitch, so any two single-byte characters are as wide as two of "a".
    EXPECT_EQ(Extent(dib.dc, "ab").cx, 2 * a.cx);
    // 0x95 0x5C is one character ("表") whose trail byte is also the code of a backslash.
    EXPECT_EQ(Extent(dib.dc, "\x95\x5C").cx, one.cx);
    TEXTMETRICA tm{};
    GetTextMetrics(dib.dc, &tm);
    EXPECT_EQ(three.cy, tm.tmHeight);
}

TEST_F(TextTest, DrawTextPlacesTheLineByItsFlags) {
    TestDib dib(120, 30);
    Use(CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    const std::string text = J("地図");
    const SIZE ext = Extent(dib.dc, text);
    // Refills the surface before each draw, so every Ink belongs to one alignment alone.
    // DT_SINGLELINE is always added because DT_VCENTER and DT_BOTTOM have an effect only with it.
    auto inkFor = [&](UINT format) {
        dib.Fill(0);
        RECT r{0, 0, 120, 30};
        DrawText(dib.dc, text.c_str(), -1, &r, format | DT_SINGLELINE);
        return InkOf(dib);
    };
    const Ink left = inkFor(DT_LEFT), centre = inkFor(DT_CENTER), right = inkFor(DT_RIGHT);
    const Ink middle = inkFor(DT_VCENTER), bottom = inkFor(DT_BOTTOM);
    ASSERT_FALSE(left.Empty());
    // The same glyphs are drawn each time, so their blank margins cancel out in the difference and
    // only the shift of the text box remains.
    EXPECT_EQ(right.left - left.left, 120 - ext.cx);
    EXPECT_EQ(centre.left - left.left, (120 - ext.cx) / 2);
    EXPECT_EQ(middle.top - left.top, (30 - ext.cy) / 2);
    EXPECT_EQ(bottom.top - left.top, 30 - ext.cy);
    EXPECT_LE(left.right, ext.cx);
}

TEST_F(TextTest, CalcRectLineBreaksAndWordBreaks) {
    TestDib dib(8, 8);
    Use(CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    const SIZE kana = Extent(dib.dc, J("あ")), a = Extent(dib.dc, "a");
    struct Case {
        std::string text;
        int width;
        UINT format;
        int lines;
    };
    // A lone carriage return breaks a line, while a return with its line feed counts as one break.
    // Kana may break between any two: four of them in a width of two and a half make 2 lines.
    // Latin text breaks at the blank, and a word of 8 letters in a width of 3 stays whole on 1
    // line.
    for (const Case& c : {Case{J("あいう"), 1000, DT_SINGLELINE, 1}, Case{"ab\ncd", 1000, 0, 2},
                          Case{"ab\r\ncd\ref", 1000, 0, 3},
                          Case{J("ああああ"), kana.cx * 5 / 2, DT_WORDBREAK, 2},
                          Case{"abc def", a.cx * 5, DT_WORDBREAK, 2},
                          Case{"abcdefgh", a.cx * 3, DT_WORDBREAK, 1}}) {
        // The rectangle starts away from the origin and is 1 pixel high, so the bottom must be
        // computed from the top as 7 + h and cannot be a value left over.
        RECT r{5, 7, 5 + c.width, 8};
        const int h = DrawText(dib.dc, c.text.c_str(), -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(h, c.lines * kana.cy) << c.text;
        EXPECT_EQ(r.bottom, 7 + h) << c.text;
    }
    RECT single{5, 7, 6, 8};
    DrawText(dib.dc, J("あい").c_str(), -1, &single, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(single.right, 5 + 2 * kana.cx);
    RECT lines{0, 0, 1000, 8};
    DrawText(dib.dc, "ab\nc", -1, &lines, DT_CALCRECT);
    EXPECT_EQ(lines.right, 2 * a.cx); // the widest line, not the given width
    // A single & only marks the next character and takes no width, while a doubled one shows as
    // one &. So "&a&&b" measures 3 cells.
    RECT prefixed{0, 0, 1000, 8};
    DrawText(dib.dc, "&a&&b", -1, &prefixed, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(prefixed.right, 3 * a.cx); // "a&b"
}

TEST_F(TextTest, ClippingKeepsTextInsideTheRectangle) {
    TestDib dib(60, 20);
    Use(CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    // Six double-byte characters are far wider than these 10 pixels, so without clipping ink would
    // appear at column 20 and beyond.
    RECT r{10, 2, 20, 18};
    DrawText(dib.dc, J("日本語日本語").c_str(), -1, &r, DT_SINGLELINE);
    const Ink ink = InkOf(dib);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 20);
}

TEST_F(TextTest, VerticalEscapementRunsDownwardLeftOfThePoint) {
    TestDib dib(60, 80);
    // Angles are in tenths of a degree, counterclockwise, so 2700 points straight down.
    Use(CreateFont(-16, 0, 2700, 2700, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    const std::string text = J("縦書き");
    // The extent is measured along the text: cx becomes the height on the surface and cy the
    // width. From (40, 5) the ink must lie in rows 5 to 5 + cx and columns 40 - cy to 40, with one
    // pixel of slack.
    const SIZE ext = Extent(dib.dc, text);
    TextOut(dib.dc, 40, 5, text.c_str(), static_cast<int>(text.size()));
    const Ink ink = InkOf(dib);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
    EXPECT_GE(ink.top, 5 - 1);
    EXPECT_LE(ink.bottom, 5 + ext.cx + 1);
    EXPECT_LE(ink.right, 40 + 1);
    EXPECT_GE(ink.left, 40 - ext.cy - 1);
}

TEST_F(TextTest, OpaqueModeFillsTheTextCellsWithTheBackground) {
    TestDib dib(60, 30);
    Use(CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x31, J("ＭＳ ゴシック").c_str()), dib);
    // Has to follow Use, which sets the transparent mode.
    SetBkMode(dib.dc, OPAQUE);
    SetBkColor(dib.dc, PALETTEINDEX(9));
    const SIZE ext = Extent(dib.dc, "Ab");
    TextOut(dib.dc, 3, 4, "Ab", 2);
    // The first and the last pixel of the extent box are filled, and the pixels just outside it
    // keep 0, so the box is exactly cx by cy and excludes its right and bottom edge.
    EXPECT_EQ(dib.At(3, 4), 9);
    EXPECT_EQ(dib.At(3 + ext.cx - 1, 4 + ext.cy - 1), 9);
    EXPECT_EQ(dib.At(3 + ext.cx, 4), 0);
    EXPECT_EQ(dib.At(3, 4 + ext.cy), 0);
    EXPECT_EQ(dib.At(2, 4), 0);
}

} // namespace
