// The movement range's fill over the ring queue: a label-correcting breadth-first search that
// serves any entry costs. The reach grid holds the entry costs and queue marks while it runs.
#include <algorithm>

#include "model/game_arenas.h"
#include "rules/move_range_parts.h"

namespace move_range {

namespace {

// Each hex of the map is queued at most once at a time and the hex being expanded is not in the
// queue, so at most 4,095 entries wait at once: a ring of 4,096 never overflows.
constexpr int kQueueEntries = static_cast<int>(kReachQueueBytes / 2);
static_assert(kQueueEntries == kCells);

// Queue marks while the fill runs.
constexpr uint16_t kIdle = 0;
constexpr uint16_t kQueued = 1;

// The fill's mark of an unreached hex among those looked up: one more than the movement points,
// so that a single comparison with the held cost also keeps every cost within the points. With
// no points there is no fill and unreached hexes keep 0xFFFF.
uint16_t FillUnreachedCost(int points) {
    return points >= 0 ? static_cast<uint16_t>(points + 1) : kUnreached;
}

// Writes whole cells of the search area: word 0 stays, the entry cost, mark 0, and the
// accumulated cost `unreached`, the fill's stand-in for 0xFFFF.
void LookUpEntryCosts(const ReachQuery& query, const MoverCosts& costs, const SearchArea& area,
                      uint16_t unreached) {
    const CellRecord* const cells = GetCellTable();
    const SiteRecord* const sites = GetSiteTable();
    ReachCellRecord* const grid = query.grid;
    for (int cy = area.top; cy <= area.bottom; ++cy) {
        for (int i = cy * kMapGrid + area.first[cy]; i <= cy * kMapGrid + area.last[cy]; ++i) {
            grid[i].entryCost = EntryCost(costs, sites, cells[i]);
            grid[i].mark = kIdle;
            grid[i].cost = unreached;
        }
    }
}

// Enemy hexes become impassable and the neighbours of those able to strike zone cells. Cells
// outside the search area may be written too: the results pass clears them.
void MarkEnemies(const ReachQuery& query, const EnemyHexes& enemies, int n) {
    for (int e = 0; e < enemies.count; ++e) {
        const int x = enemies.hex[e] % kMapGrid;
        const int y = enemies.hex[e] / kMapGrid;
        query.grid[enemies.hex[e]].entryCost = kImpassable;
        if (!enemies.strikes[e])
            continue;
        for (int d = 0; d < kHexDirections; ++d) {
            int nx, ny;
            if (MapNeighbour(x, y, d, n, &nx, &ny))
                query.grid[ny * kMapGrid + nx].mark = kReachZone;
        }
    }
}

// Label-correcting breadth-first fill from the start hex, which lies on the map. Zone cells get a
// cost but are never expanded; a cell is queued again only when its cost fell while it was idle.
// Only the looked-up hexes are ever tried, and those not reached hold FillUnreachedCost. With
// `inner` every neighbour of an expanded hex lies on the map, so none is tested.
template <bool inner> void FloodFill(const ReachQuery& query, int n) {
    ReachCellRecord* const grid = query.grid;
    // Each entry is a hex's grid index (y * 64 + x) in 16 bits.
    uint16_t* const queue = reinterpret_cast<uint16_t*>(query.queue);
    constexpr unsigned kWrap = kQueueEntries - 1;
    unsigned head = 0;
    unsigned tail = 1;
    queue[0] = static_cast<uint16_t>(query.startY * kMapGrid + query.startX);
    // A hex with all six neighbours on the map has x and y from 1 to n - 2.
    const unsigned middle = static_cast<unsigned>(std::max(n - 2, 0));
    // One step into `next`. A cost not below the held one is no gain, and one beyond the points
    // is not below an unreached hex's mark; an impassable entry cost (0xFFFF) always exceeds the
    // points, which are at most 32,767.
    auto relax = [&](ReachCellRecord * next, int base) __attribute__((always_inline)) {
        const int cost = base + next->entryCost;
        if (cost >= next->cost)
            return;
        next->cost = static_cast<uint16_t>(cost);
        if (next->mark == kIdle) {
            queue[tail] = static_cast<uint16_t>(next - grid);
            tail = (tail + 1) & kWrap;
            next->mark = kQueued;
        }
    };
    while (head != tail) {
        const unsigned index = queue[head];
        head = (head + 1) & kWrap;
        ReachCellRecord* const here = grid + index;
        const int base = here->cost;
        const unsigned x = index % kMapGrid;
        const unsigned y = index / kMapGrid;
        if (inner || (x - 1 < middle && y - 1 < middle)) {
            // On odd rows the neighbours above and below lie one column further right. Written
            // out: one branch site per direction predicts far better than a loop.
            ReachCellRecord* const across = here + (y & 1);
            relax(across + kMapGrid - 1, base);
            relax(here - 1, base);
            relax(across - kMapGrid - 1, base);
            relax(across - kMapGrid, base);
            relax(here + 1, base);
            relax(across + kMapGrid, base);
        } else {
            for (int d = 0; d < kHexDirections; ++d) {
                int nx, ny;
                if (MapNeighbour(static_cast<int>(x), static_cast<int>(y), d, n, &nx, &ny))
                    relax(grid + ny * kMapGrid + nx, base);
            }
        }
        here->mark = kIdle;
    }
}

// Cells outside the search area are cleared whatever the enemies wrote there; inside it, word 0
// stays, the entry cost becomes 0, an unreached hex's cost 0xFFFF (it still holds the fill's
// `unreached`, as no cost exceeds it), and the mark 0 when unreached, else 1 unless it is a zone
// mark (without attack positions): after the fill every mark is 0 or 2, so 1 + mark / 2.
void WriteResults(const ReachQuery& query, const SearchArea& area, uint16_t unreached) {
    CellBits* const bits = GridBits(query.grid);
    const int zones = query.attackRange ? 0 : 1;
    ClearCells(bits, 0, std::min(area.top, kMapGrid) * kMapGrid);
    for (int y = area.top; y <= area.bottom; ++y) {
        const int row = y * kMapGrid;
        ClearCells(bits, row, row + area.first[y]);
        for (int i = row + area.first[y]; i <= row + area.last[y]; ++i) {
            ReachCellRecord& cell = query.grid[i];
            const bool reached = cell.cost != unreached;
            const uint16_t result = static_cast<uint16_t>(1 + ((cell.mark >> 1) & zones));
            cell.entryCost = 0;
            cell.mark = reached ? result : uint16_t{kReachNone};
            cell.cost = reached ? cell.cost : kUnreached;
        }
        ClearCells(bits, row + area.last[y] + 1, row + kMapGrid);
    }
    ClearCells(bits, std::max(area.bottom + 1, area.top) * kMapGrid, kCells);
}

} // namespace

void FillByQueue(const ReachQuery& query, const MoverCosts& costs, const SearchArea& area,
                 const EnemyHexes& enemies, int n) {
    ReachCellRecord& start = query.grid[query.startY * kMapGrid + query.startX];
    const uint16_t unreached = FillUnreachedCost(query.movePoints);
    LookUpEntryCosts(query, costs, area, unreached);
    const bool onMap = query.startX < n && query.startY < n;
    if (onMap) {
        start.entryCost = kImpassable;
        start.cost = 0;
    }
    MarkEnemies(query, enemies, n);
    if (onMap) {
        if (query.movePoints < 0)
            start.mark = kIdle; // the start is expanded, but no step fits in the points
        else if (area.inner)
            FloodFill<true>(query, n);
        else
            FloodFill<false>(query, n);
    }
    WriteResults(query, area, unreached);
    start.cost = 0; // also for a start off the map, which expands nothing
}

} // namespace move_range
