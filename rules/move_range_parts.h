#pragma once
// The pieces of one movement-range computation, shared by its two fills: the mover's entry
// costs, the hexes the fill can try, the enemies in the way, and the reach grid as whole cells.
// The fill by rows of bits serves the small entry costs of the terrain table; the fill over the
// ring queue serves any costs.
#include <bit>
#include <cstdint>

#include "model/game_arenas.h"
#include "model/party_record.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/rule_constants.h"

namespace move_range {

inline constexpr int kCells = kMapGrid * kMapGrid;

// The neighbour of (x, y) in direction d inside the n x n map, or false.
inline bool MapNeighbour(int x, int y, int d, int n, int* nx, int* ny) {
    *nx = x + kHexColumnStep[y & 1][d];
    *ny = y + kHexRowStep[d];
    return *nx >= 0 && *nx < n && *ny >= 0 && *ny < n;
}

// The entry costs of one mover, worked out once per terrain type before the cells are visited:
// one row for hexes without an edge link and one for hexes with one.
struct MoverCosts {
    uint16_t entry[2][kTerrainTypeCount];    // before the site test; terrain 0 impassable
    bool bridgeCounts[2][kTerrainTypeCount]; // a destroyed bridge on the hex stops the mover
    int cheapest;                            // the lowest entry cost of any hex
    int dearest;                             // the highest entry cost other than impassable
};

MoverCosts MakeMoverCosts(const TerrainTypeRecord* table, uint16_t moveType, uint16_t ability);

// The cost for the mover of entering `cell`, 0xFFFF when impassable.
inline uint16_t EntryCost(const MoverCosts& costs, const SiteRecord* sites, const CellRecord& cell) {
    const uint16_t t = cell.terrain < kTerrainTypeCount ? cell.terrain : 0;
    const int linked = (cell.edgeLinks & 0x3F) != 0; // an edge link in any of the six directions
    const uint16_t site = cell.site;
    if (site < kSiteCount && costs.bridgeCounts[linked][t] && sites[site].type == kBridgeType &&
        sites[site].durability == 0)
        return kImpassable;
    return costs.entry[linked][t];
}

// The hexes the fill can try, one run of columns per row: those within the steps the points can
// pay for at the cheapest entry cost, and one more.
struct SearchArea {
    int top = 0;
    int bottom = -1; // empty when below top (a start off the map)
    int first[kMapGrid];
    int last[kMapGrid];
    bool inner = false; // every hex of the area lies on the map, with all its neighbours
};

SearchArea MakeSearchArea(const ReachQuery& query, const MoverCosts& costs, int n);

// The enemy parties the mover's nation sees: each blocks its hex, and those able to strike the
// mover put their six neighbours into their zone of control.
struct EnemyHexes {
    int count = 0;
    uint16_t hex[kPartyCount]; // grid index y * 64 + x
    bool strikes[kPartyCount];
};

void FindEnemyHexes(const ReachQuery& query, EnemyHexes& enemies);

// Each cell of the reach grid as one little-endian 64-bit value: the computer player's word 0
// in bits 0-15, the entry cost in 16-31, the mark in 32-47 and the accumulated cost in 48-63.
static_assert(std::endian::native == std::endian::little && sizeof(ReachCellRecord) == sizeof(uint64_t));
// The grid lies where its arena puts it, which need not be a multiple of 8: the packed type
// has an alignment of 1 on every compiler, so none assumes more (unaligned loads cost nothing
// extra here).
struct __attribute__((packed, may_alias)) CellBits {
    uint64_t value;
};
static_assert(sizeof(CellBits) == sizeof(ReachCellRecord) && alignof(CellBits) == 1);

inline CellBits* GridBits(ReachCellRecord* grid) {
    return reinterpret_cast<CellBits*>(grid);
}

// Cells [from, to) get entry cost and mark 0 and the accumulated cost 0xFFFF; word 0 stays.
// The loop over whole cells vectorises.
inline void ClearCells(CellBits* bits, int from, int to) {
#pragma GCC unroll 4
    for (int i = from; i < to; ++i)
        bits[i].value = (bits[i].value & 0xFFFF) | (uint64_t{kUnreached} << 48);
}

// Unreached hexes of the area next to a reached one get the attack mark when the mover's
// nation sees them (or the fog is off). The grid holds the final costs.
void MarkAttackPositions(const ReachQuery& query, const SearchArea& area);

// The fill by rows of bits, for a start on the map and movement points of 0 or more. Writes the
// whole grid. False, with nothing written, when an entry cost is beyond its reach.
bool FillByRows(const ReachQuery& query, const MoverCosts& costs, const SearchArea& area,
                const EnemyHexes& enemies, int n);

// The fill over the ring queue, for any start and points. Writes the whole grid.
void FillByQueue(const ReachQuery& query, const MoverCosts& costs, const SearchArea& area,
                 const EnemyHexes& enemies, int n);

} // namespace move_range
