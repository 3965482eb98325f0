#pragma once
// The game image a host sends for the largest test map of the built data set: the bytes of its
// saved game (empty when the map cannot be loaded). The map stays loaded in the game state.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "platform/files/file_io.h"
#include "scenario/map_files.h"

inline std::vector<uint8_t> TestGameImage() {
    SetProgramFolder(VELMORA_GAME_DIR);
    const std::string map = std::string(VELMORA_GAME_DIR) + "/map/test64.vez";
    const std::string game =
        (std::filesystem::temp_directory_path() / ("velmora-bench-game-" + std::to_string(::getpid()) + ".zoz")).string();
    std::vector<uint8_t> image;
    if (AllocGameArenas() && LoadGameData() && ReadMapFile(map.c_str(), nullptr) && WriteGameFile(game.c_str()))
        ReadWholeFile(game, kGameImageSize, image);
    std::filesystem::remove(game);
    return image.size() == kGameImageSize ? image : std::vector<uint8_t>{};
}
