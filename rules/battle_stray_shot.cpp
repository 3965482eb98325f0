// Where a long shot that went astray lands: a neighbour of the target chosen from the fixed
// sequence, so every machine of a network game picks the same one.
#include "model/random_sources.h"
#include "rules/battle.h"
#include "rules/cell_info.h"
#include "rules/hex_geometry.h"

namespace {

// On the map of this game, not only on the 64 x 64 grid: the rows and columns from the map size
// on are no part of the map the players see, so a shot landing there would put its cursor and
// its battle record on a hex off the map.
bool OnMap(const CellInfoRecord& cell) {
    const int size = GetMapSize();
    return cell.x >= 0 && cell.y >= 0 && cell.x < size && cell.y < size;
}

} // namespace

int ShotGoesAstray() {
    return NextFixedPercent() % 6 == 0 ? 1 : 0;
}

uint16_t PickStrayTarget(uint16_t* x, uint16_t* y) {
    const int k = NextFixedPercent() % 6;
    CellInfoRecord around[6];
    GetNeighbourCellInfo(*x, *y, around);
    int landing = k >= 0 && OnMap(around[k]) ? k : -1;
    for (int i = 0; i < 6 && landing < 0; ++i)
        if (OnMap(around[i]))
            landing = i;
    if (landing < 0)
        return kNoIndex;
    *x = static_cast<uint16_t>(around[landing].x);
    *y = static_cast<uint16_t>(around[landing].y);
    // The digest names only used parties, so a damaged cell word counts as an empty hex.
    return around[landing].party;
}
