#pragma once
// The shell's pictures as 8-bit images in the game palette.
#include <map>

#include "tools/art/bmp_writer.h"

// Every picture by its bitmap resource number.
std::map<int, ArtImage> DrawShellPictures();
