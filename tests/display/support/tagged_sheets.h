#pragma once
// The tagged sheets (tests/support/tagged_art.h) as DibImages, and their tags read back.
#include <memory>

#include "display/dib_image.h"
#include "tests/support/tagged_art.h"

std::unique_ptr<DibImage> TaggedSheet(int tile, int columns, int rows);
// The tag of the tile at pixel (x, y) of the picture (the tile's top-left corner).
TileTag ReadTag(DibImage& image, int x, int y);
