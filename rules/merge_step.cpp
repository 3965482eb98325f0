/*
 * Joins the acting party to the target party of the shared command state. MergeStep places both,
 * then either merges them or puts them back; ExecMergeStep turns its answer into a completed order
 * or a cancelled command.
 */
#include "rules/merge_step.h"

#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/detach_party.h"
#include "rules/map_redraw.h"
#include "rules/move_state.h"
#include "rules/order_relay.h"
#include "rules/party_merge.h"
#include "rules/target_marks.h"

int MergeStep() {
    const CommandState& command = GetCommandState();
    const PartyView source = ViewParty(command.actingParty);
    const PartyView destination = ViewParty(command.targetParty);
    if (!source || !destination)
        return 0;
    const PlacedParties placed = PlaceCommandParties(source, destination);
    // A party cannot merge into itself, so equal indices are refused like differing nations.
    if (command.actingNation == command.targetNation && command.actingParty != command.targetParty) {
        DetachActingParty();
        return MergeParties(command.actingParty, command.targetParty);
    }
    RestoreCommandParties(placed);
    return 0;
}

void ExecMergeStep() {
    CommandState& command = GetCommandState();
    // The acting party is left set here, which is how RunPartyTargetClick recognises a merge that
    // failed.
    if (!MergeStep()) {
        ClearTargetMarks();
        command.pending = kNoCommand;
        ShowCommandWindow(1);
        return;
    }
    command.afterX = command.targetX;
    command.afterY = command.targetY;
    FinishMove();
    ClearTargetMarks();
    RelayOrder();
    ResetMoveState(1);
    RedrawViewMap();
}
