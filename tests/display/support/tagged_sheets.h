#pragma once
// Synthetic sheets whose tiles name themselves: in tile (c, r) of s pixels, pixel (1, 1) holds
// c + 1 and pixel (2, 1) holds r + 1; every other pixel is 0, the key, so a tile drawn over
// another leaves the rest of the one below showing. Reading a hex back tells which tile landed.
#include <memory>

#include "display/dib_image.h"
#include "tools/art/bmp_writer.h"

struct TileTag {
    int column; // -1 when no tile is there
    int row;
    bool operator==(const TileTag&) const = default;
};

ArtImage TaggedArt(int tile, int columns, int rows);
std::unique_ptr<DibImage> TaggedSheet(int tile, int columns, int rows);
// The tag of the tile at pixel (x, y) of the picture (the tile's top-left corner).
TileTag ReadTag(DibImage& image, int x, int y);
