// The movement range's fill by rows of bits: Dijkstra's search taken one accumulated cost at a
// time, each cost's hexes found all at once with a map row as one 64-bit word (bit x = column x).
// A hex is reached at cost c when it is not reached yet and a neighbour left from, reached at
// c minus the hex's entry cost, is next to it. It serves entry costs up to kMaxRowCost, which
// covers the terrain table; the grid is cleared once and each reached cell written once.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "model/game_arenas.h"
#include "rules/move_range_parts.h"

namespace move_range {

namespace {

constexpr int kMaxRowCost = 15;
// The frontiers kept: those of the last kMaxRowCost costs, which a step can still come from.
constexpr int kLevels = kMaxRowCost + 1;
// Entry costs 0 to kMaxRowCost have a set of hexes each; this one gathers the hexes never entered.
constexpr int kNeverEntered = kLevels;

// A set of hexes: row[y + 1] holds map row y, with an empty row above and below so that the
// neighbour rows of any map row are read without a test. Only rows top to bottom may hold bits.
struct HexRows {
    uint64_t row[kMapGrid + 2];
    int top;
    int bottom;
};

void MakeEmpty(HexRows& set) {
    std::memset(set.row, 0, sizeof set.row);
    set.top = kMapGrid;
    set.bottom = -1;
}

// Adds to `to` the hexes of rows top to bottom with a neighbour in `from`, within `mask`.
// In the same row the neighbours are the columns x - 1 and x + 1; in the rows above and below,
// x - 1 and x from an even row and x and x + 1 from an odd row, which is shifted to the right.
void AddNeighbours(const HexRows& from, const uint64_t* mask, int top, int bottom, HexRows& to) {
    top = std::max(top, from.top - 1);
    bottom = std::min(bottom, from.bottom + 1);
    for (int y = top; y <= bottom; ++y) {
        const uint64_t* rows = from.row + y + 1;
        const uint64_t vertical = rows[-1] | rows[1];
        const uint64_t across = (y & 1) ? vertical | (vertical >> 1) : vertical | (vertical << 1);
        to.row[y + 1] |= ((rows[0] << 1) | (rows[0] >> 1) | across) & mask[y];
    }
    to.top = std::min(to.top, top);
    to.bottom = std::max(to.bottom, bottom);
}

// The hexes of the search area by entry cost: byCost[e] for costs 0 to kMaxRowCost that are
// within the points, and which of those sets hold any hex (bit e of `present`). Enemy hexes
// and the start are never entered.
struct CostRows {
    uint64_t byCost[kLevels][kMapGrid];
    uint32_t present = 0;
};

void SortHexesByCost(const ReachQuery& query, const MoverCosts& costs, const SearchArea& area,
                     const EnemyHexes& enemies, CostRows& sets) {
    // The set of each terrain type without and with an edge link, and whether a destroyed
    // bridge on the hex stops the mover.
    constexpr uint8_t kBridgeStops = 0x80;
    const int limit = std::min<int>(query.movePoints, kMaxRowCost);
    uint8_t sortOf[kTerrainTypeCount][2];
    for (int t = 0; t < kTerrainTypeCount; ++t) {
        for (int linked = 0; linked < 2; ++linked) {
            const int cost = costs.entry[linked][t];
            sortOf[t][linked] = static_cast<uint8_t>((cost <= limit ? cost : kNeverEntered) |
                                                     (costs.bridgeCounts[linked][t] ? kBridgeStops : 0));
        }
    }
    const SiteRecord* const sites = GetSiteTable();
    for (int y = area.top; y <= area.bottom; ++y) {
        uint64_t rows[kLevels + 1] = {};
        const CellRecord* cell = GetCellTable() + y * kMapGrid + area.first[y];
        const CellRecord* const end = cell + (area.last[y] - area.first[y] + 1);
        for (uint64_t column = uint64_t{1} << area.first[y]; cell != end; ++cell, column <<= 1) {
            const unsigned sort =
                sortOf[cell->terrain < kTerrainTypeCount ? cell->terrain : 0][(cell->edgeLinks & 0x3F) != 0];
            const uint16_t site = cell->site;
            const bool stopped = site < kSiteCount && (sort & kBridgeStops) &&
                                 sites[site].type == kBridgeType && sites[site].durability == 0;
            rows[stopped ? kNeverEntered : sort & ~kBridgeStops] |= column;
        }
        for (int e = 0; e < kLevels; ++e) {
            sets.byCost[e][y] = rows[e];
            sets.present |= rows[e] ? 1u << e : 0;
        }
    }
    // Enemy hexes are blocked; the start is never entered again.
    uint64_t blocked[kMapGrid] = {};
    for (int e = 0; e < enemies.count; ++e)
        blocked[enemies.hex[e] / kMapGrid] |= uint64_t{1} << (enemies.hex[e] % kMapGrid);
    blocked[query.startY] |= uint64_t{1} << query.startX;
    for (uint32_t left = sets.present; left; left &= left - 1) {
        uint64_t* const rows = sets.byCost[std::countr_zero(left)];
        for (int y = area.top; y <= area.bottom; ++y)
            rows[y] &= ~blocked[y];
    }
}

// The zone cells of the enemies able to strike the mover, on the map; the start, which is
// always left from, is none.
void FindZones(const ReachQuery& query, const EnemyHexes& enemies, int n, uint64_t* zone) {
    for (int e = 0; e < enemies.count; ++e) {
        if (!enemies.strikes[e])
            continue;
        for (int d = 0; d < kHexDirections; ++d) {
            int nx, ny;
            if (MapNeighbour(enemies.hex[e] % kMapGrid, enemies.hex[e] / kMapGrid, d, n, &nx, &ny))
                zone[ny] |= uint64_t{1} << nx;
        }
    }
    zone[query.startY] &= ~(uint64_t{1} << query.startX);
}

// Hexes entered at no cost join the cost they are reached from: the new hexes of `level` that
// are left from reach their free neighbours, and so on while that finds more.
void AddFreeSteps(const uint64_t* free, const uint64_t* zone, const uint64_t* reached, const SearchArea& area,
                  HexRows& level) {
    HexRows from = level;
    for (;;) {
        for (int y = from.top; y <= from.bottom; ++y)
            from.row[y + 1] &= ~zone[y];
        HexRows next;
        MakeEmpty(next);
        AddNeighbours(from, free, area.top, area.bottom, next);
        uint64_t any = 0;
        for (int y = next.top; y <= next.bottom; ++y) {
            next.row[y + 1] &= ~(reached[y] | level.row[y + 1]);
            level.row[y + 1] |= next.row[y + 1];
            any |= next.row[y + 1];
        }
        if (!any)
            return;
        level.top = std::min(level.top, next.top);
        level.bottom = std::max(level.bottom, next.bottom);
        from = next;
    }
}

} // namespace

bool FillByRows(const ReachQuery& query, const MoverCosts& costs, const SearchArea& area,
                const EnemyHexes& enemies, int n) {
    const int points = query.movePoints;
    // Costs beyond the points are never paid; others beyond kMaxRowCost need the queue.
    if (costs.dearest > kMaxRowCost && points > kMaxRowCost)
        return false;
    CostRows sets;
    SortHexesByCost(query, costs, area, enemies, sets);
    uint64_t zone[kMapGrid] = {};
    FindZones(query, enemies, n, zone);
    const int longestStep = std::bit_width(sets.present >> 1); // the dearest step, 0 when none costs
    ClearCells(GridBits(query.grid), 0, kCells);
    ReachCellRecord* const grid = query.grid;
    // Zone marks are results only without attack positions.
    const uint64_t zoneMarksShown = query.attackRange ? 0 : ~uint64_t{0};
    uint64_t reached[kMapGrid] = {};
    HexRows frontier[kLevels]; // of cost c in frontier[c % kLevels]: the hexes reached and left from
    for (HexRows& set : frontier)
        MakeEmpty(set);
    int idle = 0; // costs in a row that left from no hex
    for (int c = 0; c <= points; ++c) {
        HexRows& level = frontier[c % kLevels];
        MakeEmpty(level);
        if (c == 0) {
            level.row[query.startY + 1] = uint64_t{1} << query.startX;
            level.top = level.bottom = query.startY;
        }
        for (uint32_t steps = sets.present & ~1u; steps; steps &= steps - 1) {
            const int e = std::countr_zero(steps);
            if (e <= c)
                AddNeighbours(frontier[(c - e) % kLevels], sets.byCost[e], area.top, area.bottom, level);
        }
        for (int y = level.top; y <= level.bottom; ++y)
            level.row[y + 1] &= ~reached[y];
        if (sets.present & 1)
            AddFreeSteps(sets.byCost[0], zone, reached, area, level);
        // Each new hex gets its cost and mark 1 (the mark and cost words as one 32-bit value), a
        // zone hex mark 2; those in a zone are not left from.
        const uint32_t reachedWords = 1 | static_cast<uint32_t>(c) << 16;
        uint64_t any = 0;
        for (int y = level.top; y <= level.bottom; ++y) {
            const uint64_t found = level.row[y + 1];
            uint8_t* const row =
                reinterpret_cast<uint8_t*>(grid + y * kMapGrid) + offsetof(ReachCellRecord, mark);
            for (uint64_t bits = found; bits; bits &= bits - 1)
                std::memcpy(row + std::countr_zero(bits) * sizeof(ReachCellRecord), &reachedWords, 4);
            for (uint64_t bits = found & zone[y] & zoneMarksShown; bits; bits &= bits - 1)
                grid[y * kMapGrid + std::countr_zero(bits)].mark = kReachZone;
            reached[y] |= found;
            level.row[y + 1] = found & ~zone[y];
            any |= level.row[y + 1];
        }
        idle = any ? 0 : idle + 1;
        if (idle >= longestStep)
            break; // every step from the frontiers kept lands beyond the points or nowhere
    }
    return true;
}

} // namespace move_range
