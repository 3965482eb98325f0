// Program start: allocates the game state and loads the data set from the program folder (the
// executable's own folder), then stops where the start-up is built so far.
#include <cstdio>

#include "model/game_arenas.h"
#include "model/game_data.h"

int main() {
    if (!AllocGameArenas()) return 1;
    if (!LoadGameData()) {
        FreeGameArenas();
        return 1;
    }
    std::puts("velmora: the data set loaded; the main window is not built yet.");
    FreeGameArenas();
    return 0;
}
