#pragma once
// The command window's button picture as an 8-bit image in the game palette.
#include <map>

#include "tools/art/bmp_writer.h"

// Picture 8976 (242 x 66): one 22-pixel column per command button in the button table's order
// (battle, fire, occupy, transform, destroy, repair, merge, store, load, armament change, cancel),
// rows normal (y 0), highlighted or pressed (y 22) and disabled (y 44).
std::map<int, ArtImage> DrawCommandPictures();
