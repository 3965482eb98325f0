#pragma once
// The icons of the child window classes as 8-bit images in the game palette, by icon number:
// the platform layer serves an icon from the bitmap resource of the same number.
#include <map>

#include "tools/art/bmp_writer.h"

// 9001 the map view, 9002 the table windows, 9008 the information windows (32 x 32 each).
std::map<int, ArtImage> DrawWindowIcons();
