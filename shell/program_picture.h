#pragma once
// Pictures of the program folder that a screen may do without.
#include <memory>

#include "display/dib_image.h"

// The picture of that file name in the program folder; an empty picture (size 0, drawn as
// nothing) when the file is missing.
std::unique_ptr<DibImage> LoadProgramPicture(const char* file);
