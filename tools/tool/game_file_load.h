#pragma once
// The game a subcommand works on: the data set of the tool's own folder, and a map or game file
// installed by the scenario library's readers (which check it first).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/game_arenas.h"
#include "scenario/map_files.h"
#include "tools/tool/data_folder.h"

// A game file (of a game file's exact length) is read as a game, statistics included; any other
// file as a map. False after a message on stderr, with nothing left allocated.
inline bool LoadGameFileForTool(const char* command, const char* path) {
    if (!LoadDataFolder(nullptr))
        return false;
    std::error_code error;
    const bool game = std::filesystem::file_size(path, error) == kGameImageSize && !error;
    if (game ? ReadGameFile(path, nullptr) : ReadMapFile(path, nullptr))
        return true;
    std::fprintf(stderr, "velmora-tool %s: %s: not a readable map or game file\n", command, path);
    FreeGameArenas();
    return false;
}
