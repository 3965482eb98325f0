/*
 * Prepares the game state in a fixed order: folder, arenas, data. A failed load frees the arenas
 * again.
 */
#include "tools/tool/data_folder.h"

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"

bool LoadDataFolder(const char* dir) {
    if (dir) {
        SetProgramFolder(dir);
    }
    if (!AllocGameArenas()) {
        return false;
    }
    if (!LoadGameData()) {
        FreeGameArenas();
        return false;
    }
    return true;
}
