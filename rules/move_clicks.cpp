/*
 * Carries map clicks through to their effect on the shared command state. Target clicks first
 * check the target mark, which a computer player may do without, then record the target and hand
 * over to the step functions. WalkToHex chooses a destination and walks there, while
 * ConfirmPlainMove and RunDestroyClick commit the move. Values needed after a step are copied
 * beforehand, because a step can reset the command state.
 */
#include "rules/move_clicks.h"

#include <cstring>

#include "model/game_arenas.h"
#include "rules/action_steps.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/flow_flags.h"
#include "rules/map_redraw.h"
#include "rules/merge_step.h"
#include "rules/move_acting.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/order_relay.h"
#include "rules/target_marks.h"
#include "rules/victory.h"
#include "rules/window_refresh.h"

int IsMarkedTarget(int x, int y) {
    const ViewCellRecord* view = GetViewCellTable();
    if (!view || x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid)
        return 0;
    uint32_t flags = 0;
    // Copying the bytes reads the flags as one 32-bit word whatever their declared type or
    // alignment.
    std::memcpy(&flags, &view[y * kMapGrid + x].flags, sizeof flags);
    return (flags & kViewTargetMark) ? 1 : 0;
}

int RunPartyTargetClick(uint16_t party, int x, int y) {
    CommandState& state = GetCommandState();
    const uint32_t pending = state.pending;
    if (!IsMarkedTarget(x, y) && !IsComputerActing())
        return 0;
    // Fire is the one command that accepts a hex without a party; its target nation then becomes
    // kNoNation.
    if (party == kNoIndex && pending != kFireCommand)
        return 0;
    const PartyView acting = ActingParty();
    if (!acting)
        return 0;
    // The site-bound flag, start cell and source hex are taken now for the restore after the step,
    // when the state may already be reset.
    const bool siteBound = (acting.record->status & kPartySiteBound) != 0;
    const CellRecord savedStart = GetSavedStartCell();
    const int sourceX = state.sourceX;
    const int sourceY = state.sourceY;
    state.targetParty = party;
    state.targetNation = party == kNoIndex ? kNoNation : GetPartyNation(party);
    state.targetPartyX = static_cast<uint16_t>(x);
    state.targetPartyY = static_cast<uint16_t>(y);
    ShowCommandWindow(0);
    EnableToolAndCommand(0, 1);
    int done = 0;
    if (pending == kBattleCommand) {
        done = ExecAttackStep();
    } else if (pending == kFireCommand) {
        done = ExecFireStep();
    } else {
        ExecMergeStep();
        // ExecMergeStep returns nothing, so success is read from the acting party, which is gone
        // once the completed order has reset the state.
        done = state.actingParty == kNoIndex ? 1 : 0;
    }
    EnableToolAndCommand(1, 1);
    // A merge that did not happen shows the command window itself.
    if (!done && pending != kMergeCommand)
        ShowCommandWindow(1);
    // A built-in party of a site leaves the site's hex as it was.
    if (done && siteBound && pending != kMergeCommand) {
        if (CellRecord* cell = GetCellPtr(sourceX, sourceY))
            *cell = savedStart;
    }
    if (pending == kBattleCommand)
        CheckVictory();
    return done;
}

int RunDestroyClick(int x, int y) {
    if (!IsMarkedTarget(x, y) && !IsComputerActing())
        return 0;
    CommandState& state = GetCommandState();
    const uint16_t u = state.actingParty;
    if (!ViewParty(u))
        return 0;
    ClearReachGrid(GetReachGrid());
    // The move ends on the destination hex, while the clicked site goes into the separate target
    // party coordinates.
    state.afterX = state.targetX;
    state.afterY = state.targetY;
    state.targetPartyX = static_cast<uint16_t>(x);
    state.targetPartyY = static_cast<uint16_t>(y);
    ShowCommandWindow(0);
    // One charge for the move and the attack: the steps walked, whoever acts.
    CommitUnitMove();
    ExecSiteAttack();
    ClearTargetMarks();
    // Uses the index copied at the start and runs before the reset, while the walked steps are
    // still available.
    ConsumeMoveFuel(u);
    RelayOrder();
    ResetMoveState(1);
    RedrawViewMap();
    RefreshChildren();
    return 1;
}

int WalkToHex(int x, int y) {
    CommandState& state = GetCommandState();
    const CellRecord* cell = GetCellPtr(x, y);
    if (!cell || !IsPathTracedTo(x, y))
        return 0;
    state.targetX = state.afterX = static_cast<uint16_t>(x);
    state.targetY = state.afterY = static_cast<uint16_t>(y);
    state.selection = kSelectDestination;
    // Saved before the walk can write the party into the cell, so that CancelMoveStep can put it
    // back unchanged.
    SetSavedDestinationCell(*cell);
    const int stopped = WalkMovePath();
    // A walk that was stopped keeps its reach grid; a completed one has no more use for it.
    if (!stopped)
        ClearReachGrid(GetReachGrid());
    ShowCommandWindow(0);
    return 1;
}

// Expects WalkToHex to have set the destination already, since it takes no hex of its own.
int ConfirmPlainMove() {
    FinishMove();
    CheckVictory();
    RelayOrder();
    GetCommandState().selection = kSelectNothing;
    ResetMoveState(1);
    return 1;
}
