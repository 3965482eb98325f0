// The cancel button: one step back through the move state.
#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/map_redraw.h"
#include "rules/command_window_display.h"
#include "rules/map_view.h"
#include "rules/move_acting.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/party_range.h"
#include "rules/party_release.h"
#include "rules/party_sound.h"
#include "rules/target_marks.h"

// Undoes one stage per call, the latest first: the pending command, then the chosen destination,
// then the picked party. Cancelling all three takes three calls; 0 means there was nothing to
// undo.
int CancelMoveStep() {
    CommandState& state = GetCommandState();
    MoveProgress& progress = GetMoveProgress();
    const uint16_t u = state.actingParty;
    if (state.pending != kNoCommand) {
        state.pending = kNoCommand;
        ClearTargetMarks();
        RedrawViewMap();
        return 1;
    }
    if (state.selection == kSelectDestination) {
        // Back to the source: the destination as it was, the party at its source again.
        if (CellRecord* target = GetCellPtr(state.targetX, state.targetY))
            *target = GetSavedDestinationCell();
        // Written after the destination is restored, so that the party's entry stands even if both
        // are the same hex.
        SetCellParty(state.sourceX, state.sourceY, u);
        state.targetX = state.afterX = state.sourceX;
        state.targetY = state.afterY = state.sourceY;
        state.selection = kSelectParty;
        // The walk is taken back, so its steps and cost must not count towards the next one; the
        // range is then computed afresh from the source.
        progress.stepsWalked = 0;
        progress.endCost = 0;
        CalcPartyMoveRange(u, state.sourceX, state.sourceY);
        CenterViewOnHex(state.sourceX, state.sourceY, 1);
        RedrawViewMap();
        return 1;
    }
    if (state.selection == kSelectParty) {
        const int sourceX = state.sourceX;
        const int sourceY = state.sourceY;
        if (const PartyView party = ViewParty(u)) {
            party.record->status = static_cast<uint16_t>(party.record->status & ~kPartyPicked);
            // The weapon is read here, before a site-bound party's record is freed below.
            PlayPartySound(0, party.record->weapon);
            if (party.record->status & kPartySiteBound)
                FreePartyRecord(u);
        }
        // The whole saved cell goes back after the party has been dealt with, so it replaces
        // whatever the pick left in that cell.
        if (CellRecord* source = GetCellPtr(sourceX, sourceY))
            *source = GetSavedStartCell();
        progress.stepsWalked = 0;
        progress.endCost = 0;
        ResetMoveState(1);
        ClearReachGrid(GetReachGrid());
        // Nothing is picked any more: no party to command, and the tool window takes presses.
        ShowCommandWindow(0);
        RedrawViewMap();
        return 1;
    }
    return 0;
}
