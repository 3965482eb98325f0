#pragma once
// The pictures of production and the retirement table as 8-bit images in the game palette.
#include <map>

#include "tools/art/bmp_writer.h"

// The weapon-category sheet "category.BMP": 16 x 16 icons, column by icon column (0 to 53, see
// CategoryIconColumn), row by nation colour 0 to 7; black (index 0) around the shapes, never
// index 255.
ArtImage DrawCategorySheet();
// 8600-8622: the flags of the 23 nationalities (18 x 12); 8977-8984: the retirement table's
// header buttons "NO" to "Full" (22 high, as wide as their columns) and 8985-8992 the same as
// the sorted column.
std::map<int, ArtImage> DrawProductPictures();
