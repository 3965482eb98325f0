/*
 * Turns colours and UTF-8 labels into palette indices on an ArtImage. Nearest picks the index for
 * a colour, while ColorTable hands the same palette to a scratch DibImage on which the program's
 * text drawing runs; DrawLabel then carries the drawn pixels over to the image. DrawButtonFace
 * builds its bevel from filled rectangles and adds the label last, so that it lies over the body.
 * No state is kept between calls.
 */
#include "tools/pictures/picture_kit.h"

#include <string>

#include "display/dib_image.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"

namespace {

constexpr int kLabelHeight = 12;
constexpr int kSmallLabelHeight = 10;

} // namespace

// The game colour nearest to a colour (index 255 is left out: the game colour table holds black there).
uint8_t Nearest(int r, int g, int b) {
    const auto& palette = GamePalette();
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 255; ++i) {
        const long dr = palette[static_cast<size_t>(i)].r - r;
        const long dg = palette[static_cast<size_t>(i)].g - g;
        const long db = palette[static_cast<size_t>(i)].b - b;
        const long d = dr * dr + dg * dg + db * db;
        // The first entry is taken because best_distance is still -1; after that only a strictly
        // smaller distance wins, so of two equal colours the lower index is kept.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

std::array<RGBQUAD, 256> ColorTable() {
    std::array<RGBQUAD, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const ArtColor c = GamePalette()[i];
        // RGBQUAD holds blue first and red third, so the channels go in reversed.
        table[i] = {c.b, c.g, c.r, 0};
    }
    return table;
}

// A label (UTF-8) drawn into the rectangle through the program's own text drawing.
void DrawLabel(ArtImage& image, const char* utf8, RECT box, int height, UINT format, int r, int g, int b) {
    const std::array<RGBQUAD, 256> table = ColorTable();
    DibImage dib(nullptr, image.width, image.height, table.data());
    if (!dib.IsValid()) return;
    // Index 0 marks the pixels the text did not touch, so a label colour drawn as index 0 would
    // not appear.
    constexpr uint8_t kHole = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) *dib.GetPixelPtr(x, y) = kHole;
    }
    const std::string text = Utf8ToCp932(utf8);
    DrawTextInRectOnDib(nullptr, &dib, box.left, box.top, box.right, box.bottom, text.c_str(), height, 1, RGB(r, g, b),
                        format);
    const uint8_t ink = Nearest(r, g, b);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (*dib.GetPixelPtr(x, y) != kHole) image.At(x, y) = ink;
        }
    }
}

ArtImage DrawButtonFace(int width, int height, const char* label, ButtonFace face) {
    const uint8_t body = face == ButtonFace::kPressed ? Nearest(168, 172, 180) : Nearest(204, 206, 212);
    const uint8_t light = static_cast<uint8_t>(kArtGameWhite);
    const uint8_t dark = Nearest(88, 90, 98);
    ArtImage image(width, height, body);
    const uint8_t top = face == ButtonFace::kPressed ? dark : light;
    const uint8_t bottom = face == ButtonFace::kPressed ? light : dark;
    image.Fill(0, 0, width, 2, top);
    image.Fill(0, 0, 2, height, top);
    // The bottom and right edges go over the ends of the top and left ones; the one-pixel outlines
    // then cover the outer rows.
    image.Fill(0, height - 2, width, 2, bottom);
    image.Fill(width - 2, 0, 2, height, bottom);
    image.Fill(0, 0, width, 1, dark);
    image.Fill(0, height - 1, width, 1, Nearest(24, 24, 32));
    // A label that does not fit at 12 pixels per character is drawn smaller.
    const int text = static_cast<int>(Utf8ToCp932(label).size()) * kLabelHeight / 2 <= width - 6 ? kLabelHeight : kSmallLabelHeight;
    const int shift = face == ButtonFace::kPressed ? 1 : 0;
    const RECT box{shift, shift, width + shift, height + shift};
    if (face == ButtonFace::kDisabled) {
        // The pale copy goes first, one pixel down and right, so the grey label covers all but its
        // edge and looks engraved.
        DrawLabel(image, label, {1, 1, width + 1, height + 1}, text, DT_CENTER, 250, 250, 250);
        DrawLabel(image, label, box, text, DT_CENTER, 140, 140, 144);
    } else {
        DrawLabel(image, label, box, text, DT_CENTER, 16, 16, 24);
    }
    return image;
}

