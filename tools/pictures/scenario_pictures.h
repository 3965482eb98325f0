#pragma once
// The scenario list's picture (fourteen rows, each labelled with its scenario's title) and the
// briefing's three page backgrounds, light where the black text and the mini-map go.
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// Each picture by its file name in the program folder.
std::map<std::string, ArtImage> DrawScenarioPictures();
