// The sheets of the map's attack and bomb animations as the build draws them: each at its size, in
// the game colour table, every frame clear (index 0, the key they are laid over the map with) around
// its edge and with something drawn inside.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/built_picture.h"

namespace {

struct Frames {
    int x, y;   // the first frame
    int step;   // from one frame to the next, along the row
    int size;   // frames are size x size
    int count;
};

struct Sheet {
    int id;
    int width, height;
    std::vector<Frames> frames;
};

bool EdgeClear(const BuiltPicture& p, int x, int y, int s) {
    for (int i = 0; i < s; ++i)
        if (p.At(x + i, y) || p.At(x + i, y + s - 1) || p.At(x, y + i) || p.At(x + s - 1, y + i)) return false;
    return true;
}

TEST(MapActionArt, EverySheetHasItsSizeAndEveryFrameIsDrawnInsideAClearEdge) {
    const Sheet sheets[] = {
        {147, 256, 80, {{0, 0, 32, 32, 8}, {0, 32, 32, 32, 8}, {0, 64, 16, 16, 8}, {128, 64, 16, 16, 8}}},
        {8800, 288, 32, {{0, 0, 32, 32, 9}}},
        {8802, 288, 32, {{0, 0, 32, 32, 9}}},
        {8994, 144, 16, {{0, 0, 16, 16, 9}}},
        {8993, 144, 16, {{0, 0, 16, 16, 9}}},
    };
    for (const Sheet& sheet : sheets) {
        const BuiltPicture p("resources/bitmaps/" + std::to_string(sheet.id) + ".bmp");
        ASSERT_TRUE(p.Loaded()) << sheet.id;
        EXPECT_EQ(p.Dib().Width(), sheet.width) << sheet.id;
        EXPECT_EQ(p.Dib().Height(), sheet.height) << sheet.id;
        EXPECT_EQ(p.Dib().Header()->biBitCount, 8) << sheet.id;
        EXPECT_TRUE(p.HasGameColours()) << sheet.id;
        for (const Frames& f : sheet.frames)
            for (int i = 0; i < f.count; ++i) {
                const int x = f.x + f.step * i;
                EXPECT_TRUE(EdgeClear(p, x, f.y, f.size)) << sheet.id << " frame at " << x << "," << f.y;
                EXPECT_FALSE(p.Blank(x, f.y, f.size, f.size)) << sheet.id << " frame at " << x << "," << f.y;
            }
    }
}

// A burst over water is not the burst over land: the two bomb sheets of each size differ once the
// bomb has landed.
TEST(MapActionArt, LandAndWaterBlastsDiffer) {
    for (const auto& [land, water, s] : {std::tuple{8800, 8802, 32}, std::tuple{8994, 8993, 16}}) {
        const BuiltPicture l("resources/bitmaps/" + std::to_string(land) + ".bmp");
        const BuiltPicture w("resources/bitmaps/" + std::to_string(water) + ".bmp");
        ASSERT_TRUE(l.Loaded() && w.Loaded());
        EXPECT_EQ(l.Block(0, 0, s, s), w.Block(0, 0, s, s)) << "the falling bomb is the same";
        EXPECT_NE(l.Block(6 * s, 0, s, s), w.Block(6 * s, 0, s, s)) << land;
    }
}

} // namespace
