#pragma once
// Synthetic sheets whose tiles name themselves: in tile (c, r) of s pixels, pixel (1, 1) holds
// c + 1 and pixel (2, 1) holds r + 1; every other pixel is 0, the key, so a tile drawn over
// another leaves the rest of the one below showing. Reading a hex back tells which tile landed.
#include "tools/art/bmp_writer.h"

inline ArtImage TaggedArt(int tile, int columns, int rows) {
    ArtImage art(tile * columns, tile * rows, 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            art.At(c * tile + 1, r * tile + 1) = static_cast<uint8_t>(c + 1);
            art.At(c * tile + 2, r * tile + 1) = static_cast<uint8_t>(r + 1);
        }
    }
    return art;
}

struct TileTag {
    int column; // -1 when no tile is there
    int row;
    bool operator==(const TileTag&) const = default;
};

// The tag read from a tile's two pixels (values past 100 are ground, not a tag).
inline TileTag TagOf(int columnPixel, int rowPixel) {
    if (columnPixel == 0 || rowPixel == 0 || columnPixel > 100 || rowPixel > 100) return TileTag{-1, -1};
    return TileTag{columnPixel - 1, rowPixel - 1};
}

// Every sheet the whole-map prerender reads, tagged, as (file name, bytes).
inline std::vector<std::pair<const char*, std::vector<uint8_t>>> TaggedMapSheets() {
    const auto& palette = GamePalette();
    return {{"ter32.bmp", EncodeBmp8(TaggedArt(32, 16, 17), palette)},
            {"ter16.bmp", EncodeBmp8(TaggedArt(16, 16, 17), palette)},
            {"Beach_32.bmp", EncodeBmp8(TaggedArt(32, 12, 2), palette)},
            {"Beach_16.bmp", EncodeBmp8(TaggedArt(16, 12, 2), palette)},
            {"Road_32.bmp", EncodeBmp8(TaggedArt(32, 64, 6), palette)},
            {"Road_16.bmp", EncodeBmp8(TaggedArt(16, 64, 6), palette)},
            {"unit32.bmp", EncodeBmp8(TaggedArt(32, 24, 25), palette)},
            {"unit16.bmp", EncodeBmp8(TaggedArt(16, 24, 50), palette)},
            {"news.bmp", EncodeBmp8(ArtImage(8, 8, 1), palette)}};
}
