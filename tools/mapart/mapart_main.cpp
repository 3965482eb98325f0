// Draws the map artwork from the SVG sources in data/art into the program folder: the terrain,
// coast, road and party sheets, the label overlay, the HQ map's marks, and the bitmap resources
// of the map view (work cells, marker, site and digit sheets, the HQ colour strip and buttons).
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/art/bmp_writer.h"
#include "tools/mapart/map_pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-mapart <art source folder> <program folder>\n");
        return 2;
    }
    try {
        const ArtSources art(argv[1]);
        const std::filesystem::path program = argv[2];
        for (const MapPicture& picture : DrawMapPictures(art)) {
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
