#include "tools/pictures/rule_dialog_pictures.h"

namespace {

constexpr int kSurrenderPicture = 8795;
constexpr int kWidth = 128;
constexpr int kHeight = 112;

// Game-palette indices: the static sky blue and black, the grass, forest and grey ramps
// (dark to light), and the game's own pure white (255 is the dialogs' colour key).
constexpr uint8_t kSky = 9;
constexpr uint8_t kBlack = 0;
constexpr uint8_t kGrassDark = 12;
constexpr uint8_t kGrassLight = 17;
constexpr uint8_t kForest = 24;
constexpr uint8_t kPoleDark = 74;
constexpr uint8_t kPoleLight = 80;
constexpr uint8_t kClothShade = 84;
constexpr uint8_t kCloth = kArtGameWhite;

ArtImage SurrenderPicture() {
    ArtImage image(kWidth, kHeight, kSky);
    // Hills on the horizon, then the field in two bands.
    for (int x = 0; x < kWidth; ++x) {
        const int rise = (x % 48 < 24 ? x % 48 : 48 - x % 48) / 3;
        image.Fill(x, 70 - rise, 1, rise, kForest);
    }
    image.Fill(0, 70, kWidth, 42, kGrassLight);
    image.Fill(0, 90, kWidth, 22, kGrassDark);
    // The pole with its knob.
    image.Fill(40, 14, 3, 84, kPoleLight);
    image.Fill(43, 14, 1, 84, kPoleDark);
    image.Fill(39, 11, 5, 3, kPoleDark);
    // The flag: a cloth that waves, its folds shaded.
    for (int x = 0; x < 56; ++x) {
        const int wave = (x / 8) % 2 == 0 ? x % 8 / 2 : 3 - x % 8 / 2;
        const uint8_t shade = (x / 8) % 2 == 0 ? kCloth : kClothShade;
        image.Fill(44 + x, 18 + wave, 1, 30, shade);
        image.At(44 + x, 18 + wave) = kPoleDark;
        image.At(44 + x, 47 + wave) = kPoleDark;
    }
    // A frame around the picture.
    image.Fill(0, 0, kWidth, 1, kBlack);
    image.Fill(0, kHeight - 1, kWidth, 1, kBlack);
    image.Fill(0, 0, 1, kHeight, kBlack);
    image.Fill(kWidth - 1, 0, 1, kHeight, kBlack);
    return image;
}

} // namespace

std::map<int, ArtImage> DrawRuleDialogPictures() {
    std::map<int, ArtImage> pictures;
    pictures.emplace(kSurrenderPicture, SurrenderPicture());
    return pictures;
}
