#pragma once
// Every picture of the map artwork, with the file it is written to in the program folder.
#include <string>
#include <vector>

#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

struct MapPicture {
    std::string file;  // relative to the program folder, spelled as the program asks for it
    ArtImage image;
};

// The pictures; the list of their files stands again in tools/mapart/CMakeLists.txt.
std::vector<MapPicture> DrawMapPictures(const ArtSources& art);
