// The small questions and resets of the move state: the saved cell the acting party stands in,
// whether a hex was reached, the reset to state 0 and the clearing of the target marks.
#include <cstring>

#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/target_marks.h"

// Finds where the acting party stands from the command state and the saved cells, not the live
// map, whose party word the pick overwrites; GetActingCellInfo builds its record on that answer.
// The other functions put the command state back to its empty values, test hexes against the reach
// grid and strip target marks from the view cells.
CellRecord GetMoveStartCell(int* x, int* y) {
    const CommandState& state = GetCommandState();
    // With source (3, 4) and target (5, 4), the answer stays (3, 4) until the selection becomes
    // kSelectDestination.
    const bool atStart = (state.targetX == state.sourceX && state.targetY == state.sourceY) ||
                         state.selection != kSelectDestination;
    *x = atStart ? state.sourceX : state.targetX;
    *y = atStart ? state.sourceY : state.targetY;
    return atStart ? GetSavedStartCell() : GetSavedDestinationCell();
}

void GetActingCellInfo(CellInfoRecord* info) {
    int x = 0;
    int y = 0;
    const CellRecord cell = GetMoveStartCell(&x, &y);
    info->x = static_cast<int16_t>(x);
    info->y = static_cast<int16_t>(y);
    info->terrain = cell.terrain;
    for (int c = 0; c < 6; ++c)
        info->masks[c] = cell.sightMask[c];
    info->edgeLinks = cell.edgeLinks;
    info->party = GetPartyPointers(cell.party, &info->partyRecord, &info->weaponRecord) ? cell.party : kNoIndex;
    SiteRecord* sites = GetSiteTable();
    // An index outside the site table or a record without a type gives kNoIndex and a null pointer
    // together.
    const bool hasSite = sites && cell.site < kSiteCount && sites[cell.site].type != kNoIndex;
    info->site = hasSite ? cell.site : kNoIndex;
    info->siteRecord = hasSite ? &sites[cell.site] : nullptr;
}

// With repair 0 the cell party words are not repaired and the previous answer survives the reset.
void ResetMoveState(int repair) {
    if (repair)
        RepairCellPartyWords();
    CommandState& state = GetCommandState();
    state.actingParty = kNoIndex;
    state.actingNation = kNoNation;
    state.sourceX = state.sourceY = kOffMap;
    state.targetX = state.targetY = kOffMap;
    state.afterX = state.afterY = kOffMap;
    state.targetPartyX = state.targetPartyY = kOffMap;
    state.selection = kSelectNothing;
    state.pending = kNoCommand;
    if (repair)
        state.answer = 0;
}

int IsReachable(int x, int y) {
    const ReachCellRecord* grid = GetReachGrid();
    if (!grid || x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid)
        return 0;
    // The start hex, at cost 0, counts as reachable too.
    return grid[y * kMapGrid + x].cost != kUnreached ? 1 : 0;
}

void ClearTargetMarks() {
    if (ViewCellRecord* view = GetViewCellTable()) {
        for (int i = 0; i < kMapGrid * kMapGrid; ++i) {
            uint32_t flags = 0;
            // Copying the bytes avoids assuming that the field is an aligned 32-bit word.
            std::memcpy(&flags, &view[i].flags, sizeof flags);
            flags &= ~static_cast<uint32_t>(kViewTargetMark);
            std::memcpy(&view[i].flags, &flags, sizeof flags);
        }
    }
    SetTargetMarking(0);
}
