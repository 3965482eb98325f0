// The map click of state 1: where the picked party goes, or what the pending command acts on.
#include "model/game_arenas.h"
#include "rules/action_predicates.h"
#include "rules/command_state.h"
#include "rules/move_acting.h"
#include "rules/move_clicks.h"
#include "rules/move_state.h"
#include "rules/sighting.h"

int SelectMoveTarget(uint16_t party, int x, int y) {
    CommandState& state = GetCommandState();
    const MapHeader* header = GetMapHeader();
    const CellRecord* cell = GetCellPtr(x, y);
    if (state.selection != kSelectParty || !ActingParty() || !header || !cell)
        return 0;
    const CellRecord savedStart = GetSavedStartCell();
    const bool atSource = x == state.sourceX && y == state.sourceY;
    // A party that came out of a site or a carrier finds nobody at its source.
    const PartyView clicked = (atSource && savedStart.party == kNoIndex) ? PartyView{} : ViewParty(party);
    const uint16_t q = clicked ? party : kNoIndex;
    switch (state.pending) {
    case kBattleCommand:
    case kFireCommand:
    case kMergeCommand:
        return RunPartyTargetClick(q, x, y);
    case kDestroyCommand:
        return RunDestroyClick(x, y);
    default:
        break;
    }
    if (!IsReachable(x, y))
        return 0;
    const bool free = !clicked ||
                      !IsHexSeenByNation(x, y, header->nationOnMove, clicked.weapon->targetClass) ||
                      (state.pending == kNoCommand && atSource && savedStart.party == state.actingParty);
    if (free)
        return WalkToHex(x, y);
    // A visible party there: the move goes on only to be stored into it or loaded onto it. The
    // predicates read the destination's saved cell, so it is saved first and put back on no.
    const CellRecord keptDestination = GetSavedDestinationCell();
    const uint16_t keptX = state.targetX;
    const uint16_t keptY = state.targetY;
    state.targetX = static_cast<uint16_t>(x);
    state.targetY = static_cast<uint16_t>(y);
    state.selection = kSelectDestination;
    SetSavedDestinationCell(*cell);
    if ((CanStore(state.actingParty) || CanLoad(state.actingParty)) && WalkToHex(x, y))
        return 1;
    state.targetX = keptX;
    state.targetY = keptY;
    state.selection = kSelectParty;
    SetSavedDestinationCell(keptDestination);
    return 0;
}
