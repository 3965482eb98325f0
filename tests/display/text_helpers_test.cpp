// The text and shape helpers: blank removal, character walking, vertical text, inclusive
// rectangles, centring and the backdrop choice of weapon pictures.
#include "display/bitmap_helpers.h"
#include "display/shape_helpers.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "support/display_fixtures.h"

#include <gtest/gtest.h>

namespace {

std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

// Blanks are judged by character, not by byte: a single space, tab or line break goes, and so does
// the pair 0x81 0x40, but 0x40 or 0x20 as the second byte of another character must stay.
TEST(StripSpaces, RemovesEveryBlankWhereverItStands) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c : {Case{J("　戦車 隊 "), J("戦車隊")}, Case{J("第１　中隊\t"), J("第１中隊")},
                          Case{"a b\nc", "abc"}, Case{"", ""},
                          // 0x83 0x40 ("ァ") has the trail byte of a full-width space: it stays.
                          Case{"\x83\x40 \x81\x40", "\x83\x40"},
                          // The byte after a lead byte belongs to it, even a space.
                          Case{"\x81 x", "\x81 x"}}) {
        EXPECT_EQ(std::string(StripSpaces(c.in.c_str())), c.out) << Cp932ToUtf8(c.in);
    }
    EXPECT_STREQ(StripSpaces(nullptr), "");
}

// The input is 401 bytes long. 1 + 2 * 127 = 255 bytes are kept, and one more character would take
// the result to 257.
TEST(StripSpaces, LongResultsStopBeforeACharacterThatDoesNotFit) {
    std::string text = "a";
    for (int i = 0; i < 200; ++i) text += J("戦");
    const std::string out = StripSpaces(text.c_str());
    EXPECT_EQ(out.size(), 255u); // "a" and 127 whole double-byte characters
    // Cutting the result at its own length must take nothing off, which shows that it does not end
    // in half a character.
    EXPECT_EQ(Cp932CutLength(out, out.size()), out.size());
}

// Each part is a byte offset and a byte length: "A" is {0, 1}, then two characters of two bytes
// start at 1 and 3. The second byte of 表 is 0x5C, a backslash when read alone, so a walk by single
// bytes would go wrong. The 0x95 added at offset 5 is a lead byte with nothing after it and yields
// no part.
TEST(SplitCp932Characters, KeepsDoubleByteCharactersWholeAndDropsAHalfAtTheEnd) {
    std::string text = "A";
    text += J("表示");
    text += "\x95";
    const auto parts = SplitCp932Characters(text.c_str());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], (std::pair<size_t, size_t>{1, 2}));
    EXPECT_EQ(parts[2], (std::pair<size_t, size_t>{3, 2}));
}

// Gives each test a new 64 x 96 picture with the game palette, so that shapes drawn with
// PALETTEINDEX can be found again by their index.
class DibDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        RGBQUAD table[256];
        // RGBQUAD stores blue first, then green and red, so the palette's fields are passed in
        // that order.
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{GamePalette()[static_cast<size_t>(i)].b, GamePalette()[static_cast<size_t>(i)].g,
                               GamePalette()[static_cast<size_t>(i)].r, 0};
        image = std::make_unique<DibImage>(nullptr, 64, 96, table);
    }
    int Count(uint8_t v) {
        int n = 0;
        for (int y = 0; y < image->GetHeight(); ++y)
            for (int x = 0; x < image->GetWidth(); ++x) n += *image->GetPixelPtr(x, y) == v ? 1 : 0;
        return n;
    }
    // Rows that hold any pixel of the value, as runs [first, last].
    std::vector<std::pair<int, int>> RowRuns(uint8_t v) {
        // Rows 3, 4 and 8 would give {3, 4} and {8, 8}: a row without the value closes the run.
        std::vector<std::pair<int, int>> runs;
        bool inRun = false;
        for (int y = 0; y < image->GetHeight(); ++y) {
            bool any = false;
            for (int x = 0; x < image->GetWidth(); ++x) any = any || *image->GetPixelPtr(x, y) == v;
            // The run has to be added before the next line extends the last one, or back() would
            // be called on an empty list.
            if (any && !inRun) runs.emplace_back(y, y);
            if (any) runs.back().second = y;
            inRun = any;
        }
        return runs;
    }
    std::unique_ptr<DibImage> image;
};

// Each shape has its own index and place, so one picture serves all the counts. Corners 0 and 9
// are both filled, giving 10 * 10 = 100; the frame is 4 * 10 - 4 = 36 pixels, its corners counted
// once. The box of 10 covers 9 * 9, and the line leaves out its end point, giving 10 pixels.
TEST_F(DibDrawing, InclusiveRectanglesAndTheBoxFill) {
    FillRectOnDib(nullptr, image.get(), 0, 0, 9, 9, PALETTEINDEX(30));
    EXPECT_EQ(Count(30), 100);
    FrameRectOnDib(nullptr, image.get(), 20, 20, 29, 29, PALETTEINDEX(31));
    EXPECT_EQ(Count(31), 36);
    EXPECT_EQ(*image->GetPixelPtr(29, 29), 31);
    DrawOnDib(image.get(), [](HDC dc) { FillBoxColor(dc, 40, 40, 10, 10, PALETTEINDEX(32)); });
    EXPECT_EQ(Count(32), 81); // the figure leaves out its right and bottom edges
    DrawLineOnDib(nullptr, image.get(), 0, 60, 10, 60, PS_SOLID, 1, PALETTEINDEX(33));
    EXPECT_EQ(Count(33), 10);
    // This colour is given as RGB, not as an index, so it also tests the match against the
    // picture's colour table.
    FillRectOnDib(nullptr, image.get(), 0, 0, 63, 95, RGB(255, 255, 255));
    EXPECT_EQ(Count(kArtGameWhite), 64 * 96); // the game colours carry an exact white
}

TEST_F(DibDrawing, VerticalTextPutsEachCharacterOneHeightLower) {
    FillRectOnDib(nullptr, image.get(), 0, 0, 63, 95, PALETTEINDEX(0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, image->GetBitmap());
    SetTextColor(dc, PALETTEINDEX(40));
    // Each of these characters is a single stroke, so it makes one run of rows with a gap before
    // the next; the tops of the runs then show the step of 16.
    disptext(dc, 10, 2, J("一一一一").c_str(), 16, 1, 1); // four horizontal strokes
    // The bitmap is taken out of the context before the context is deleted, as GDI expects.
    SelectObject(dc, old);
    DeleteDC(dc);
    const auto runs = RowRuns(40);
    ASSERT_EQ(runs.size(), 4u);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i].first - runs[i - 1].first, 16);
}

// DT_CENTER by itself centres only across, so the vertical centring has to come from the helper.
// The middle of columns 0 to 63 is 31.5 and that of rows 0 to 95 is 47.5; the tolerances allow for
// uneven margins inside the glyph.
TEST_F(DibDrawing, TextInARectangleIsCentredBothWays) {
    FillRectOnDib(nullptr, image.get(), 0, 0, 63, 95, PALETTEINDEX(0));
    DrawTextInRectOnDib(nullptr, image.get(), 0, 0, 64, 96, J("■").c_str(), 16, 1, PALETTEINDEX(50), DT_CENTER);
    // The starting values lie outside the picture, so the first inked pixel replaces them all, and
    // `right` stays -1 if nothing was drawn.
    int left = 64, right = -1, top = 96, bottom = -1;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x)
            if (*image->GetPixelPtr(x, y) == 50) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0, 31.5, 2.0);
    EXPECT_NEAR((top + bottom) / 2.0, 47.5, 3.0);
}

// (640 - 200) / 2 = 220, and 441 / 2 rounds down to the same. A window larger than the area is put
// at 0, not at a negative place.
TEST(CenterWindowOnScreen, CentringArithmetic) {
    struct Case {
        int area, size, at;
    };
    for (const Case& c : {Case{640, 200, 220}, Case{640, 640, 0}, Case{640, 900, 0}, Case{641, 200, 220}}) {
        EXPECT_EQ(CenteredCoordinate(c.area, c.size), c.at) << c.area << " " << c.size;
    }
}

// With the sizes 300 x 160 and 200 x 100, class 2 takes the bottom edge, 160 - 100 = 60, and class
// 3 the middle, (300 - 200) / 2 = 50 and (160 - 100) / 2 = 30. The others start at the corner.
TEST(WeaponBackdrop, ChoosesFileAndCornerByTargetClass) {
    struct Case {
        int cls;
        const char* file;
        int x, y;
    };
    for (const Case& c : {Case{0, "back430b.bmp", 0, 0}, Case{1, "back430b.bmp", 0, 0},
                          Case{2, "back000f.bmp", 0, 60}, Case{3, "back030f.bmp", 50, 30},
                          Case{4, "back030f.bmp", 0, 0}}) {
        WeaponBackdrop b{};
        ASSERT_TRUE(ChooseWeaponBackdrop(c.cls, 300, 160, 200, 100, &b)) << c.cls;
        EXPECT_STREQ(b.file, c.file);
        EXPECT_EQ(b.srcX, c.x) << c.cls;
        EXPECT_EQ(b.srcY, c.y) << c.cls;
    }
    WeaponBackdrop none{};
    EXPECT_FALSE(ChooseWeaponBackdrop(5, 300, 160, 200, 100, &none));
}

} // namespace

namespace {

TEST(LoadResString, ReadsTheStringTableIntoOneClearedBuffer) {
    EXPECT_EQ(Cp932ToUtf8(LoadResString(22019)), "フォントを作成できません。");
    EXPECT_STREQ(LoadResString(22842), "IPAGothic"); // the gothic face of CreateGothicFont
    EXPECT_STREQ(LoadResString(1), "");             // no such string: the buffer is cleared
    // This compares addresses, not texts. A second call overwrites the first result, so a caller
    // must use or copy a string before loading another.
    EXPECT_EQ(LoadResString(22019), LoadResString(22021)); // one shared buffer
    HFONT f = CreateGothicFont(14);
    EXPECT_EQ(GetFontFamilyName(f), "IPAGothic");
    DeleteObject(f);
}

} // namespace
