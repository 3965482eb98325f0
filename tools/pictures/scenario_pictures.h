#pragma once
// The scenario list's picture: fourteen rows, each labelled with its scenario's title.
#include "tools/art/bmp_writer.h"

inline constexpr const char* kScenarioListPicture = "title2.bmp";
ArtImage DrawScenarioListPicture();
