// The map click of state 2: confirming the move where the party stands, or the target click of
// the command chosen after the move.
#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/move_acting.h"
#include "rules/move_clicks.h"
#include "rules/move_state.h"
#include "rules/victory.h"

namespace {

// Only the hex the party stands on confirms, and only when the party may stay there: its source
// when the start cell held nobody else, any other hex when it held nobody before the walk.
bool ConfirmsMove(int x, int y) {
    const CommandState& state = GetCommandState();
    if (state.afterX == state.sourceX && state.afterY == state.sourceY) {
        const uint16_t before = GetSavedStartCell().party;
        return x == state.sourceX && y == state.sourceY && (before == kNoIndex || before == state.actingParty);
    }
    return x == state.afterX && y == state.afterY && GetSavedDestinationCell().party == kNoIndex;
}

} // namespace

int ConfirmMoveTarget(uint16_t party, int x, int y) {
    const CommandState& state = GetCommandState();
    if (state.selection != kSelectDestination || !ActingParty() || !GetCellPtr(x, y))
        return 0;
    const uint16_t q = ViewParty(party) ? party : kNoIndex;
    switch (state.pending) {
    case kFireCommand:
        if (q == kNoIndex) {
            CheckVictory();
            return 0;
        }
        [[fallthrough]];
    case kMergeCommand: {
        const int done = RunPartyTargetClick(q, x, y);
        CheckVictory();
        return done;
    }
    case kBattleCommand:
        return RunPartyTargetClick(q, x, y);
    case kDestroyCommand:
        return RunDestroyClick(x, y);
    default:
        return ConfirmsMove(x, y) ? ConfirmPlainMove() : 0;
    }
}
