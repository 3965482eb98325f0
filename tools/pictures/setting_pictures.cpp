/*
 * Draws the speaker faces and the title logo of the settings dialogs as palette-indexed images.
 * Colours are picked once as the nearest palette index and then written straight into the pixels,
 * and the three speakers share one shape and differ only in body colour and number of arcs.
 */
#include "tools/pictures/setting_pictures.h"

#include <cmath>

#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kSpeaker = 32;

// A speaker cone facing right, with `waves` arcs of sound, on a button face.
ArtImage DrawSpeaker(uint8_t face, uint8_t body, int waves) {
    ArtImage image(kSpeaker, kSpeaker, face);
    for (int y = 12; y < 20; ++y)
        for (int x = 6; x < 11; ++x) image.At(x, y) = body;
    for (int x = 11; x < 18; ++x) {
        const int half = 4 + (x - 11);
        for (int y = 16 - half; y < 16 + half; ++y) image.At(x, y) = body;
    }
    for (int w = 0; w < waves; ++w) {
        // The arcs have radii 5, 9 and 13 around (18, 16), so the third one reaches x = 31, the
        // last column; a fourth would be partly clipped by the test below.
        const double r = 5.0 + 4.0 * w;
        for (double a = -0.8; a <= 0.8; a += 0.02) {
            const int x = 18 + static_cast<int>(std::lround(r * std::cos(a)));
            const int y = 16 + static_cast<int>(std::lround(r * std::sin(a)));
            if (x < kSpeaker && y >= 0 && y < kSpeaker) image.At(x, y) = body;
        }
    }
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawSpeakerPictures() {
    const uint8_t face = Nearest(212, 208, 200);
    std::map<std::string, ArtImage> pictures;
    pictures.emplace("SPKOFF", DrawSpeaker(face, Nearest(40, 40, 48), 0));
    pictures.emplace("SPKON", DrawSpeaker(face, Nearest(24, 64, 160), 3));
    pictures.emplace("SPKDIS", DrawSpeaker(face, Nearest(150, 150, 150), 0));
    return pictures;
}

ArtImage DrawSettingLogo() {
    ArtImage logo(312, 128, 0);
    const uint8_t band = Nearest(120, 24, 24);
    logo.Fill(8, 84, 296, 6, band);
    logo.Fill(8, 96, 296, 2, band);
    DrawLabel(logo, "VELMORA", {8, 10, 304, 80}, 56, DT_CENTER, 230, 210, 120);
    DrawLabel(logo, "条件設定", {8, 100, 304, 126}, 20, DT_CENTER, 220, 220, 220);
    return logo;
}
