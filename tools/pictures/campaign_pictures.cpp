/*
 * Computes the campaign pictures pixel by pixel from formulas, without any source artwork.
 * DrawClassUp paints in layers, each later test overwriting the colour chosen before it, and
 * DrawHatch sets a checkerboard. DrawCampaignPictures files both under their paths relative to the
 * program folder.
 */
#include "tools/pictures/campaign_pictures.h"

#include <cmath>

#include "tools/mapart/tile_pixels.h"

namespace {

uint8_t Color(int r, int g, int b, int x, int y) {
    return MatchColor(RgbaPixel{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255}, x, y);
}

// A five-pointed star of radius r centred at (cx, cy).
bool InStar(double x, double y, double cx, double cy, double r) {
    const double pi = 3.14159265358979;
    // The angle is measured clockwise from straight up, because y grows downwards in the image.
    const double a = std::atan2(x - cx, cy - y);
    const double d = std::hypot(x - cx, y - cy);
    // Adding a full turn keeps the argument of fmod positive; the angle is then folded into one
    // fifth of a turn, from -pi/5 to pi/5, so that one edge formula serves all five arms.
    const double sector = std::fmod(a + 2 * pi, 2 * pi / 5) - pi / 5;
    const double edge = r * 0.45 / std::cos(sector) + (r - r * 0.45 / std::cos(pi / 5)) * (1 - std::abs(sector) / (pi / 5));
    return d <= edge;
}

// An olive ground, the gold-edged shoulder board with its button and three stars.
ArtImage DrawClassUp() {
    ArtImage image(150, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 150; ++x) {
            const double t = y / 200.0;
            uint8_t c = Color(52 - static_cast<int>(20 * t), 60 - static_cast<int>(20 * t), 40, x, y);
            // The last term cuts the top to a point: the half-width is 0 at y = 20, 20 at y = 35
            // and 38 at y = 49, and from y = 50 the board has its full width.
            const bool board = x >= 35 && x < 115 && y >= 20 && y < 190 && !(y < 50 && std::abs(x - 75) > (y - 20) * 4 / 3 + 0);
            if (board) {
                const bool edge = x < 40 || x >= 110 || y >= 185;
                c = edge ? Color(212, 176, 64, x, y) : Color(44, 54, 88, x, y);
                if (std::hypot(x - 75.0, y - 40.0) < 7) c = Color(200, 170, 70, x, y);
                // The star centres lie at y = 80, 116 and 152; adding 0.5 tests the middle of the
                // pixel.
                for (int s = 0; s < 3; ++s)
                    if (InStar(x + 0.5, y + 0.5, 75, 80 + s * 36, 15)) c = Color(236, 204, 96, x, y);
            }
            image.At(x, y) = c;
        }
    }
    return image;
}

ArtImage DrawHatch() {
    ArtImage image(20, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x + y) % 2 == 0) image.At(x, y) = kArtGameWhite;
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawCampaignPictures() {
    std::map<std::string, ArtImage> pictures;
    pictures.emplace("classup.bmp", DrawClassUp());
    pictures.emplace("resources/bitmaps/AMIBMP.bmp", DrawHatch());
    return pictures;
}
