// The game as the main frame keeps it: running until the game is over.
#include "rules/game_active.h"
#include "rules/game_over.h"
#include "tools/tool/tool_game_state.h"

namespace {
int gGameActive = 0;
} // namespace

void SetToolGameActive(int active) {
    gGameActive = active;
}
int IsGameActive() {
    return gGameActive;
}
void SetGameOver() {
    gGameActive = 0;
}
