#pragma once
// The information windows' pictures as 8-bit images in the game palette.
#include <map>

#include "tools/art/bmp_writer.h"

// The party table's header cells 8725-8734 (sort column 8836-8845) and its code-bar buttons
// 8716-8724 (normal, pressed, disabled); the party details page 8809
// the selected-party popup's background 8002 and the income notice's picture 8806.
std::map<int, ArtImage> DrawPanelPictures();
