// The blitters: clipping rules of the keyed and opaque copies, the key values, inversion and the
// two row orders of the back buffer.
#include "display/blitters.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<int>>;

// Writes every pixel through GetPixelPtr, so the tests rely neither on what a new image contains
// nor on the order of its rows in memory.
std::unique_ptr<DibImage> Blank(int w, int h, uint8_t fill) {
    auto img = std::make_unique<DibImage>(nullptr, w, h, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) *img->GetPixelPtr(x, y) = fill;
    return img;
}

// Pixel (x, y) = 1 + x + 10 y.
std::unique_ptr<DibImage> Counting(int w, int h) {
    auto img = Blank(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) *img->GetPixelPtr(x, y) = static_cast<uint8_t>(1 + x + 10 * y);
    // The value names its source pixel: 21 can only be column 0 of row 2 in a picture three wide.
    // The largest use, 40 by 2, ends at 1 + 39 + 10 = 50, well within a byte.
    return img;
}

Rows RowsOf(DibImage& img) {
    Rows out;
    for (int y = 0; y < img.GetHeight(); ++y) {
        std::vector<int> row;
        for (int x = 0; x < img.GetWidth(); ++x) row.push_back(*img.GetPixelPtr(x, y));
        out.push_back(row);
    }
    return out;
}

TEST(RnDIBitBlt, NegativeXCutsTheRectangleAndMovesTheSource) {
    auto dst = Blank(40, 2, 0);
    auto src = Counting(40, 2);
    // Five of the 32 columns fall off the left edge, so 27 are drawn and the source starts at 2 +
    // 5 = 7. Column 0 therefore gets 1 + 7 = 8.
    ASSERT_EQ(RnDIBitBlt(dst.get(), -5, 0, 32, 1, src.get(), 2, 0, 255), 1);
    for (int x = 0; x < 27; ++x) EXPECT_EQ(*dst->GetPixelPtr(x, 0), 1 + 2 + 5 + x) << x;
    // The first column past the cut rectangle stays untouched: the width shrinks along with the
    // move.
    EXPECT_EQ(*dst->GetPixelPtr(27, 0), 0);
}

// One call of a copy: the target rectangle, the source corner, the expected return value and the
// whole target picture afterwards.
struct EdgeCase {
    const char* name;
    int x, y, w, h, sx, sy;
    int answer;
    Rows expected;
};

class RnDIBitBltEdges : public ::testing::TestWithParam<EdgeCase> {};

// The source holds values from 1 to 23, so the key 255 never matches and the keyed copy behaves
// like the opaque one. Both can then be held to the same expected picture.
TEST_P(RnDIBitBltEdges, FollowTheClippingRules) {
    const EdgeCase& c = GetParam();
    auto dst = Blank(4, 3, 0);
    auto src = Counting(3, 3);
    EXPECT_EQ(RnDIBitBlt(dst.get(), c.x, c.y, c.w, c.h, src.get(), c.sx, c.sy, 255), c.answer) << c.name;
    EXPECT_EQ(RowsOf(*dst), c.expected) << c.name;
    auto opaque = Blank(4, 3, 0);
    EXPECT_EQ(CopyDIBRect(opaque.get(), c.x, c.y, c.w, c.h, src.get(), c.sx, c.sy), c.answer) << c.name;
    EXPECT_EQ(RowsOf(*opaque), c.expected) << c.name;
}

const Rows kEmpty{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

// A negative target position is cut and moves the source along: y of -2 with height 3 leaves one
// row, taken from source row 2, which starts with 21. A negative source position is refused
// outright. The case names become test names, so they may hold letters, digits and underscores but
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RnDIBitBltEdges,
    ::testing::Values(
        EdgeCase{"rightEdgeCut", 2, 0, 3, 1, 0, 0, 1, {{0, 0, 1, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        EdgeCase{"bottomEdgeCut", 0, 2, 1, 3, 0, 0, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}}},
        EdgeCase{"startAtTheRightEdge", 4, 0, 2, 2, 0, 0, 0, kEmpty},
        EdgeCase{"startBelowTheBottom", 0, 3, 2, 2, 0, 0, 0, kEmpty},
        EdgeCase{"sourceXMinusOne", 0, 0, 2, 2, -1, 0, 0, kEmpty},
        EdgeCase{"sourceYPastItsPicture", 0, 0, 2, 2, 0, 3, 0, kEmpty},
        EdgeCase{"sourceRightEdgeCut", 0, 0, 4, 1, 1, 0, 1, {{2, 3, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        EdgeCase{"negativeYMovesTheSource", 0, -2, 1, 3, 0, 0, 1, {{21, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        EdgeCase{"cutToNothing", -3, 0, 3, 1, 0, 0, 0, kEmpty}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RnDIBitBlt, KeyZeroAndKeyTwoFiftyFive) {
    auto src = Blank(4, 1, 0);
    *src->GetPixelPtr(1, 0) = 255;
    *src->GetPixelPtr(2, 0) = 7;
    // Both targets start at 9, a value the source does not contain, so a 9 in the result marks a
    // skipped pixel. With key 0 the 255 is copied like any colour, and with key 255 the 0 is.
    auto keyZero = Blank(4, 1, 9), keyTop = Blank(4, 1, 9);
    RnDIBitBlt(keyZero.get(), 0, 0, 4, 1, src.get(), 0, 0, 0);
    RnDIBitBlt(keyTop.get(), 0, 0, 4, 1, src.get(), 0, 0, 255);
    EXPECT_EQ(RowsOf(*keyZero), (Rows{{9, 255, 7, 9}}));
    EXPECT_EQ(RowsOf(*keyTop), (Rows{{0, 9, 7, 0}}));
    // A null picture on either side answers 0.
    EXPECT_EQ(RnDIBitBlt(keyTop.get(), 0, 0, 1, 1, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(RnDIBitBlt(nullptr, 0, 0, 1, 1, src.get(), 0, 0, 0), 0);
}

TEST(BlitKeyedRows, SkipsEveryKeyByteAcrossWideRows) {
    // 19 bytes: whole 8-byte groups and a tail, keys at group edges.
    std::vector<uint8_t> src(19), dst(19, 0xAB);
    // Bytes 7 and 8 are the last of the first group and the first of the second, and byte 18 puts
    // a key in the tail. The other values stay below 19, so none of them equals 0x40 by accident.
    for (size_t i = 0; i < src.size(); ++i) src[i] = (i % 3 == 0 || i == 7 || i == 8) ? 0x40 : static_cast<uint8_t>(i);
    BlitKeyedRows(dst.data(), src.data(), 19, 1, 0, 0, 0x40);
    for (size_t i = 0; i < src.size(); ++i) EXPECT_EQ(dst[i], src[i] == 0x40 ? 0xAB : src[i]) << i;
}

BITMAPINFOHEADER Header(int w, int h) {
    BITMAPINFOHEADER hdr{};
    hdr.biSize = 40;
    hdr.biWidth = w;
    hdr.biHeight = h;
    hdr.biPlanes = 1;
    hdr.biBitCount = 8;
    return hdr;
}

// Picture rows of a pixel block in either order.
Rows BlockRows(const BITMAPINFOHEADER& h, const std::vector<uint8_t>& px) {
    // A negative height means the rows are stored from the top down, so its absolute value is the
    // row count. Each stored row is padded to four bytes, which makes a width of 5 take 8.
    const int w = h.biWidth, rows = std::abs(h.biHeight), stride = (w + 3) & ~3;
    Rows out;
    for (int y = 0; y < rows; ++y) {
        // Bottom-up blocks keep the last picture row first: with 4 rows, picture row 0 is stored
        // row 3.
        const int stored = h.biHeight < 0 ? y : rows - 1 - y;
        out.emplace_back(px.begin() + stored * stride, px.begin() + stored * stride + w);
    }
    return out;
}

TEST(ClipBlitDib, TopDownAndBottomUpBackBuffersGetTheSamePicture) {
    PackedDib sheet(Header(6, 4), 256, DibImageSize(6, 4, 8));
    // The sheet is 6 wide but its rows take 8 bytes, so the fill covers the padding as well. Every
    // fifth byte is 0, the key of the copies below.
    for (int i = 0; i < 8 * 4; ++i) sheet.Bits()[i] = static_cast<uint8_t>(i % 5 == 0 ? 0 : i);
    const BITMAPINFOHEADER down = Header(5, -4), up = Header(5, 4);
    std::vector<uint8_t> a(8 * 4, 200), b(8 * 4, 200);
    for (int mode : {1, 0}) {
        // Starting at x -1 and y 1, the 6 by 4 sheet loses its left column and its bottom row,
        // which leaves 5 by 3 pixels in a buffer of 5 by 4.
        EXPECT_EQ(ClipBlitDib(&down, a.data(), -1, 1, 6, 4, sheet.Bits(), sheet.Header(), 0, 0, 0, mode), 1);
        EXPECT_EQ(ClipBlitDib(&up, b.data(), -1, 1, 6, 4, sheet.Bits(), sheet.Header(), 0, 0, 0, mode), 1);
        EXPECT_EQ(BlockRows(down, a), BlockRows(up, b)) << "mode " << mode;
    }
    // The copy starts at row 1, so row 0 keeps its fill. A mix-up of the two row orders would have
    // put pixels here.
    EXPECT_EQ(BlockRows(down, a)[0], (std::vector<int>{200, 200, 200, 200, 200}));
    // x equals the width, so nothing is left to draw and the answer is 0.
    EXPECT_EQ(ClipBlitDib(&up, b.data(), 5, 0, 2, 2, sheet.Bits(), sheet.Header(), 0, 0, 0, 0), 0);
}

TEST(ClipInvertDib, InvertsUnderTheMaskAndTwiceRestores) {
    PackedDib mask(Header(3, 1), 256, 4);
    mask.Bits()[0] = 255;
    mask.Bits()[1] = 0; // the key: left alone
    mask.Bits()[2] = 255;
    const BITMAPINFOHEADER h = Header(3, 1);
    // Three pixels and one byte of padding, which has to stay 0 throughout.
    std::vector<uint8_t> px{0, 9, 246, 0};
    ASSERT_EQ(ClipInvertDib(&h, px.data(), 0, 0, 3, 1, mask.Bits(), mask.Header(), 0, 0, 0), 1);
    // Inverting is 255 minus the value: 0 becomes 255 and 246 becomes 9. The middle 9 lies under
    // the mask's key and is kept.
    EXPECT_EQ(px, (std::vector<uint8_t>{255, 9, 9, 0}));
    ClipInvertDib(&h, px.data(), 0, 0, 3, 1, mask.Bits(), mask.Header(), 0, 0, 0);
    EXPECT_EQ(px, (std::vector<uint8_t>{0, 9, 246, 0}));
}

TEST(PackedCopies, StayInsideBothPicturesAndApplyTheirRules) {
    // These pictures are stored bottom-up, so the first four bytes are the bottom row and bytes 12
    // to 15 the top one.
    PackedDib sheet(Header(4, 4), 256, DibImageSize(4, 4, 8)), dst(Header(4, 4), 256, DibImageSize(4, 4, 8));
    PackedDib mask(Header(4, 4), 256, DibImageSize(4, 4, 8));
    for (int i = 0; i < 16; ++i) {
        sheet.Bits()[i] = static_cast<uint8_t>(i + 1);
        mask.Bits()[i] = i % 2 == 0 ? 255 : 0;
    }
    for (int i = 0; i < 16; ++i) dst.Bits()[i] = 50;
    sheet.Bits()[12] = 0;                                               // top-left of the sheet: the key
    EXPECT_EQ(CopyPackedRect(&dst, 2, 2, 100, 100, &sheet, 0, 0), 1);   // cut at the destination
    EXPECT_EQ(CopyPackedRect(&dst, 0, 0, 4, 4, &sheet, 3000, 0), 0);    // source far outside
    // The target's -2 moves the source from -7 to -5, still left of the sheet, so nothing is
    // copied.
    EXPECT_EQ(CopyPackedRect(&dst, -2, 0, 4, 4, &sheet, -7, 0), 0);
    // Row 2 of 4 is stored row 1, hence 4 * 1 + 2. The 0 was copied too, as this copy has no key.
    EXPECT_EQ(dst.Bits()[4 * 1 + 2], 0);                               // picture (2, 2) took sheet (0, 0)
    EXPECT_EQ(dst.Bits()[4 * 1 + 3], 14);
    EXPECT_EQ(CopyPackedKeyedRecolour(&dst, 0, 0, 2, 1, &sheet, 0, 0, 14, 99, 0), 1);
    EXPECT_EQ(dst.Bits()[12], 50);  // key skipped: the destination stays
    EXPECT_EQ(dst.Bits()[13], 99);  // 14 recoloured
    EXPECT_EQ(CopyPackedMasked(&dst, 0, 3, 4, 1, &sheet, 0, 3, &mask, 0, 3, 255, 77), 1);
    // Where the mask holds 255 the sheet's pixel is copied, elsewhere 77 is written. Row 3 is the
    // bottom row, so the result lies in the first four bytes.
    EXPECT_EQ(std::vector<int>(dst.Bits(), dst.Bits() + 4), (std::vector<int>{1, 77, 3, 77}));
}

} // namespace
