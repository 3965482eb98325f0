// The opening's transition effects, frame by frame on small pictures: where each step puts the
// picture and what it restores from the backdrop, the colour fade by steps, and when each ends.
#include <gtest/gtest.h>

#include <memory>

#include "display/dib_image.h"
#include "shell/opening_transitions.h"

namespace {

// Runs each transition effect on small 8-bit pictures and reads single pixels back to see which
// layer drew them. Destination, backdrop and pictures are filled with different values, so one
// pixel tells whether the effect left it alone, restored it or painted it. The effects take a step
// and mostly a speed, whose product is the distance covered so far, and answer 1 while running and
// 0 once finished. What a finished effect draws differs: the bands draw nothing, while the
// curtain, the reveals and the blinds leave their pictures in place. The colour fade is checked by
// its numbers alone.
constexpr uint8_t kDest = 7;
constexpr uint8_t kBackdrop = 1;

// Builds an image with an all-black colour table, since the tests compare pixel indices and not
// colours. Pixels are reached through GetPixelPtr, so the tests need not know how rows are stored.
// The value function is a plain function pointer and accepts only lambdas that capture nothing.
std::unique_ptr<DibImage> Picture(int w, int h, uint8_t (*value)(int x, int y)) {
    RGBQUAD table[256] = {};
    auto image = std::make_unique<DibImage>(nullptr, w, h, table);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) *image->GetPixelPtr(x, y) = value(x, y);
    return image;
}
std::unique_ptr<DibImage> Filled(int w, int h, uint8_t v) {
    // A lambda capturing v would not convert to Picture's function pointer, so the image is made
    // with zeros and then overwritten.
    auto image = Picture(w, h, [](int, int) -> uint8_t { return 0; });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) *image->GetPixelPtr(x, y) = v;
    return image;
}
// Returns int so that a failed comparison prints a number and not a character.
int At(DibImage& image, int x, int y) { return *image.GetPixelPtr(x, y); }

TEST(OpeningTransitions, BandsGrowFromTheirEdgeOverTheRestoredBackdrop) {
    // Rows of the picture are 10 + row; its top-left pixel is the key and shows the backdrop.
    struct Case {
        bool fromTop;
        int step, speed, limit;
        int answer;
        RECT rect;
        int firstSourceRow;
    };
    // The band is step x speed = 3 x 4 = 12 rows high, and y 50 is the fixed edge. From the top it
    // shows picture rows 0 to 11 at y 38 to 49; from the bottom it shows rows 28 to 39 at y 50 to
    // 61. A band of 5 x 4 = 20 has reached the limit, so the answer is 0.
    const Case cases[] = {
        {true, 3, 4, 20, 1, {20, 38, 60, 50}, 0},
        {false, 3, 4, 20, 1, {20, 50, 60, 62}, 28},
        {true, 5, 4, 20, 0, {}, 0},
        {false, 6, 4, 20, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fromTop ? "top" : "bottom") << " step " << c.step);
        auto dest = Filled(100, 100, kDest);
        auto backdrop = Filled(100, 100, kBackdrop);
        // The key value 255 stands at column 0 of row 0 and, by the next statement, of row 28.
        // These are the first rows of the two bands, so either case has a key pixel at its
        // top-left corner.
        auto picture = Picture(40, 40, [](int x, int y) -> uint8_t { return static_cast<uint8_t>(x == 0 && y == 0 ? 255 : 10 + y); });
        *picture->GetPixelPtr(0, 28) = 255;
        RECT drawn{};
        const int answer = c.fromTop ? BandFromTop(dest.get(), backdrop.get(), picture.get(), 20, 50, c.step, c.speed,
                                                   c.limit, &drawn)
                                     : BandFromBottom(dest.get(), backdrop.get(), picture.get(), 20, 50, c.step,
                                                      c.speed, c.limit, &drawn);
        EXPECT_EQ(answer, c.answer);
        if (answer == 0) {
            // Rows 45 and 55 lie where a band above or below y 50 would have been drawn.
            EXPECT_EQ(At(*dest, 30, 45), kDest) << "nothing drawn at the limit";
            EXPECT_EQ(At(*dest, 30, 55), kDest);
            continue;
        }
        EXPECT_EQ(drawn.left, c.rect.left);
        EXPECT_EQ(drawn.top, c.rect.top);
        EXPECT_EQ(drawn.right, c.rect.right);
        EXPECT_EQ(drawn.bottom, c.rect.bottom);
        // Column 21 is picture column 1, which holds no key pixel.
        EXPECT_EQ(At(*dest, 21, drawn.top), 10 + c.firstSourceRow) << "the band's first picture row";
        EXPECT_EQ(At(*dest, 21, drawn.bottom - 1), 10 + c.firstSourceRow + 11);
        EXPECT_EQ(At(*dest, 20, drawn.top), kBackdrop) << "the key shows the restored backdrop";
        EXPECT_EQ(At(*dest, 21, drawn.top - 1), kDest) << "outside the band";
        EXPECT_EQ(At(*dest, 21, drawn.bottom), kDest);
        EXPECT_EQ(At(*dest, 19, drawn.top), kDest);
    }
}

TEST(OpeningTransitions, CurtainComesTogetherAndRests) {
    struct Case {
        int step, speed;
        int answer;
        int topEnd;      // first row below the top picture
        int bottomStart; // first row of the bottom picture
    };
    // Each picture moves in by step x speed rows, at most 240, half the height. At exactly 240 (6
    // x 40) the answer is still 1; only a larger product, such as 7 x 40 = 280, gives 0.
    const Case cases[] = {
        {1, 40, 1, 40, 440},
        {3, 40, 1, 120, 360},
        {6, 40, 1, 240, 240},
        {7, 40, 0, 240, 240},
        {100, 40, 0, 240, 240},
    };
    // The same destination serves all cases without being refilled, so each call has to restore
    // the backdrop itself.
    auto dest = Filled(640, 480, kDest);
    auto backdrop = Filled(640, 480, kBackdrop);
    auto top = Filled(640, 104, 20);
    auto bottom = Filled(640, 240, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.step * c.speed);
        EXPECT_EQ(Curtain(dest.get(), backdrop.get(), top.get(), bottom.get(), c.step, c.speed), c.answer);
        EXPECT_EQ(At(*dest, 300, c.topEnd - 1), 20);
        EXPECT_EQ(At(*dest, 300, c.bottomStart), 30);
        if (c.topEnd < c.bottomStart) {
            EXPECT_EQ(At(*dest, 300, c.topEnd), kBackdrop);
            EXPECT_EQ(At(*dest, 300, c.bottomStart - 1), kBackdrop);
        }
        // The top picture is 104 rows high. At a band of 120 it covers rows 16 to 119, so row 15
        // shows the backdrop; at 40 its upper part is still off the screen and there is no row to
        // look at.
        if (c.topEnd > 104) {
            EXPECT_EQ(At(*dest, 300, c.topEnd - 105), kBackdrop) << "above the top picture";
        }
    }
    // Going back a step shows the backdrop where the pictures were.
    Curtain(dest.get(), backdrop.get(), top.get(), bottom.get(), 1, 40);
    // Row 200 was under the top picture while the curtain rested at 240; at step 1 the gap runs
    // from row 40 to 439.
    EXPECT_EQ(At(*dest, 300, 200), kBackdrop);
}

TEST(OpeningTransitions, RevealsSlideThePictureInFromEitherSide) {
    // Columns of the picture are 10 + column.
    auto column = [](int x, int) -> uint8_t { return static_cast<uint8_t>(10 + x); };
    auto backdrop = Filled(200, 50, kBackdrop);
    auto picture = Picture(100, 50, column);
    {
        auto dest = Filled(200, 50, kDest);
        // 3 x 10 = 30 columns are shown: picture columns 70 to 99 at x 0 to 29. At 10 x 10 = 100,
        // the picture's full width, the answer is 0 but the whole picture is still drawn.
        EXPECT_EQ(RevealFromRight(dest.get(), backdrop.get(), picture.get(), 3, 10), 1);
        EXPECT_EQ(At(*dest, 0, 10), 10 + 70) << "the picture's right 30 columns from x 0";
        EXPECT_EQ(At(*dest, 29, 10), 10 + 99);
        EXPECT_EQ(At(*dest, 30, 10), kDest);
        EXPECT_EQ(RevealFromRight(dest.get(), backdrop.get(), picture.get(), 10, 10), 0);
        EXPECT_EQ(At(*dest, 0, 10), 10);
        EXPECT_EQ(At(*dest, 99, 10), 109);
    }
    {
        auto dest = Filled(200, 50, kDest);
        EXPECT_EQ(RevealFromLeft(dest.get(), backdrop.get(), picture.get(), 3, 10), 1);
        EXPECT_EQ(At(*dest, 170, 10), 10) << "the picture's left 30 columns at the right edge";
        EXPECT_EQ(At(*dest, 199, 10), 39);
        EXPECT_EQ(At(*dest, 169, 10), kDest);
        // 11 x 10 = 110 is more than the picture's width, yet it rests at x 100 to 199 and does
        // not slide further.
        EXPECT_EQ(RevealFromLeft(dest.get(), backdrop.get(), picture.get(), 11, 10), 0);
        EXPECT_EQ(At(*dest, 100, 10), 10);
        EXPECT_EQ(At(*dest, 199, 10), 109);
    }
}

TEST(OpeningTransitions, ColourStepsMoveByEighthsAndEndOnTheTarget) {
    const RGBQUAD from{200, 100, 0, 0}; // blue, green, red
    const RGBQUAD to{200, 20, 80, 0};
    struct Case {
        int step;
        int red, green, blue;
    };
    // Red climbs 80 / 8 = 10 a step, green falls by 10 and blue stays. Any step outside 1 to 7,
    // even 0 or a negative one, gives the target colour.
    const Case cases[] = {{1, 10, 90, 200}, {4, 40, 60, 200}, {7, 70, 30, 200}, {8, 80, 20, 200},
                          {0, 80, 20, 200}, {9, 80, 20, 200}, {-3, 80, 20, 200}};
    for (const Case& c : cases) {
        const RGBQUAD got = ColourStep(from, to, c.step);
        EXPECT_EQ(got.rgbRed, c.red) << c.step;
        EXPECT_EQ(got.rgbGreen, c.green) << c.step;
        EXPECT_EQ(got.rgbBlue, c.blue) << c.step;
    }
    RGBQUAD table[2] = {from, {0, 0, 0, 0}};
    const RGBQUAD targets[2] = {to, {255, 255, 255, 0}};
    RGBQUAD out[2];
    ColourStepTable(table, targets, out, 2, 2);
    EXPECT_EQ(out[0].rgbRed, 20);
    EXPECT_EQ(out[1].rgbBlue, 63) << "255 x 2 / 8 with the rest dropped";
}

TEST(OpeningTransitions, BlindsWidenUntilThePictureIsWhole) {
    // Tenths of 20 pixels: strips at rows and columns 0, 20, 40 ...
    auto backdrop = Filled(200, 200, kBackdrop);
    auto picture = Filled(200, 200, 40);
    auto dest = Filled(200, 200, kDest);
    struct Probe {
        int step, x, y;
        int value;
    };
    // Column 55 is 15 pixels past a strip's start, outside the column strips at these steps, so
    // only the row strips decide there. Rows 7 and 15 likewise lie below the row strips of their
    // step and test the columns alone.
    const Probe probes[] = {
        {1, 55, 4, 40},  {1, 55, 5, kBackdrop}, {1, 55, 24, 40}, {1, 55, 25, kBackdrop},
        {1, 41, 7, 40},  {1, 42, 7, kBackdrop},                  // two columns at step 1
        {2, 55, 9, 40},  {2, 55, 10, kBackdrop},                 // ten rows at step 2
        {2, 43, 15, 40}, {2, 44, 15, kBackdrop},                 // four columns
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(Blinds(dest.get(), backdrop.get(), picture.get(), p.step), 1);
        EXPECT_EQ(At(*dest, p.x, p.y), p.value) << "step " << p.step << " at " << p.x << "," << p.y;
    }
    EXPECT_EQ(Blinds(dest.get(), backdrop.get(), picture.get(), 9), 1);
    int uncovered = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) uncovered += At(*dest, x, y) != 40;
    EXPECT_EQ(uncovered, 0) << "step 9 leaves no backdrop";
    for (int step : {0, 10}) {
        // A fresh destination is needed because the shared one already holds the whole picture
        // after step 9. Steps 0 and 10 answer 0 but still draw the picture in full.
        auto fresh = Filled(200, 200, kDest);
        EXPECT_EQ(Blinds(fresh.get(), backdrop.get(), picture.get(), step), 0) << step;
        EXPECT_EQ(At(*fresh, 55, 55), 40) << step;
    }
}

} // namespace
