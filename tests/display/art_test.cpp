// The artwork's palette and ".bmp" writer, read back by the program's own reader.
#include "display/bmp_reader.h"
#include "support/display_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ArtPalette, StaticsAndNationColoursStandWhereTheProgramLooks) {
    const auto& p = GamePalette();
    struct Case {
        int index;
        uint8_t r, g, b;
    };
    // Entries 0, 7 and 246 are among the Windows static colours, which take the first and last ten
    // places of a 256-colour palette.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{7, 192, 192, 192}, Case{246, 255, 251, 240}, Case{kArtBlue, 0, 0, 255},
                          Case{kArtRed, 255, 0, 0}, Case{kArtWhite, 255, 255, 255}, Case{kArtGameWhite, 255, 255, 255}}) {
        EXPECT_EQ(p[static_cast<size_t>(c.index)].r, c.r) << c.index;
        EXPECT_EQ(p[static_cast<size_t>(c.index)].g, c.g) << c.index;
        EXPECT_EQ(p[static_cast<size_t>(c.index)].b, c.b) << c.index;
    }
    // These two are held to ranges only, so their exact shades may change as long as they still
    // read as green and yellow.
    const ArtColor green = p[kArtGreen], yellow = p[kArtYellow];
    EXPECT_GT(green.g, 2 * green.r);
    EXPECT_GT(yellow.r, 200);
    EXPECT_GT(yellow.g, 150);
    EXPECT_LT(yellow.b, 60);
    // The game colours differ from one another, so no two indices show the same.
    for (size_t i = 10; i < 245; ++i)
        for (size_t j = i + 1; j < 245; ++j) {
            // The pairs cover indices 10 to 244. The two whites checked above share one colour, so
            // this holds only while at most one of them lies in that range.
            const bool same = p[i].r == p[j].r && p[i].g == p[j].g && p[i].b == p[j].b;
            EXPECT_FALSE(same) << i << " and " << j;
        }
}

TEST(BmpWriter, LayoutIsTheUncompressedEightBitForm) {
    // Three pixels a row is chosen to force padding: each stored row takes 4 bytes.
    ArtImage img(3, 2, 0);
    img.At(0, 0) = 9;  // top-left
    img.At(2, 1) = 77; // bottom-right
    const std::vector<uint8_t> b = EncodeBmp8(img, GamePalette());
    // File header, info header, 256 colours of 4 bytes, and two padded rows of 4. It is an ASSERT
    // because the checks below index into the bytes.
    ASSERT_EQ(b.size(), 14u + 40u + 1024u + 8u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(Field32(b, 2), b.size());
    // The pixels start after both headers and the colours: 14 + 40 + 1024 = 1078.
    EXPECT_EQ(Field32(b, 10), 1078u);
    EXPECT_EQ(Field32(b, 14), 40u);
    EXPECT_EQ(Field32(b, 22), 2u);   // positive height: bottom row first
    EXPECT_EQ(Field32(b, 46), 256u); // colours used
    EXPECT_EQ(b[1078 + 2], 77);      // first stored row is the bottom one
    // The top row follows one padded row later, at 1082.
    EXPECT_EQ(b[1078 + 4], 9);
    // An image without width gives no bytes at all, not a file of headers alone.
    EXPECT_TRUE(EncodeBmp8(ArtImage(0, 4), GamePalette()).empty());
    const PackedDibPtr back = ReadDibFromMemory(b.data(), b.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Colors()[kArtGreen].rgbGreen, GamePalette()[kArtGreen].g);
}

TEST(BmpWriter, WritesAFileOrSaysWhyNot) {
    ScratchFolder folder;
    std::string error;
    EXPECT_TRUE(WriteBmp8(folder.Path("a.bmp"), CountingImage(4, 4), GamePalette(), &error));
    EXPECT_TRUE(LoadDibFile(folder.Path("a.bmp")) != nullptr);
    // The subfolder was not made, so the file cannot be opened; the message must then name the
    // path.
    EXPECT_FALSE(WriteBmp8(folder.Path("missing/a.bmp"), CountingImage(4, 4), GamePalette(), &error));
    EXPECT_NE(error.find("missing/a.bmp"), std::string::npos);
}

} // namespace
