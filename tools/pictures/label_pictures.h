#pragma once
// The label window's pictures and the occupation notice's, as 8-bit images in the game palette.
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// The label popups' backgrounds 125 (terrain) and 126 (party), 150 x 99, and the occupation
// notice's scenes 8793 (five 208 x 112 cells, three to a row).
std::map<int, ArtImage> DrawLabelPictures();
// The card sheet "lavel.bmp" (384 x 480) by file name: party cards in column 0 and site cards in
// column 192, one row of 80 per nation, then the victory cards (row 320 set, row 400 broken).
std::map<std::string, ArtImage> DrawLabelCardSheet();
