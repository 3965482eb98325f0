#include "tools/pictures/icon_pictures.h"

#include "tools/art/game_palette.h"

namespace {

constexpr int kSize = 32;

uint8_t Index(int palette_index) { return static_cast<uint8_t>(palette_index); }

// A frame of grey with a white sheet inside, the ground every icon starts from.
ArtImage Sheet() {
    ArtImage image(kSize, kSize, Index(kArtGrey));
    image.Fill(2, 2, kSize - 4, kSize - 4, Index(kArtGameWhite));
    return image;
}

// The map view: land and sea in squares, a blue party in the middle.
ArtImage MapIcon() {
    ArtImage image = Sheet();
    for (int y = 3; y < kSize - 3; y += 7)
        for (int x = 3; x < kSize - 3; x += 7) {
            const bool sea = x + y > 34;
            image.Fill(x, y, 6, 6, Index(sea ? kArtNeutral : kArtGreen));
        }
    image.Fill(12, 12, 8, 8, Index(kArtBlue));
    return image;
}

// The table windows: a heading in red over rows of lines.
ArtImage TableIcon() {
    ArtImage image = Sheet();
    image.Fill(4, 4, kSize - 8, 5, Index(kArtRed));
    for (int y = 12; y < kSize - 4; y += 4) image.Fill(4, y, kSize - 8, 1, Index(kArtGrey));
    image.Fill(12, 10, 1, kSize - 14, Index(kArtGrey));
    return image;
}

// The information windows: an "i" in blue on the sheet.
ArtImage InfoIcon() {
    ArtImage image = Sheet();
    image.Fill(14, 6, 4, 4, Index(kArtBlue));
    image.Fill(14, 12, 4, 14, Index(kArtBlue));
    image.Fill(11, 24, 10, 2, Index(kArtBlue));
    return image;
}

} // namespace

std::map<int, ArtImage> DrawWindowIcons() {
    return {{9001, MapIcon()}, {9002, TableIcon()}, {9008, InfoIcon()}};
}
