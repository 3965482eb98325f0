#include "tools/pictures/label_pictures.h"

#include <algorithm>

#include "tools/art/game_palette.h"
#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kCardWidth = 192;
constexpr int kCardHeight = 80;

struct Rgb {
    int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, int percentOfB) {
    return {a.r + (b.r - a.r) * percentOfB / 100, a.g + (b.g - a.g) * percentOfB / 100, a.b + (b.b - a.b) * percentOfB / 100};
}

uint8_t Of(Rgb c) { return Nearest(c.r, c.g, c.b); }

void Frame(ArtImage& image, int x, int y, int w, int h, uint8_t colour) {
    image.Fill(x, y, w, 1, colour);
    image.Fill(x, y + h - 1, w, 1, colour);
    image.Fill(x, y, 1, h, colour);
    image.Fill(x + w - 1, y, 1, h, colour);
}

// One card at (x, y): a tinted ground with a darker edge, the picture box at the top left, the
// comment strip along the bottom; site cards carry a band of map squares along their right edge,
// party cards a chevron. A dark card (for white text) keeps the full colour.
void Card(ArtImage& sheet, int x, int y, Rgb base, bool site, bool dark = false) {
    const Rgb light = dark ? base : Mix(base, {255, 255, 255}, 72);
    const Rgb edge = Mix(base, {0, 0, 0}, 45);
    sheet.Fill(x, y, kCardWidth, kCardHeight, Of(light));
    for (int row = 0; row < 18; ++row) sheet.Fill(x, y + row, kCardWidth, 1, Of(Mix(light, base, 40 - 2 * row)));
    Frame(sheet, x, y, kCardWidth, kCardHeight, Of(edge));
    Frame(sheet, x + 1, y + 1, kCardWidth - 2, kCardHeight - 2, Of(Mix(light, base, 30)));
    sheet.Fill(x + 6, y + 4, 36, 36, Of(Mix(base, {0, 0, 0}, 20)));
    Frame(sheet, x + 6, y + 4, 36, 36, Of(edge));
    sheet.Fill(x + 4, y + 57, kCardWidth - 8, 19, Of(dark ? Mix(base, {0, 0, 0}, 30) : Mix(light, {255, 255, 255}, 50)));
    Frame(sheet, x + 4, y + 57, kCardWidth - 8, 19, Of(Mix(light, base, 60)));
    if (site) {
        for (int i = 0; i < 4; ++i) sheet.Fill(x + kCardWidth - 12, y + 6 + 12 * i, 6, 8, Of(Mix(base, {0, 0, 0}, 10 * i)));
    } else {
        for (int i = 0; i < 8; ++i) {
            sheet.Fill(x + kCardWidth - 16 + i, y + 8 + i, 2, 1, Of(edge));
            sheet.Fill(x + kCardWidth - 16 + i, y + 23 - i, 2, 1, Of(edge));
        }
    }
}

// A skyline scene for the occupation notice: sky, ground, buildings and the flag raised over them.
void Scene(ArtImage& image, int cx, int cy, int buildings, int tallest, bool harbour) {
    for (int y = 0; y < 80; ++y) image.Fill(cx, cy + y, 208, 1, Nearest(90 + y, 140 + y, 220));
    image.Fill(cx, cy + 80, 208, 32, harbour ? Nearest(40, 90, 170) : Nearest(110, 120, 70));
    for (int i = 0; i < buildings; ++i) {
        const int w = 160 / buildings - 4;
        const int h = tallest - (i * 37 % 23) - (i % 2) * 10;
        const int bx = cx + 24 + i * (w + 4);
        image.Fill(bx, cy + 80 - h, w, h, Nearest(70 + 10 * (i % 3), 70, 90));
        for (int wy = cy + 84 - h; wy < cy + 76; wy += 8)
            for (int wx = bx + 3; wx < bx + w - 3; wx += 6) image.Fill(wx, wy, 3, 4, Nearest(250, 230, 120));
    }
    if (harbour) {
        image.Fill(cx + 30, cy + 92, 90, 8, Nearest(60, 60, 70));
        image.Fill(cx + 60, cy + 82, 30, 10, Nearest(90, 90, 100));
    }
    image.Fill(cx + 186, cy + 14, 2, 66, Nearest(60, 50, 40));
    image.Fill(cx + 162, cy + 14, 24, 16, Nearest(220, 40, 40));
}

ArtImage OccupationScenes() {
    ArtImage image(208 * 3, 112 * 2, Nearest(90, 90, 90));
    // Cells 0 to 4: the middle city, the small city, the harbour, the capital, the large city.
    const struct { int buildings, tallest; bool harbour; } scenes[5] = {
        {6, 54, false}, {4, 36, false}, {3, 30, true}, {8, 72, false}, {7, 64, false}};
    for (int cell = 0; cell < 5; ++cell)
        Scene(image, 208 * (cell % 3), 112 * (cell / 3), scenes[cell].buildings, scenes[cell].tallest, scenes[cell].harbour);
    return image;
}

// A label popup's ground (150 x 99): the picture box, the name fields and two comment lines.
ArtImage PopupBackground(bool party) {
    ArtImage image(150, 99, Nearest(200, 200, 200));
    const uint8_t edge = Nearest(120, 124, 136);
    image.Fill(7, 5, 36, 36, Nearest(64, 64, 64));
    for (const int top : {6, 22}) {
        image.Fill(46, top, 100, 14, static_cast<uint8_t>(kArtGameWhite));
        Frame(image, 46, top, 100, 14, edge);
    }
    if (party) {
        DrawLabel(image, "Lv.", {28, 44, 44, 56}, 10, DT_LEFT, 30, 40, 70);
        for (int i = 0; i < 10; ++i) Frame(image, 65 + 8 * i, 45, 8, 12, edge);
    }
    for (const int top : {60, 74}) {
        image.Fill(6, top, 138, 14, Nearest(232, 232, 220));
        Frame(image, 6, top, 138, 14, edge);
    }
    return image;
}

} // namespace

std::map<int, ArtImage> DrawLabelPictures() {
    std::map<int, ArtImage> pictures;
    pictures.emplace(125, PopupBackground(false));
    pictures.emplace(126, PopupBackground(true));
    pictures.emplace(8793, OccupationScenes());
    return pictures;
}

std::map<std::string, ArtImage> DrawLabelCardSheet() {
    ArtImage sheet(2 * kCardWidth, 6 * kCardHeight, Nearest(200, 200, 200));
    const Rgb nations[4] = {{40, 90, 220}, {210, 40, 40}, {40, 160, 60}, {220, 190, 30}};
    for (int n = 0; n < 4; ++n)
        for (int column = 0; column < 2; ++column) Card(sheet, column * kCardWidth, n * kCardHeight, nations[n], column == 1);
    // Victory cards: deep crimson while the label stands (white text), ash grey once broken.
    for (int column = 0; column < 2; ++column) {
        Card(sheet, column * kCardWidth, 4 * kCardHeight, {120, 10, 30}, column == 1, true);
        Card(sheet, column * kCardWidth, 5 * kCardHeight, {130, 130, 130}, column == 1);
    }
    return {{"lavel.bmp", sheet}};
}
