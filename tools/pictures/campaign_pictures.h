#pragma once
// The campaign screens' pictures, in the game palette: "classup.bmp" (150 x 200, the commander's
// shoulder board, program folder) and the hatch "AMIBMP" (20 x 16, bitmap resource by name)
// laid over the flags of nationalities a rank does not allow: white dots on black, so that
// copying it with OR whitens every other pixel.
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// Each picture by its path in the program folder.
std::map<std::string, ArtImage> DrawCampaignPictures();
