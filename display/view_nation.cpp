/*
 * Keeps the header's viewing nation in step with the game: the nation on move in a single game,
 * this machine's own nation otherwise. GetViewNation works its answer out afresh and does not read
 * the stored value.
 */
#include "display/view_nation.h"

#include "model/game_arenas.h"
#include "rules/game_active.h"
#include "rules/map_redraw.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/own_nation.h"
#include "rules/sighting.h"

void SetViewNation(int nation, int redraw) {
    MapHeader* header = GetMapHeader();
    if (header == nullptr || nation < 1 || nation > 4) return;
    header->viewingNation = static_cast<uint16_t>(nation);
    if (redraw) RedrawViewMap();
}

void UpdateViewNation(int redraw) {
    const MapHeader* header = GetMapHeader();
    if (header == nullptr) return;
    if (IsSingleGame()) {
        const int onMove = header->nationOnMove;
        // On a computer's turn the stored nation stays, so the map keeps the last viewer's sight.
        if (onMove >= 1 && onMove <= 4 && GetNationTable()[onMove - 1].controller != kControllerComputer)
            SetViewNation(onMove, redraw);
    } else {
        // The index counts from 0 and nations from 1.
        SetViewNation(GetOwnNationIndex() + 1, redraw); // this machine's nation
    }
    ComputeSighting();
}

int GetViewNation() {
    const MapHeader* header = GetMapHeader();
    if (header == nullptr || !IsGameActive()) return 0;
    if (!IsSingleGame()) return GetOwnNationIndex() + 1;
    const int onMove = header->nationOnMove;
    if (onMove >= 1 && onMove <= 4 && GetNationTable()[onMove - 1].controller == kControllerPerson) return onMove;
    // While no person is on move, the view falls to the nation FindHumanNation gives.
    return FindHumanNation();
}
