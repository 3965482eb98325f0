// The rules' entry into the computer player. It stands alone in its file so that a test program
// answering the rules' calls itself can still link the think library.
#include "rules/computer_player.h"
#include "think/think_state.h"

int StartThink(ReachCellRecord* grid, uint8_t* workArea) {
    return PrepareThinkRun(grid, workArea);
}
