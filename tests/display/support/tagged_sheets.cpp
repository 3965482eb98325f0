#include "support/tagged_sheets.h"

ArtImage TaggedArt(int tile, int columns, int rows) {
    ArtImage art(tile * columns, tile * rows, 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            art.At(c * tile + 1, r * tile + 1) = static_cast<uint8_t>(c + 1);
            art.At(c * tile + 2, r * tile + 1) = static_cast<uint8_t>(r + 1);
        }
    }
    return art;
}

std::unique_ptr<DibImage> TaggedSheet(int tile, int columns, int rows) {
    const ArtImage art = TaggedArt(tile, columns, rows);
    RGBQUAD table[256]{};
    auto sheet = std::make_unique<DibImage>(nullptr, art.width, art.height, table);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) *sheet->GetPixelPtr(x, y) = art.pixels[static_cast<size_t>(y * art.width + x)];
    return sheet;
}

TileTag ReadTag(DibImage& image, int x, int y) {
    const uint8_t* c = image.GetPixelPtr(x + 1, y + 1);
    const uint8_t* r = image.GetPixelPtr(x + 2, y + 1);
    if (c == nullptr || r == nullptr || *c == 0 || *r == 0 || *c > 100 || *r > 100) return TileTag{-1, -1};
    return TileTag{*c - 1, *r - 1};
}
