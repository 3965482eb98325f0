// Reading ".bmp" images: the forms the readers accept and every header field they check.
#include "display/bmp_reader.h"
#include "support/display_fixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Offsets in a file with its 14-byte header.
constexpr size_t kOffBits = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22, kPlanes = 26, kBitCount = 28,
                 kCompression = 30, kSizeImage = 34, kClrUsed = 46;

// Builds small 8-bit pictures in memory, alters a header field or the byte layout, and checks what
// ReadDibFromMemory and LoadDibFile make of them. The table cases pair one change with the verdict
// both readers must reach. The later tests look into the accepted block itself: its pixels from
// the top, its header and its colours. The last test covers the chunked file calls on their own.
struct HeaderCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    bool accepted;
};

class HeaderTable : public ::testing::TestWithParam<HeaderCase> {};

// The same altered bytes go to the memory reader and, through a scratch file, to the file reader,
// so the two cannot drift apart. The change works in place on a fresh picture and may also resize
// it.
TEST_P(HeaderTable, AcceptsOnlyHeadersThatAgreeWithTheData) {
    std::vector<uint8_t> bytes = CountingBmp(6, 5);
    GetParam().change(bytes);
    const PackedDibPtr dib = ReadDibFromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(dib != nullptr, GetParam().accepted) << GetParam().name;
    ScratchFolder folder;
    folder.Write("case.bmp", bytes);
    EXPECT_EQ(LoadDibFile(folder.Path("case.bmp")) != nullptr, GetParam().accepted) << GetParam().name;
}

// Names become part of the test names, so they must be unique and hold only letters and digits.
// The colour count 0x40000001 is there for its size in bytes: times 4 it is 0x100000004, which
// wraps to 4 in 32 bits. The offset 100 falls inside the table, which starts at 14 + 40 = 54.
// Cutting 3 bytes takes the 2 padding bytes of the last stored row and one real pixel.
INSTANTIATE_TEST_SUITE_P(
    Fields, HeaderTable,
    ::testing::Values(
        HeaderCase{"asWritten", [](auto&) {}, true},
        HeaderCase{"sizeImageFieldIsNotTrusted", [](auto& b) { SetField32(b, kSizeImage, 0xFFFFFFF0u); }, true},
        HeaderCase{"sizeImageZero", [](auto& b) { SetField32(b, kSizeImage, 0); }, true},
        HeaderCase{"colorsUsedZero", [](auto& b) { SetField32(b, kClrUsed, 0); }, true},
        HeaderCase{"header108", [](auto& b) { SetField32(b, kHeaderSize, 108); }, false},
        HeaderCase{"header124", [](auto& b) { SetField32(b, kHeaderSize, 124); }, false},
        HeaderCase{"widthZero", [](auto& b) { SetField32(b, kWidth, 0); }, false},
        HeaderCase{"widthNegative", [](auto& b) { SetField32(b, kWidth, static_cast<uint32_t>(-6)); }, false},
        HeaderCase{"widthPastTheLimit", [](auto& b) { SetField32(b, kWidth, 5000); }, false},
        HeaderCase{"heightZero", [](auto& b) { SetField32(b, kHeight, 0); }, false},
        HeaderCase{"heightNegative", [](auto& b) { SetField32(b, kHeight, static_cast<uint32_t>(-5)); }, false},
        HeaderCase{"heightPastTheLimit", [](auto& b) { SetField32(b, kHeight, 70000); }, false},
        HeaderCase{"twoPlanes", [](auto& b) { SetField16(b, kPlanes, 2); }, false},
        HeaderCase{"sixteenBits", [](auto& b) { SetField16(b, kBitCount, 16); }, false},
        HeaderCase{"compressed", [](auto& b) { SetField32(b, kCompression, 1); }, false},
        HeaderCase{"moreColoursThanBits", [](auto& b) { SetField32(b, kClrUsed, 257); }, false},
        HeaderCase{"hugeColourCount", [](auto& b) { SetField32(b, kClrUsed, 0x40000001u); }, false},
        HeaderCase{"pixelsInsideTheTable", [](auto& b) { SetField32(b, kOffBits, 100); }, false},
        HeaderCase{"pixelsPastTheEnd", [](auto& b) { SetField32(b, kOffBits, static_cast<uint32_t>(b.size())); }, false},
        HeaderCase{"truncated", [](auto& b) { b.resize(b.size() - 3); }, false},
        HeaderCase{"onlyTheFileHeader", [](auto& b) { b.resize(14); }, false},
        HeaderCase{"nothing", [](auto& b) { b.clear(); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Rows are stored bottom first, so the walk starts at the last stored row and the result runs from
// the top, without the padding. For a 4 x 2 picture it reads bytes 4 to 7, then 0 to 3.
std::vector<int> PixelsOf(const PackedDib& dib) {
    std::vector<int> out;
    const int stride = dib.Stride();
    for (int y = dib.Height() - 1; y >= 0; --y)
        for (int x = 0; x < dib.Width(); ++x) out.push_back(dib.Bits()[y * stride + x]);
    return out;
}

// Without the file header there is no pixel offset to read, so the start of the pixels must follow
// from the header size and the colour count.
TEST(BmpForms, WithoutFileHeaderReadsTheSame) {
    const std::vector<uint8_t> with = CountingBmp(5, 3);
    const std::vector<uint8_t> without(with.begin() + 14, with.end());
    const PackedDibPtr a = ReadDibFromMemory(with.data(), with.size());
    const PackedDibPtr b = ReadDibFromMemory(without.data(), without.size());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(PixelsOf(*a), PixelsOf(*b));
    // Comparing whole blocks also covers the header and the colours, which the pixel check does
    // not see.
    EXPECT_EQ(std::vector<uint8_t>(a->Block(), a->Block() + a->BlockSize()),
              std::vector<uint8_t>(b->Block(), b->Block() + b->BlockSize()));
    EXPECT_EQ(PixelsOf(*a)[5 + 1], 16 + 1); // (1, 1) of the counting picture
}

// The stored offset decides where the pixels start. A reader that went straight on after the table
// would take the six 0xEE bytes as pixels and give 238, 238, 16, 17 as the top row.
TEST(BmpForms, PixelOffsetLeavesAGapAfterTheTable) {
    std::vector<uint8_t> bytes = CountingBmp(4, 2);
    const uint32_t off = Field32(bytes, kOffBits);
    bytes.insert(bytes.begin() + off, 6, 0xEE);
    SetField32(bytes, kOffBits, off + 6);
    const PackedDibPtr dib = ReadDibFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(PixelsOf(*dib), (std::vector<int>{0, 1, 2, 3, 16, 17, 18, 19}));
}

// The short header has 16-bit sizes and no colour count, so the 256 must come from the 8 bits. Its
// colours are blue, green, red without a fourth byte; each has to be spread to four bytes with the
// last one zero.
TEST(BmpForms, OldCoreHeaderIsWidenedToTheFortyByteForm) {
    // 12-byte header, 2 x 1 pixels of 8 bits, 256 three-byte colours.
    std::vector<uint8_t> b(14 + 12 + 256 * 3 + 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    SetField32(b, kOffBits, 14 + 12 + 256 * 3);
    SetField32(b, 14, 12);
    SetField16(b, 18, 2);
    SetField16(b, 20, 1);
    SetField16(b, 22, 1);
    SetField16(b, 24, 8);
    b[26 + 3 * 7] = 70;     // colour 7: blue
    b[26 + 3 * 7 + 2] = 72; // red
    b[26 + 256 * 3] = 7;
    b[26 + 256 * 3 + 1] = 9;
    const PackedDibPtr dib = ReadDibFromMemory(b.data(), b.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->Header()->biSize, 40u);
    EXPECT_EQ(dib->Header()->biClrUsed, 256u);
    EXPECT_EQ(dib->Colors()[7].rgbBlue, 70);
    EXPECT_EQ(dib->Colors()[7].rgbRed, 72);
    EXPECT_EQ(dib->Colors()[7].rgbReserved, 0);
    EXPECT_EQ(PixelsOf(*dib), (std::vector<int>{7, 9}));
}

// The block's header is filled in as well, so later users can rely on its fields: 256 colours and
// 4 bytes x 2 rows = 8 image bytes.
TEST(BmpForms, ColoursUsedZeroMeansTheFullTableOfTheBitCount) {
    std::vector<uint8_t> bytes = CountingBmp(4, 2);
    SetField32(bytes, kClrUsed, 0);
    const PackedDibPtr dib = ReadDibFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->ColorCount(), 256);
    EXPECT_EQ(dib->Header()->biClrUsed, 256u);
    EXPECT_EQ(dib->Header()->biSizeImage, 8u);
}

// Both calls answer the number of bytes moved when all went through.
TEST(ChunkedFiles, MovePiecesAndFailOnAShortOne) {
    ScratchFolder folder;
    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    std::FILE* w = std::fopen(folder.Path("c.bin").c_str(), "wb");
    EXPECT_EQ(WriteFileChunked(w, data.data(), data.size()), data.size());
    std::fclose(w);
    std::vector<uint8_t> back(data.size());
    std::FILE* r = std::fopen(folder.Path("c.bin").c_str(), "rb");
    EXPECT_EQ(ReadFileChunked(r, back.data(), back.size()), back.size());
    EXPECT_EQ(back, data);
    // The first read left the position at the end. From the start again, one byte more than the
    // file holds must give 0, not the 100000 bytes that were there.
    std::rewind(r);
    std::vector<uint8_t> more(data.size() + 1);
    EXPECT_EQ(ReadFileChunked(r, more.data(), more.size()), 0u);
    std::fclose(r);
}

} // namespace
