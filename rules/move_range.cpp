#include "rules/move_range.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/game_arenas.h"
#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"

namespace {

constexpr int kCells = kMapGrid * kMapGrid;
// Each hex of the map is queued at most once at a time and the hex being expanded is not in the
// queue, so at most 4,095 entries wait at once: a ring of 4,096 never overflows.
constexpr int kQueueEntries = static_cast<int>(kReachQueueBytes / 2);
static_assert(kQueueEntries == kCells);

constexpr uint16_t kRoadTerrain = 18;
constexpr uint16_t kShoal = 5;
constexpr uint16_t kShallowSea = 6;
constexpr uint16_t kRiver = 7;
constexpr uint16_t kDeepRiver = 8;
constexpr uint16_t kInfantry = 4;
constexpr uint16_t kEdgeLinkBits = 0x3F;
constexpr uint16_t kNoZoneStatus = kPartyHeld | kPartyCarried | kPartyStowed | kPartyStowed2 | kPartyDisabled;

// Ability flags that open water terrain.
constexpr uint16_t kMayEnterDeepRiver = 0x0010;
constexpr uint16_t kMayEnterShallowSea = 0x0020;
constexpr uint16_t kMayEnterShoal = 0x0040;
constexpr uint16_t kMayEnterRiver = 0x0080;

// Queue marks while the fill runs.
constexpr uint16_t kIdle = 0;
constexpr uint16_t kQueued = 1;

ReachQuery gCurrentQuery = {};

// The neighbour of (x, y) in direction d inside the n x n map, or false.
inline bool MapNeighbour(int x, int y, int d, int n, int* nx, int* ny) {
    *nx = x + kHexColumnStep[y & 1][d];
    *ny = y + kHexRowStep[d];
    return *nx >= 0 && *nx < n && *ny >= 0 && *ny < n;
}

// The terrain row's cost. Terrain 0 (entry forbidden) and words outside the tables are
// impassable for every movement type.
inline uint16_t TerrainCost(const TerrainTypeRecord* table, uint16_t terrain, uint16_t moveType) {
    if (terrain == 0 || terrain >= kTerrainTypeCount || moveType >= kMoveTypeCount)
        return kImpassable;
    return table[terrain].moveCost[moveType];
}

inline uint16_t SiteAwareCost(const TerrainTypeRecord* table, const SiteRecord* sites, uint16_t terrain,
                              uint16_t moveType, uint16_t site) {
    if (site < kSiteCount && sites[site].type == kBridgeType && sites[site].durability == 0 &&
        moveType != kInfantry)
        return kImpassable;
    return TerrainCost(table, terrain, moveType);
}

// The ability flag a water terrain asks of a ground, amphibious or naval mover (0: none asked).
inline uint16_t WaterFlagNeeded(uint16_t terrain, bool naval) {
    switch (terrain) {
    case kShoal:
        return kMayEnterShoal;
    case kShallowSea:
        return kMayEnterShallowSea;
    case kDeepRiver:
        return kMayEnterDeepRiver;
    case kRiver:
        return naval ? 0 : kMayEnterRiver;
    default:
        return 0;
    }
}

// The entry costs of one mover, worked out once per terrain type before the cells are visited:
// one row for hexes without an edge link and one for hexes with one.
struct MoverCosts {
    uint16_t entry[2][kTerrainTypeCount]; // before the site test; terrain 0 impassable
    bool bridgeCounts[2][kTerrainTypeCount]; // a destroyed bridge on the hex stops the mover
    int cheapest; // the lowest entry cost of any hex
};

MoverCosts MakeMoverCosts(const TerrainTypeRecord* table, uint16_t moveType, uint16_t ability) {
    MoverCosts costs{};
    const bool air = moveType <= 1;
    const bool naval = moveType == 6 || moveType == 7;
    const bool usesRoads = moveType >= 2 && moveType <= 4;
    const bool usesSites = !air && moveType != kInfantry;
    const uint16_t road = TerrainCost(table, kRoadTerrain, moveType);
    costs.cheapest = usesRoads ? road : kImpassable;
    for (uint16_t t = 0; t < kTerrainTypeCount; ++t) {
        const uint16_t need = air ? 0 : WaterFlagNeeded(t, naval);
        const uint16_t offRoad = need && !(ability & need) ? kImpassable : TerrainCost(table, t, moveType);
        // An edge link makes a ground mover pay the road's cost, but not on a bridge.
        const bool roadCounts = usesRoads && t != 0 && t != kBridgeType;
        costs.entry[0][t] = offRoad;
        costs.entry[1][t] = roadCounts ? road : offRoad;
        costs.bridgeCounts[0][t] = usesSites;
        costs.bridgeCounts[1][t] = usesSites && !roadCounts;
        costs.cheapest = std::min<int>(costs.cheapest, offRoad);
    }
    return costs;
}

inline uint16_t EntryCost(const MoverCosts& costs, const SiteRecord* sites, const CellRecord& cell) {
    const uint16_t t = cell.terrain < kTerrainTypeCount ? cell.terrain : 0;
    const int linked = (cell.edgeLinks & kEdgeLinkBits) != 0;
    const uint16_t site = cell.site;
    if (site < kSiteCount && costs.bridgeCounts[linked][t] && sites[site].type == kBridgeType &&
        sites[site].durability == 0)
        return kImpassable;
    return costs.entry[linked][t];
}

// An enemy able to fire at the mover's target class: morale, ammunition, and an armament with
// ammunition left and power against that class (range not considered).
bool CanStrike(const PartyRecord& party, const WeaponRecord& weapon, uint16_t moverClass) {
    if (party.morale == 0 || moverClass >= kTargetClassCount)
        return false;
    if (party.ammo[0] + party.ammo[1] + party.ammo[2] + party.ammo[3] == 0)
        return false;
    for (int j = 0; j < 4; ++j) {
        const ArmamentRecord& arm = weapon.armaments[j];
        if (arm.kind != kNoIndex && party.ammo[j] > 0 && arm.power[moverClass] > 0)
            return true;
    }
    return false;
}

// Each cell of the reach grid as one little-endian 64-bit value: the computer player's word 0
// in bits 0-15, the entry cost in 16-31, the mark in 32-47 and the accumulated cost in 48-63.
static_assert(std::endian::native == std::endian::little && sizeof(ReachCellRecord) == sizeof(uint64_t));
using CellBits = uint64_t __attribute__((may_alias));
constexpr uint64_t kKeepValue = 0xFFFF;
constexpr uint64_t kClearedCell = static_cast<uint64_t>(kUnreached) << 48;

CellBits* GridBits(ReachCellRecord* grid) {
    return reinterpret_cast<CellBits*>(grid);
}

// Cells [from, to) get entry cost and mark 0 and the accumulated cost 0xFFFF; word 0 stays.
// The loop over whole cells vectorises.
inline void ClearCells(CellBits* bits, int from, int to) {
    for (int i = from; i < to; ++i)
        bits[i] = (bits[i] & kKeepValue) | kClearedCell;
}

// The hexes the fill can try, one run of columns per row. Each step costs at least the mover's
// cheapest entry cost, so the expanded hexes lie within movement points / cheapest steps of the
// start and the hexes tried within one step more (the whole map when a step can cost nothing).
// HexDistance counts the steps exactly: along a row offset a from the start, going m columns
// towards the side the start's row is shifted to costs max(a, m + a / 2), the other way
// max(a, m + (a + 1) / 2).
struct SearchArea {
    int top = 0;
    int bottom = -1; // empty when below top
    int first[kMapGrid];
    int last[kMapGrid];
    bool inner = false; // every hex within the steps lies on the map: no neighbour test needed
};

SearchArea MakeSearchArea(const ReachQuery& query, const MoverCosts& costs, int n) {
    SearchArea area;
    const int x = query.startX;
    const int y = query.startY;
    if (x >= n || y >= n)
        return area; // a start off the map expands nothing
    constexpr int kWholeMap = 2 * kMapGrid;
    const int points = std::max<int>(query.movePoints, 0);
    const int steps = costs.cheapest > 0 ? std::min(points / costs.cheapest + 1, kWholeMap) : kWholeMap;
    area.inner = x - steps >= 0 && y - steps >= 0 && x + steps < n && y + steps < n;
    area.top = std::max(y - steps, 0);
    area.bottom = std::min(y + steps, n - 1);
    const bool oddRow = (y & 1) != 0;
    for (int cy = area.top; cy <= area.bottom; ++cy) {
        const int a = cy > y ? cy - y : y - cy;
        const int rightStep = oddRow ? a / 2 : (a + 1) / 2;
        const int leftStep = oddRow ? (a + 1) / 2 : a / 2;
        area.first[cy] = std::max(0, x - (steps - leftStep));
        area.last[cy] = std::min(n - 1, x + (steps - rightStep));
    }
    return area;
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

// Enemy parties seen by the mover's nation block their hex; those able to strike also put
// their six neighbours into their zone of control. Cells outside the search area may be
// written too: the results pass clears them.
void MarkZonesOfControl(const ReachQuery& query, int n) {
    const int mover = query.nation;
    const NationRecord* moverRecord = GetNationRecord(mover);
    const uint16_t moverMask = moverRecord ? moverRecord->allianceMask : 0;
    const uint16_t moverBit = NationBit(mover);
    const bool fog = GetMapHeader()->fogOfWar == 1;
    const PartyRecord* parties = GetPartyTable();
    const CellRecord* cells = GetCellTable();
    const WeaponRecord* weapons = GetWeaponTable();
    for (int i = 1; i <= kNationCount; ++i) {
        const NationRecord* record = GetNationRecord(i);
        if (record->controller == kControllerNone || record->controller == kControllerAbsent ||
            (record->allianceMask & moverMask))
            continue;
        for (int slot = 0; slot < kPartiesPerNation; ++slot) {
            const PartyRecord& party = parties[(i - 1) * kPartiesPerNation + slot];
            const WeaponRecord* weapon = party.weapon < kWeaponCount ? &weapons[party.weapon] : nullptr;
            if (!weapon || (party.status & kNoZoneStatus) || party.x >= kMapGrid || party.y >= kMapGrid)
                continue;
            const int index = party.y * kMapGrid + party.x;
            if (fog && (weapon->targetClass >= kTargetClassCount ||
                        !(cells[index].sightMask[weapon->targetClass] & moverBit)))
                continue;
            query.grid[index].entryCost = kImpassable;
            if (!CanStrike(party, *weapon, query.weapon->targetClass))
                continue;
            for (int d = 0; d < kHexDirections; ++d) {
                int nx, ny;
                if (MapNeighbour(party.x, party.y, d, n, &nx, &ny))
                    query.grid[ny * kMapGrid + nx].mark = kReachZone;
            }
        }
    }
}

// The fill's mark of an unreached hex among those looked up: one more than the movement points,
// so that a single comparison with the held cost also keeps every cost within the points. With
// no points there is no fill and unreached hexes keep 0xFFFF.
uint16_t FillUnreachedCost(int points) {
    return points >= 0 ? static_cast<uint16_t>(points + 1) : kUnreached;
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
    auto relax = [&](ReachCellRecord* next, int base) __attribute__((always_inline)) {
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

bool GridHasReachedNeighbour(const ReachCellRecord* grid, int x, int y) {
    for (int d = 0; d < kHexDirections; ++d) {
        int nx, ny;
        if (MapNeighbour(x, y, d, kMapGrid, &nx, &ny) && grid[ny * kMapGrid + nx].cost != kUnreached)
            return true;
    }
    return false;
}

// The result marks, and the entry costs cleared for the computer player's reuse of the word.
// Cells outside the search area are cleared whatever the zones wrote there; inside it, word 0
// stays, the entry cost becomes 0, an unreached hex's cost 0xFFFF (it still holds the fill's
// `unreached`, as no cost exceeds it), and (without attack positions) the mark 0 when unreached,
// else 1 unless it is a zone mark: after the fill every mark is 0 or 2, so 1 + mark / 2.
void WriteResults(const ReachQuery& query, const SearchArea& area, uint16_t unreached) {
    CellBits* const bits = GridBits(query.grid);
    const bool attack = query.attackRange != 0;
    const int zones = attack ? 0 : 1;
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
    ClearCells(bits, std::max(area.bottom + 1, area.top) * kMapGrid, kMapGrid * kMapGrid);
    if (!attack)
        return;
    const bool fog = GetMapHeader()->fogOfWar == 1;
    const uint16_t moverBit = NationBit(query.nation);
    const CellRecord* cells = GetCellTable();
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.first[y]; x <= area.last[y]; ++x) {
            ReachCellRecord& cell = query.grid[y * kMapGrid + x];
            if (cell.cost != kUnreached)
                continue;
            bool seen = !fog;
            for (int c = 0; c < kTargetClassCount && !seen; ++c)
                seen = (cells[y * kMapGrid + x].sightMask[c] & moverBit) != 0;
            if (seen && GridHasReachedNeighbour(query.grid, x, y))
                cell.mark = kReachAttack;
        }
    }
}

} // namespace

void ClearReachGrid(ReachCellRecord* grid) {
    ClearCells(GridBits(grid), 0, kCells);
}

void ClearReachMarks(ReachCellRecord* grid) {
    for (int i = 0; i < kCells; ++i)
        grid[i].entryCost = 0;
}

uint16_t GetSiteTerrainCost(uint16_t terrain, uint16_t moveType, uint16_t site) {
    const TerrainTypeRecord* table = GetTerrainTypeTable();
    const SiteRecord* sites = GetSiteTable();
    if (!table || !sites)
        return kImpassable;
    return SiteAwareCost(table, sites, terrain, moveType, site);
}

void CalcMoveRange(const ReachQuery& query) {
    gCurrentQuery = query;
    ReachCellRecord* grid = query.grid;
    if (!grid)
        return;
    const TerrainTypeRecord* table = GetTerrainTypeTable();
    if (!query.weapon || !query.queue || !table || !GetSiteTable() || !GetCellTable() ||
        query.startX >= kMapGrid || query.startY >= kMapGrid) {
        ClearReachGrid(grid);
        return;
    }
    const int n = GetMapSize();
    const MoverCosts costs = MakeMoverCosts(table, query.weapon->moveType, query.weapon->ability);
    const SearchArea area = MakeSearchArea(query, costs, n);
    const uint16_t unreached = FillUnreachedCost(query.movePoints);
    LookUpEntryCosts(query, costs, area, unreached);
    ReachCellRecord& start = grid[query.startY * kMapGrid + query.startX];
    const bool onMap = query.startX < n && query.startY < n;
    if (onMap) {
        start.entryCost = kImpassable;
        start.cost = 0;
    }
    if (!query.ignoreEnemies)
        MarkZonesOfControl(query, n);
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

int HasReachedNeighbour(int x, int y) {
    const ReachCellRecord* grid = gCurrentQuery.grid ? gCurrentQuery.grid : GetReachGrid();
    return grid && GridHasReachedNeighbour(grid, x, y) ? 1 : 0;
}

int TraceMovePath(const ReachCellRecord* grid, int8_t* steps, int destX, int destY) {
    int count = 0;
    if (destX >= 0 && destX < kMapGrid && destY >= 0 && destY < kMapGrid) {
        int x = destX;
        int y = destY;
        while (grid[y * kMapGrid + x].cost != 0 && count < kMaxPathSteps) {
            // Only a strictly cheaper neighbour is a step back towards the start; on a tie the
            // lowest direction wins. Zone cells are passed over unless they are the start.
            uint16_t best = grid[y * kMapGrid + x].cost;
            int bestX = -1;
            int bestY = -1;
            for (int d = 0; d < kHexDirections; ++d) {
                int nx, ny;
                if (!MapNeighbour(x, y, d, kMapGrid, &nx, &ny))
                    continue;
                const ReachCellRecord& next = grid[ny * kMapGrid + nx];
                if (next.cost == kUnreached || (next.mark == kReachZone && next.cost != 0))
                    continue;
                if (next.cost < best) {
                    best = next.cost;
                    bestX = nx;
                    bestY = ny;
                }
            }
            if (bestX < 0)
                break;
            steps[2 * count] = static_cast<int8_t>(x - bestX);
            steps[2 * count + 1] = static_cast<int8_t>(y - bestY);
            ++count;
            x = bestX;
            y = bestY;
        }
    }
    steps[2 * count] = 0;
    steps[2 * count + 1] = 0;
    for (int i = 0, j = count - 1; i < j; ++i, --j) {
        const int8_t sx = steps[2 * i];
        const int8_t sy = steps[2 * i + 1];
        steps[2 * i] = steps[2 * j];
        steps[2 * i + 1] = steps[2 * j + 1];
        steps[2 * j] = sx;
        steps[2 * j + 1] = sy;
    }
    return count;
}
