// Draws the map artwork from the SVG sources in data/art into the program folder: the terrain,
// coast, road and party sheets, the label overlay, the HQ map's marks, the bitmap resources
// of the map view (work cells, marker, site and digit sheets, the HQ colour strip and buttons),
// and the pictures of the battle displays.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/bmp_writer.h"
#include "tools/mapart/battle_pictures.h"
#include "tools/mapart/map_pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-mapart <art source folder> <program folder>\n");
        return 2;
    }
    try {
        const ArtSources art(argv[1]);
        const std::filesystem::path program = argv[2];
        std::vector<MapPicture> pictures = DrawMapPictures(art);
        for (MapPicture& picture : DrawBattlePictures(art)) pictures.push_back(std::move(picture));
        for (const MapPicture& picture : pictures) {
            const std::filesystem::path path = program / picture.file;
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
            std::string error;
            if (!WriteBmp8(path.string(), picture.image, GamePalette(), &error)) throw std::runtime_error(error);
        }
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "velmora-mapart: %s\n", fault.what());
        return 1;
    }
    return 0;
}
