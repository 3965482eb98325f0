// The scenario list's and the briefing's pictures as the build draws them into the program
// folder: their sizes, the whole game colour table, no pixel on the key every briefing copy leaves
// transparent, light ground under the black text, and a picture of its own for every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/built_picture.h"
#include "tools/art/game_palette.h"

namespace {

// The darkest pixel of the block, as the grey level 0 to 255 of its colour.
int Darkest(const BuiltPicture& picture, int x, int y, int w, int h) {
    int darkest = 255;
    for (const uint8_t index : picture.Block(x, y, w, h)) {
        const ArtColor c = GamePalette()[index];
        darkest = std::min(darkest, (c.r * 30 + c.g * 59 + c.b * 11) / 100);
    }
    return darkest;
}

TEST(BriefingArt, EveryPictureHasItsSizeTheGameColoursAndNoKeyedPixel) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {
        {"news.bmp", 640, 480},   {"mission1.bmp", 640, 480}, {"mission2.bmp", 640, 480},
        {"title2.bmp", 608, 448}, {"title.bmp", 608, 896},    {"photo.bmp", 216, 2240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const BuiltPicture picture(c.file);
        ASSERT_TRUE(picture.Loaded());
        EXPECT_EQ(picture.Dib().Width(), c.width);
        EXPECT_EQ(picture.Dib().Height(), c.height);
        EXPECT_EQ(picture.Dib().Header()->biBitCount, 8);
        EXPECT_TRUE(picture.HasGameColours());
        const std::vector<uint8_t> all = picture.Block(0, 0, c.width, c.height);
        EXPECT_EQ(std::count(all.begin(), all.end(), 255), 0);
    }
}

// The text of each page is black: the areas where it is written stay light.
TEST(BriefingArt, PagesAreLightWhereTheTextGoes) {
    struct Area {
        const char* file;
        int x, y, w, h;
    };
    const Area areas[] = {
        {"news.bmp", 18, 84, 400, 20},      // subheadline
        {"news.bmp", 16, 112, 400, 164},    // body, left column
        {"news.bmp", 240, 304, 384, 144},   // body, right column
        {"mission1.bmp", 18, 104, 592, 30}, // operation name
        {"mission1.bmp", 24, 144, 592, 120},
        {"mission1.bmp", 232, 284, 384, 160},
        {"mission2.bmp", 40, 108, 560, 330},
    };
    for (const Area& a : areas) {
        const BuiltPicture page(a.file);
        ASSERT_TRUE(page.Loaded()) << a.file;
        EXPECT_GE(Darkest(page, a.x, a.y, a.w, a.h), 160) << a.file << " at " << a.x << ", " << a.y;
    }
}

// Each list row, title strip and photo is the scenario's own: no two rows, strips or photos alike,
// and the list's rows carry their titles (dark text on the light plate).
TEST(BriefingArt, EveryScenarioHasItsOwnRowAndStrip) {
    struct Sheet {
        const char* file;
        int width, height;
    };
    for (const Sheet& sheet : {Sheet{"title2.bmp", 608, 32}, Sheet{"title.bmp", 608, 64}, Sheet{"photo.bmp", 216, 160}}) {
        const BuiltPicture picture(sheet.file);
        ASSERT_TRUE(picture.Loaded());
        for (int a = 0; a < 14; ++a) {
            const std::vector<uint8_t> row = picture.Block(0, a * sheet.height, sheet.width, sheet.height);
            for (int b = a + 1; b < 14; ++b)
                EXPECT_NE(row, picture.Block(0, b * sheet.height, sheet.width, sheet.height))
                    << sheet.file << " rows " << a << ", " << b;
        }
    }
    const BuiltPicture list("title2.bmp");
    for (int row = 0; row < 14; ++row) EXPECT_LT(Darkest(list, 70, row * 32 + 4, 300, 22), 80) << "row " << row;
}

} // namespace
