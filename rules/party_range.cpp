/*
 * Turns a party's fuel, loadout and nation into a query and lets CalcMoveRange fill the shared
 * reach grid, replacing what the grid held for an earlier party.
 */
#include "rules/party_range.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/cell_info.h"
#include "rules/move_range.h"
#include "rules/weapon_access.h"

int CalcPartyMoveRange(uint16_t party, int x, int y) {
    const PartyView view = ViewParty(party);
    ReachCellRecord* grid = GetReachGrid();
    if (!grid)
        return 0;
    const LoadoutRecord* pack = view ? FindLoadout(view.weapon, view.record->loadout) : nullptr;
    if (!pack || x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid) {
        ClearReachGrid(grid);
        return 0;
    }
    ReachQuery query{};
    query.grid = grid;
    query.queue = GetReachQueueBuffer();
    query.startX = static_cast<uint16_t>(x);
    query.startY = static_cast<uint16_t>(y);
    query.weapon = view.weapon;
    // The cap keeps the narrowing to 16 bits from going negative: fuel 40000 with movement 50000
    // gives 32767, fuel 30 with movement 8 gives 8.
    query.movePoints = static_cast<int16_t>(std::min<int>({view.record->fuel, pack->move, 32767}));
    query.nation = GetPartyNation(party);
    query.attackRange = 0;
    query.ignoreEnemies = 0;
    CalcMoveRange(query);
    return 1;
}
