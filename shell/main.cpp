// Program start: allocates the game state, then stops where the start-up is built so far.
#include <cstdio>

#include "model/game_arenas.h"

int main() {
    if (!AllocGameArenas()) return 1;
    std::puts("velmora: the game state is ready; the main window is not built yet.");
    FreeGameArenas();
    return 0;
}
