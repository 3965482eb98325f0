// The picture reveals stepped by hand: each kind ends with the whole source in the target (at its
// offset), in a bounded number of steps, pieces cut to the source when the picture does not divide
// evenly, the key's pixels left out; divisions that would divide by zero start nothing.
#include "display/reveal_effects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A counting picture holds the values 1 to 240, so its pixels differ both from the 0 of a blank
// target and from the key 250 set in these tests. In a 40 x 24 picture the last pixel is 1 + (39 +
// 7 * 23) = 201, so nothing wraps there.
std::unique_ptr<DibImage> Picture(int w, int h, bool counting) {
    auto image = std::make_unique<DibImage>(nullptr, w, h, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) *image->GetPixelPtr(x, y) = counting ? static_cast<uint8_t>(1 + (x + 7 * y) % 240) : 0;
    return image;
}

// Steps until the reveal says the picture is whole; the number of steps, or -1 past `limit`.
int StepsToEnd(int limit) {
    for (int steps = 1; steps <= limit; ++steps)
        if (StepReveal() == 0) return steps;
    return -1;
}

// Compares only the rectangle the source covers; the source moved by (ox, oy) must fit in the
// target. The largest case needs 45 x 28 of the 60 x 40 target.
bool Shows(DibImage& target, DibImage& source, int ox, int oy) {
    for (int y = 0; y < source.GetHeight(); ++y)
        for (int x = 0; x < source.GetWidth(); ++x)
            if (*target.GetPixelPtr(x + ox, y + oy) != *source.GetPixelPtr(x, y)) return false;
    return true;
}

// In the uneven case 37 = 4 * 9 + 1 and 23 = 5 * 4 + 3, so a reveal that dropped the remainder
// would leave the last column and the last three rows at 0.
TEST(Reveal, EveryKindEndsWithTheWholePicture) {
    struct Case {
        const char* name;
        int kind, w, h, columns, rows, stepX, stepY, ox, oy;
    } cases[] = {
        {"centre-out", 1, 40, 24, 4, 4, 1, 1, 0, 0},
        {"rows", 2, 40, 24, 4, 6, 1, 1, 5, 4},
        {"rows, width not a multiple of the columns", 2, 37, 23, 4, 5, 1, 1, 5, 4},
        {"vertical sweep", 3, 40, 24, 5, 1, 1, 1, 5, 4},
        {"horizontal sweep", 3, 40, 24, 1, 6, 1, 1, 5, 4},
        {"dithered grid", 4, 40, 24, 8, 6, 3, 2, 5, 4},
        {"blinds", 5, 40, 24, 5, 4, 16, 12, 5, 4},
    };
    for (const Case& c : cases) {
        auto source = Picture(c.w, c.h, true);
        // A new blank target for each case, so a picture left by the kind before cannot pass for
        // this one's result.
        auto target = Picture(60, 40, false);
        // No source pixel has the key's value here, so the whole picture has to arrive.
        SetRevealKey(250);
        SetRevealImages(target.get(), source.get(), c.columns, c.rows, c.stepX, c.stepY, c.ox, c.oy);
        ASSERT_EQ(StartReveal(nullptr, c.kind, 10), 1) << c.name;
        EXPECT_GT(StepsToEnd(500), 0) << c.name;
        EXPECT_TRUE(Shows(*target, *source, c.ox, c.oy)) << c.name;
        EXPECT_EQ(StepReveal(), 0) << c.name << ": nothing runs afterwards";
    }
}

TEST(Reveal, TheCascadeEndsAndStaysInsideBothPictures) {
    auto source = Picture(40, 24, true);
    auto target = Picture(40, 24, false);
    SetRevealImagesAtOrigin(target.get(), source.get(), 5, 4, 16, 12);
    ASSERT_EQ(StartReveal(nullptr, 6, 10), 1);
    EXPECT_GT(StepsToEnd(500), 0);
    EXPECT_EQ(*target->GetPixelPtr(0, 0), *source->GetPixelPtr(0, 0)) << "the corner piece";
}

TEST(Reveal, TheKeyLeavesTargetPixels) {
    auto source = Picture(8, 4, true);
    *source->GetPixelPtr(3, 1) = 250;
    auto target = Picture(8, 4, false);
    *target->GetPixelPtr(3, 1) = 9;
    SetRevealKey(250);
    SetRevealPair(target.get(), source.get(), 2, 2);
    ASSERT_EQ(StartReveal(nullptr, 2, 10), 1);
    StepsToEnd(10);
    EXPECT_EQ(*target->GetPixelPtr(3, 1), 9);
    EXPECT_EQ(*target->GetPixelPtr(4, 1), *source->GetPixelPtr(4, 1));
}

// The 3 x 3 source cut into 4 columns gives pieces 3 / 4 = 0 pixels wide, which is refused just
// like a count or spacing of zero.
TEST(Reveal, DivisionsThatCannotBeMadeStartNothing) {
    auto source = Picture(3, 3, true);
    auto target = Picture(8, 8, false);
    struct Case {
        const char* name;
        int kind, columns, rows, stepX, stepY;
    } cases[] = {
        {"no columns", 2, 0, 1, 1, 1},  {"no rows", 1, 1, 0, 1, 1},   {"narrower than its columns", 2, 4, 1, 1, 1},
        {"no grid spacing", 4, 1, 1, 0, 1}, {"no blind spacing", 5, 1, 1, 1, 0}, {"no such kind", 7, 1, 1, 1, 1},
        {"kind 0", 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SetRevealImagesAtOrigin(target.get(), source.get(), c.columns, c.rows, c.stepX, c.stepY);
        EXPECT_EQ(StartReveal(nullptr, c.kind, 10), 0) << c.name;
        EXPECT_EQ(StepReveal(), 0) << c.name;
    }
    // All cases share this target, and the source's corner is 1, so one stray copy of that corner
    // by any of them would show here.
    EXPECT_EQ(*target->GetPixelPtr(0, 0), 0) << "nothing was copied";
}

} // namespace
