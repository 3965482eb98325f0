#pragma once
// The pictures of the battle displays, with the files they are written to in the program folder:
// the loss markers, 16 x 16 with index 0 around the mark ("BATTEN" the expected losses of the
// forecast, "BATTEN1" the losses of the result, bitmap 142 those of the battle scene; sources
// data/art/battle/loss_*.svg); the scene's frame pictures 145 and 146 (520 x 376, frame.svg) and
// explosion strips 8803 (7 frames of 40 x 48) and 8804 (48 x 48, for air targets; explosion.svg);
// the weapon pictures and backdrops (see data/README.md).
#include <vector>

#include "tools/mapart/art_source.h"
#include "tools/mapart/map_pictures.h"

// The list of their files stands again in tools/mapart/CMakeLists.txt.
std::vector<MapPicture> DrawBattlePictures(const ArtSources& art);
