#include "tools/pictures/command_pictures.h"

#include <cstdlib>

#include "tools/art/game_palette.h"

namespace {

constexpr int kCell = 22;
constexpr int kColumns = 11;
constexpr int kRows = 3;
constexpr int kCommandPicture = 8976;

constexpr uint8_t kBlack = 0;
constexpr uint8_t kDarkGrey = 243;  // 64, 64, 64
constexpr uint8_t kMidGrey = 248;   // 128, 128, 128
constexpr uint8_t kSoftGrey = 247;  // 160, 160, 164
constexpr uint8_t kFaceGrey = 244;  // 200, 200, 200
constexpr uint8_t kWhite = static_cast<uint8_t>(kArtGameWhite);

enum class Face { kNormal, kHighlighted, kDisabled };

// Whether the pixel (dx, dy) from the centre of a button belongs to the mark of button n.
bool InMark(int n, int dx, int dy) {
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    switch (n) {
    case 0: // battle: two crossed swords, their hilts below
        return (ax <= 7 && dy >= -8 && dy <= 4 && (dx == dy || dx == -dy)) || (std::abs(ax - 5) <= 1 && std::abs(dy - 6) <= 1);
    case 1: // fire: a missile flying to the upper right
        return (std::abs(dx + dy) <= 1 && dx >= -7 && dx <= 4) || (dx >= 2 && dy <= -2 && dx - dy <= 12 && dx <= 7 && dy >= -7);
    case 2: // occupy: a flag on its pole
        return (dx == -5 && dy >= -7 && dy <= 8) || (dx >= -4 && dx <= 5 && dy >= -7 && dy <= -1);
    case 3: // transform: two arrows turning into each other
        return (dy == -3 && ax <= 6) || (dy == 3 && ax <= 6) || (dx == 4 && (dy == -5 || dy == -1)) ||
               (dx == 5 && (dy == -4 || dy == -2)) || (dx == -4 && (dy == 1 || dy == 5)) || (dx == -5 && (dy == 2 || dy == 4));
    case 4: // destroy: a burst
        return (ax + ay <= 4) || (ax == ay && ax <= 7) || (dx == 0 && ay <= 8) || (dy == 0 && ax <= 8);
    case 5: // repair: a cross of bars
        return (ax <= 1 && ay <= 7) || (ay <= 1 && ax <= 7);
    case 6: // merge: two arrows meeting in the middle
        return (ay <= 1 && ax <= 7 && ax >= 2) || (ax >= 2 && ax <= 4 && ay <= 4 - ax + 2 && ay <= 3);
    case 7: // store or land: an arrow down into a shelter
        return (ax <= 1 && dy >= -8 && dy <= 0) || (dy >= 0 && dy <= 3 && ax <= 4 - dy) || (dy == 7 && ax <= 8) ||
               (ay <= 7 && dy >= 4 && ax == 8);
    case 8: // load or carrier landing: an arrow up onto a deck
        return (ax <= 1 && dy >= -2 && dy <= 6) || (dy >= -6 && dy <= -3 && ax <= dy + 7) || (dy == 8 && ax <= 8);
    case 9: // armament change: three rounds of ammunition
        return (dy >= -4 && dy <= 7 && (ax == 5 || ax == 6 || ax == 0 || ax == 1 || ax == -1)) ||
               (dy >= -7 && dy < -4 && (std::abs(dx - 5) + std::abs(dy + 5) <= 2 || std::abs(dx + 5) + std::abs(dy + 5) <= 2 ||
                                        ax + std::abs(dy + 5) <= 2));
    default: // cancel: a cross
        return ax <= 6 && ay <= 6 && (std::abs(dx - dy) <= 1 || std::abs(dx + dy) <= 1);
    }
}

// The colour of button n's mark on an enabled button.
uint8_t MarkColor(int n) {
    constexpr int kColors[kColumns] = {kDarkGrey, kArtRed,  kArtBlue,  kArtGreen, kArtRed, kArtGreen,
                                       kArtBlue, kDarkGrey, kDarkGrey, kBlack,  kArtRed};
    return static_cast<uint8_t>(kColors[n]);
}

void DrawButton(ArtImage& image, int n, Face face) {
    const int x0 = n * kCell;
    const int y0 = static_cast<int>(face) * kCell;
    const uint8_t body = face == Face::kHighlighted ? kWhite : kFaceGrey;
    image.Fill(x0, y0, kCell, kCell, body);
    // Raised edges, sunk when highlighted or pressed; a black outline around every button.
    const uint8_t top = face == Face::kHighlighted ? kMidGrey : kWhite;
    const uint8_t bottom = face == Face::kHighlighted ? kWhite : kMidGrey;
    image.Fill(x0 + 1, y0 + 1, kCell - 2, 1, top);
    image.Fill(x0 + 1, y0 + 1, 1, kCell - 2, top);
    image.Fill(x0 + 1, y0 + kCell - 2, kCell - 2, 1, bottom);
    image.Fill(x0 + kCell - 2, y0 + 1, 1, kCell - 2, bottom);
    image.Fill(x0, y0, kCell, 1, kBlack);
    image.Fill(x0, y0 + kCell - 1, kCell, 1, kBlack);
    image.Fill(x0, y0, 1, kCell, kBlack);
    image.Fill(x0 + kCell - 1, y0, 1, kCell, kBlack);
    const int shift = face == Face::kHighlighted ? 1 : 0;
    for (int dy = -8; dy <= 8; ++dy) {
        for (int dx = -8; dx <= 8; ++dx) {
            if (!InMark(n, dx, dy)) continue;
            const int x = x0 + 11 + dx + shift;
            const int y = y0 + 11 + dy + shift;
            if (face == Face::kDisabled) {
                // An engraved mark: a light shadow below the grey one.
                image.At(x + 1, y + 1) = kWhite;
            }
            image.At(x, y) = face == Face::kDisabled ? kSoftGrey : MarkColor(n);
        }
    }
    if (face == Face::kDisabled) {
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (InMark(n, dx, dy)) image.At(x0 + 11 + dx, y0 + 11 + dy) = kSoftGrey;
    }
}

} // namespace

std::map<int, ArtImage> DrawCommandPictures() {
    ArtImage image(kColumns * kCell, kRows * kCell, kFaceGrey);
    for (int n = 0; n < kColumns; ++n) {
        DrawButton(image, n, Face::kNormal);
        DrawButton(image, n, Face::kHighlighted);
        DrawButton(image, n, Face::kDisabled);
    }
    return {{kCommandPicture, image}};
}
