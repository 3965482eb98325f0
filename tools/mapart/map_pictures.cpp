#include "tools/mapart/map_pictures.h"

#include "tools/mapart/terrain_sheet.h"

std::vector<MapPicture> DrawMapPictures(const ArtSources& art) {
    std::vector<MapPicture> pictures;
    pictures.push_back({"ter32.bmp", DrawTerrainSheet(art, 32)});
    pictures.push_back({"ter16.bmp", DrawTerrainSheet(art, 16)});
    return pictures;
}
