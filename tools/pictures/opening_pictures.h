#pragma once
// The opening's pictures in the opening folder "tv2open/", in the game palette: "openpal.bmp"
// (whose colour table is the opening's palette), the 640 x 400 title "opening.bmp" and the
// eight 640 x 400 scenes "open_00.bmp" to "open_07.bmp", each with its caption. None uses
// index 255, the key the opening copies them with.
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// Each picture by its path in the program folder.
std::map<std::string, ArtImage> DrawOpeningPictures();
