/*
 * Moves a network game on from the host's idle loop, with at most one turn-flow step and one think
 * step a call, so the loop soon returns to its messages.
 */
#include "net/net_idle_step.h"

#include "model/game_arenas.h"
#include "rules/flow_flags.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/turn_flow.h"
#include "think/think_state.h"

int RunNetIdleStep() {
    if (IsSingleGame() || !IsSingleOrHost()) return 0;
    int worked = 0;
    if (IsContinuePending() && !IsNetBusy()) {
        ContinueGame();
        worked = 1;
    }
    // Read after ContinueGame, which may change the nation on move.
    const MapHeader* header = GetMapHeader();
    const NationRecord* onMove = header ? GetNationRecord(header->nationOnMove) : nullptr;
    if (IsComputerActing() && onMove && onMove->controller == kControllerComputer && !IsNetBusy()) {
        ThinkStep();
        worked = 1;
    }
    return worked;
}
