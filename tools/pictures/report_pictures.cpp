/*
 * Paints the result table's ground and the two ending scenes by calculation, without source
 * pictures. In the scenes the colour of a pixel is worked out as Rgb in doubles, each nearer layer
 * replacing or tinting the one behind, and Index turns the result into a palette index at the end.
 * SkylineHeight gives both scenes their town, whole or broken. DrawReportPictures collects the
 * three images under their file names.
 */
#include "tools/pictures/report_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 400;
constexpr int kTableWidth = 602;
constexpr int kTableHeight = 216;
constexpr int kHorizon = 300;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint8_t Index(Rgb c, int x, int y) {
    // Clamping comes before the cast because converting a double outside the byte's range is
    // undefined.
    const auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
    return MatchColor(RgbaPixel{channel(c.r), channel(c.g), channel(c.b), 255}, x, y);
}

// A skyline of blocks: the height of the roofs above the horizon at column x; `broken` leaves
// jagged gaps and tilted tops, as a shelled town.
int SkylineHeight(int x, bool broken) {
    const int block = x / 28;
    // The seed depends only on the block number, so the skyline is the same on every run. Block 1
    // (x 28 to 55) has seed 7932 % 97 = 75 and a roof of 18 + 29 = 47; broken, 75 divides by 5, so
    // it is a gap only 6 to 10 high.
    const int seed = (block * 7919 + 13) % 97;
    int height = 18 + seed % 46;
    if (broken) {
        const int within = x % 28;
        height = height * (60 + (seed * 3) % 40) / 100 - (seed % 3 == 0 ? within : 0);
        if (seed % 5 == 0) height = 6 + within % 5;
    }
    // A tilted top loses up to 27 pixels and could fall below zero without this floor.
    return std::max(height, 4);
}

// Dawn over a town that stands, a flag raised on the hill before it.
ArtImage DrawVictory() {
    ArtImage image(kPageWidth, kPageHeight);
    const Rgb zenith{24, 44, 104}, glow{250, 178, 84}, hill{28, 36, 30}, town{44, 52, 60};
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            Rgb c = Mix(zenith, glow, std::pow(y / double(kHorizon), 1.6));
            const double dx = x - 420.0, dy = y - kHorizon + 8.0;
            const double sun = std::sqrt(dx * dx + dy * dy);
            if (sun < 36) c = Mix(Rgb{255, 244, 200}, glow, sun / 36 * 0.4);
            else if (sun < 120) c = Mix(c, Rgb{255, 214, 140}, (120 - sun) / 84 * 0.5);
            if (y > kHorizon - SkylineHeight(x, false)) c = town;
            const double crest = kHorizon + 20 + 40 * std::cos((x - 160) / 210.0);
            if (y > crest - 40) c = hill;
            image.At(x, y) = Index(c, x, y);
        }
    }
    // The flag on its pole on the hill's crest.
    const int poleX = 160, poleTop = 150, poleFoot = 282;
    image.Fill(poleX, poleTop, 3, poleFoot - poleTop, Index(Rgb{210, 204, 190}, 0, 0));
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 92; ++x) {
            const int wave = static_cast<int>(5 * std::sin(x / 14.0));
            const int yy = poleTop + 4 + y + wave;
            // Stripes are chosen by the cloth's own row, not by yy, so they wave along with it.
            const bool stripe = (y / 14) % 2 == 0;
            image.At(poleX + 3 + x, yy) = Index(stripe ? Rgb{220, 40, 36} : Rgb{240, 236, 226}, x, yy);
        }
    }
    return image;
}

// Night over a shelled town, smoke rising and fires at the foot of the ruins.
ArtImage DrawDefeat() {
    ArtImage image(kPageWidth, kPageHeight);
    const Rgb top{18, 16, 22}, low{92, 40, 30}, ruin{20, 18, 18}, ground{34, 28, 26};
    const double smoke[3][2] = {{150, 0.9}, {360, 1.2}, {520, 0.8}};
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            Rgb c = Mix(top, low, std::pow(y / double(kHorizon), 2.2));
            for (const auto& s : smoke) {
                // The plume leans right as it rises and widens by its own factor. At y 200 the
                // second one is centred on 360 + 35 plus the sway and reaches 18 + 33.6 = 51.6
                // pixels to each side.
                const double drift = s[0] + (kHorizon - y) * 0.35 + 14 * std::sin(y / 23.0 + s[0]);
                const double width = 18 + (kHorizon - y) * 0.28 * s[1];
                const double d = std::abs(x - drift) / width;
                if (y < kHorizon && d < 1) c = Mix(c, Rgb{70, 66, 64}, (1 - d * d) * 0.8);
            }
            if (y > kHorizon - SkylineHeight(x, true)) c = ruin;
            if (y > kHorizon) c = ground;
            // The fires come after ruins and ground so that they lie over both; weighting fy by 4
            // flattens them to 22 pixels either side and 11 up and down.
            for (const auto& s : smoke) {
                const double fx = x - s[0], fy = y - kHorizon;
                const double fire = std::sqrt(fx * fx + 4 * fy * fy);
                if (fire < 22) c = Mix(Rgb{255, 210, 90}, Rgb{200, 60, 20}, fire / 22);
            }
            image.At(x, y) = Index(c, x, y);
        }
    }
    return image;
}

ArtImage DrawTableGround() {
    ArtImage image(kTableWidth, kTableHeight);
    const Rgb frame{16, 22, 34}, label{232, 226, 204}, cellA{36, 46, 58}, cellB{28, 36, 46};
    // The frame colour fills everything first; the gaps left between the cells below become the
    // grid lines.
    image.Fill(0, 0, kTableWidth, kTableHeight, Index(frame, 0, 0));
    const uint8_t nationColors[4] = {252, 249, 108, 242};
    for (int j = 0; j < 4; ++j) image.Fill(107 + 124 * j, 14, 122, 8, nationColors[j]);
    image.Fill(0, 14, 106, 8, Index(Rgb{120, 124, 132}, 0, 0));
    for (int k = 0; k < 9; ++k) {
        // Cells start 4 pixels above the text rows at 30 + 21 k and are 20 high, leaving a
        // one-pixel line; the last one ends at row 213.
        const int top = 30 + 21 * k - 4;
        image.Fill(0, top, 106, 20, Index(label, 0, 0));
        for (int j = 0; j < 4; ++j) image.Fill(107 + 124 * j, top, 122, 20, Index(k % 2 == 0 ? cellA : cellB, 0, 0));
    }
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawReportPictures() {
    std::map<std::string, ArtImage> pictures;
    pictures.emplace("jinei.bmp", DrawTableGround());
    pictures.emplace("ending_1.bmp", DrawVictory());
    pictures.emplace("ending_2.bmp", DrawDefeat());
    return pictures;
}
