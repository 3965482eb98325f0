#pragma once
// The pictures of the rule dialogs as 8-bit images in the game palette.
#include <map>

#include "tools/art/bmp_writer.h"

// 8795: the surrender picture of the surrender offer and demand (128 x 112): a white flag
// raised over a quiet field.
std::map<int, ArtImage> DrawRuleDialogPictures();
