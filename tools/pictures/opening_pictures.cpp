/*
 * Computes the opening's title and scenes pixel by pixel and returns them keyed by path. Each
 * scene takes its colours, horizon and caption from a table row, and the row's number also shifts
 * its hills and names its file. Colours are worked out as doubles and become palette indices one
 * pixel at a time; bands and text go on last, over the finished ground.
 */
#include "tools/pictures/opening_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/gdi_types.h"
#include "tools/mapart/tile_pixels.h"
#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

struct Scene {
    int sky[3];     // at the top
    int horizon[3]; // at the horizon
    int land[3];
    int horizonY;
    // In pixels; the two waves together can reach 1.5 times this above or below horizonY.
    double hills;   // height of the land's swell
    const char* caption;
};

// Eight moments of a campaign, from the first alarm to the last convoy.
constexpr Scene kScenes[8] = {
    {{12, 16, 40}, {60, 70, 110}, {20, 24, 30}, 290, 18, "国境に緊張が走る"},
    {{30, 60, 120}, {170, 190, 210}, {50, 70, 40}, 300, 30, "機甲部隊、前進"},
    {{80, 120, 170}, {200, 210, 220}, {30, 60, 110}, 260, 4, "艦隊、出撃"},
    {{20, 40, 90}, {230, 150, 80}, {40, 36, 30}, 320, 24, "夜明けの航空攻撃"},
    {{70, 90, 110}, {180, 170, 150}, {90, 80, 60}, 300, 40, "山岳の攻防"},
    {{110, 140, 180}, {220, 200, 170}, {170, 140, 90}, 310, 10, "砂漠の補給線"},
    {{40, 30, 40}, {160, 80, 50}, {30, 26, 24}, 300, 20, "市街戦"},
    {{60, 100, 160}, {240, 220, 190}, {40, 90, 140}, 270, 3, "そして和平へ"},
};

uint8_t Index(double r, double g, double b, int x, int y) {
    // Clamping comes first because converting an out-of-range double to uint8_t is undefined.
    const auto c = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
    return MatchColor(RgbaPixel{c(r), c(g), c(b), 255}, x, y);
}

double Lerp(int a, int b, double t) { return a + (b - a) * t; }

ArtImage DrawScene(const Scene& s, int number) {
    ArtImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A positive swell raises the land: with hills 40 and horizonY 300 the ridge can climb
            // towards row 240.
            const double swell = s.hills * std::sin(x / 70.0 + number) + s.hills * 0.5 * std::sin(x / 23.0 + 2 * number);
            double r, g, b;
            if (y < s.horizonY - swell) {
                // The power holds the top colour longer: halfway down, t is about 0.38. In a dip y
                // passes horizonY, and the clamp keeps the horizon colour there.
                const double t = std::pow(std::clamp(y / static_cast<double>(s.horizonY), 0.0, 1.0), 1.4);
                r = Lerp(s.sky[0], s.horizon[0], t);
                g = Lerp(s.sky[1], s.horizon[1], t);
                b = Lerp(s.sky[2], s.horizon[2], t);
            } else {
                // Negative on ridges above horizonY, which lightens them: row 240 with horizonY
                // 300 gives t = -0.6 and a factor of 1.24. horizonY must stay below kHeight.
                const double t = (y - s.horizonY) / static_cast<double>(kHeight - s.horizonY);
                r = s.land[0] * (1 - 0.4 * t);
                g = s.land[1] * (1 - 0.4 * t);
                b = s.land[2] * (1 - 0.4 * t);
            }
            image.At(x, y) = Index(r, g, b, x, y);
        }
    }
    // The caption on a dark band at the foot of the picture.
    image.Fill(0, 350, kWidth, 40, Index(16, 16, 20, 0, 0));
    DrawLabel(image, s.caption, RECT{24, 352, 616, 388}, 24, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 236, 232, 220);
    return image;
}

ArtImage DrawTitle() {
    ArtImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // A bell curve around row 200, peaking at 60 and down to about 22 at 90 rows away.
            const double glow = std::exp(-std::pow((y - 200) / 90.0, 2)) * 60;
            image.At(x, y) = Index(10 + glow * 0.6, 14 + glow * 0.7, 30 + glow, x, y);
        }
    image.Fill(120, 236, 400, 2, Index(200, 170, 90, 0, 0));
    DrawLabel(image, "VELMORA", RECT{0, 130, kWidth, 230}, 80, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 230, 224, 200);
    DrawLabel(image, "現代戦シミュレーション", RECT{0, 244, kWidth, 280}, 24, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 200,
                     190, 160);
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawOpeningPictures() {
    std::map<std::string, ArtImage> pictures;
    pictures.emplace("tv2open/openpal.bmp", ArtImage(16, 16, 10));
    pictures.emplace("tv2open/opening.bmp", DrawTitle());
    // The count must match kScenes.
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tv2open/open_%02d.bmp", i);
        pictures.emplace(name, DrawScene(kScenes[i], i));
    }
    return pictures;
}
