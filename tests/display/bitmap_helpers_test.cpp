// Device-bitmap helpers: the black-transparent copy, the coloured copy of a mask, and the
// failure message of DrawBitmapAt.
#include "display/bitmap_helpers.h"
#include "platform/gdi.h"
#include "support/display_fixtures.h"

#include <gtest/gtest.h>

namespace {

// An 8-bit device bitmap w x 1 with the given indices.
HBITMAP DeviceRow(const std::vector<uint8_t>& indices) {
    // CreateBitmap expects rows padded to two bytes, so the length is rounded up to an even
    // number: 3 indices take (3 + 1) & ~1 = 4 bytes, and 4 stay 4.
    std::vector<uint8_t> bits((indices.size() + 1) & ~size_t{1}, 0);
    std::copy(indices.begin(), indices.end(), bits.begin());
    return CreateBitmap(static_cast<int>(indices.size()), 1, 1, 8, bits.data());
}

std::vector<int> RowOf(HBITMAP bm, int w) {
    // GetDIBits also writes the colour table behind the header. At 8 bits that is 256 entries of 4
    // bytes, hence the extra 1024.
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 1024, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = w;
    info->bmiHeader.biHeight = 1;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    // Rows come back padded to four bytes, so a width of 2 needs a buffer of 4; the padding is
    // dropped on return.
    std::vector<uint8_t> row(static_cast<size_t>((w + 3) & ~3));
    GetDIBits(nullptr, bm, 0, 1, row.data(), info, DIB_RGB_COLORS);
    return std::vector<int>(row.begin(), row.begin() + w);
}

TEST(BitmapHelpers, TransparentCopyLeavesTheDestinationUnderBlack) {
    HBITMAP picture = DeviceRow({0, 40, 0, 41});
    HBITMAP target = DeviceRow({7, 7, 7, 7});
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    BlitBitmapTransparent(dc, 0, 0, picture, 0, 0, 4, 1);
    // The bitmap has to leave the device context first, because GetDIBits must not be given one
    // that is still selected.
    SelectObject(dc, old);
    EXPECT_EQ(RowOf(target, 4), (std::vector<int>{7, 40, 7, 41}));
    DeleteDC(dc);
    DeleteObject(picture);
    DeleteObject(target);
}

TEST(BitmapHelpers, ColouredCopyPaintsAMaskInTheGivenColours) {
    // The highest bit is the leftmost pixel, and the second byte pads the row to the two bytes
    // CreateBitmap expects.
    const uint8_t bits[2] = {0x50, 0}; // 0101
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, bits);
    HBITMAP target = DeviceRow({0, 0, 0, 0});
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_EQ(BlitBitmapColored(dc, 0, 0, mask, RGB(255, 0, 0), RGB(0, 0, 255)), 1); // 1: background, 0: text
    // A handle of -1 is no bitmap. The call answers 0, and the row checked below still holds the
    // colours of the first copy.
    EXPECT_EQ(BlitBitmapColored(dc, 0, 0, reinterpret_cast<HBITMAP>(static_cast<intptr_t>(-1)), 0, 0), 0);
    SelectObject(dc, old);
    // In the standard system palette 249 is red and 252 is blue, so set bits took the first colour
    // and clear bits the second.
    EXPECT_EQ(RowOf(target, 4), (std::vector<int>{252, 249, 252, 249}));
    DeleteDC(dc);
    DeleteObject(mask);
    DeleteObject(target);
}

TEST(BitmapHelpers, DrawBitmapAtReportsTheStepThatFailed) {
    HBITMAP picture = DeviceRow({1, 2});
    HBITMAP target = DeviceRow({0, 0});
    HDC holder = CreateCompatibleDC(nullptr);
    HGDIOBJ held = SelectObject(holder, picture); // a bitmap lives in one DC at a time
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    // Empties the list of recorded message boxes, so that the comparison below sees just the one
    // from this call.
    TakeShownBoxes();
    EXPECT_EQ(DrawBitmapAt(dc, picture, nullptr, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(TakeShownBoxes(), std::vector<std::string>{"DrawBitmapAt|BMP->SelectObjectメモリーを確保できません。"});
    // Once the other context lets go of the picture, the same call succeeds, so the failure came
    // from the selection alone.
    SelectObject(holder, held);
    EXPECT_EQ(DrawBitmapAt(dc, picture, nullptr, 0, 0, SRCCOPY), 1);
    SelectObject(dc, old);
    EXPECT_EQ(RowOf(target, 2), (std::vector<int>{1, 2}));
    DeleteDC(dc);
    DeleteDC(holder);
    DeleteObject(picture);
    DeleteObject(target);
}

} // namespace
