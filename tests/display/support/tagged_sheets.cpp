/*
 * Copies generated tagged tiles into a DibImage pixel by pixel, and reads a tile's tag back from
 * two neighbouring pixels just inside its corner, giving {-1, -1} when either has no address.
 */
#include "support/tagged_sheets.h"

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
    return c == nullptr || r == nullptr ? TileTag{-1, -1} : TagOf(*c, *r);
}
