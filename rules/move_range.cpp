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

// The entry costs of one mover, worked out once per terrain type before the cells are visited.
struct MoverCosts {
    uint16_t byTerrain[kTerrainTypeCount]; // off road, before the site test; terrain 0 impassable
    bool roadCounts[kTerrainTypeCount];    // an edge link makes the hex cost `road`
    uint16_t road;                         // on a hex with an edge link (ground movers only)
    bool usesRoads;
    bool usesSites; // a destroyed bridge stops it
    int cheapest;   // the lowest entry cost of any hex
};

MoverCosts MakeMoverCosts(const TerrainTypeRecord* table, uint16_t moveType, uint16_t ability) {
    MoverCosts costs{};
    const bool air = moveType <= 1;
    const bool naval = moveType == 6 || moveType == 7;
    costs.usesRoads = moveType >= 2 && moveType <= 4;
    costs.usesSites = !air && moveType != kInfantry;
    costs.road = TerrainCost(table, kRoadTerrain, moveType);
    costs.cheapest = costs.usesRoads ? costs.road : kImpassable;
    for (uint16_t t = 0; t < kTerrainTypeCount; ++t) {
        const uint16_t need = air ? 0 : WaterFlagNeeded(t, naval);
        costs.byTerrain[t] = need && !(ability & need) ? kImpassable : TerrainCost(table, t, moveType);
        costs.cheapest = std::min<int>(costs.cheapest, costs.byTerrain[t]);
        costs.roadCounts[t] = costs.usesRoads && t != 0 && t != kBridgeType;
    }
    return costs;
}

inline uint16_t EntryCost(const MoverCosts& costs, const SiteRecord* sites, const CellRecord& cell) {
    const uint16_t t = cell.terrain < kTerrainTypeCount ? cell.terrain : 0;
    if ((cell.edgeLinks & kEdgeLinkBits) && costs.roadCounts[t])
        return costs.road;
    const uint16_t site = cell.site;
    if (site < kSiteCount && costs.usesSites && sites[site].type == kBridgeType && sites[site].durability == 0)
        return kImpassable;
    return costs.byTerrain[t];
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

// Where the cells a computation touched lie: around the hexes whose entry costs were looked up
// (the expanded hexes, their neighbours that may be reached, and the neighbours' neighbours that
// may be attack positions lie within one hex of them), and the blocked cells.
struct TouchedArea {
    int entryLeft, entryTop, entryRight, entryBottom; // around the hexes whose entry cost was looked up
    uint16_t blocked[kPartyCount]; // cells of the counted enemy parties
    int blockedCount;
};

// Looks up the entry cost of every hex the fill can try. Each step costs at least the mover's
// cheapest entry cost, so the expanded hexes lie within movement points / cheapest steps of the
// start and the hexes tried within one step more (the whole map when a step can cost nothing).
// Those hexes form one run per row, as for sighting (HexDistance counts the steps exactly).
// Their accumulated cost becomes `unreached`, the fill's stand-in for 0xFFFF.
void LookUpEntryCosts(const ReachQuery& query, const MoverCosts& costs, int n, uint16_t unreached,
                      TouchedArea& area) {
    constexpr int kWholeMap = 2 * kMapGrid;
    const int points = std::max<int>(query.movePoints, 0);
    const int steps = costs.cheapest > 0 ? std::min(points / costs.cheapest + 1, kWholeMap) : kWholeMap;
    const int x = query.startX;
    const int y = query.startY;
    if (x >= n || y >= n) {
        // A start off the map expands nothing.
        area.entryLeft = area.entryTop = kMapGrid;
        area.entryRight = area.entryBottom = -1;
        return;
    }
    area.entryLeft = std::max(x - steps, 0);
    area.entryRight = std::min(x + steps, n - 1);
    area.entryTop = std::max(y - steps, 0);
    area.entryBottom = std::min(y + steps, n - 1);
    const CellRecord* const cells = GetCellTable();
    const SiteRecord* const sites = GetSiteTable();
    const bool oddRow = (y & 1) != 0;
    for (int cy = area.entryTop; cy <= area.entryBottom; ++cy) {
        const int a = cy > y ? cy - y : y - cy;
        const int rightStep = oddRow ? a / 2 : (a + 1) / 2;
        const int leftStep = oddRow ? (a + 1) / 2 : a / 2;
        const int last = std::min(n - 1, x + (steps - rightStep));
        for (int cx = std::max(0, x - (steps - leftStep)); cx <= last; ++cx) {
            ReachCellRecord& cell = query.grid[cy * kMapGrid + cx];
            cell.entryCost = EntryCost(costs, sites, cells[cy * kMapGrid + cx]);
            cell.cost = unreached;
        }
    }
}

// Enemy parties seen by the mover's nation block their hex; those able to strike also put
// their six neighbours into their zone of control.
void MarkZonesOfControl(const ReachQuery& query, int n, TouchedArea& area) {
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
            area.blocked[area.blockedCount++] = static_cast<uint16_t>(index);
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

// Index offset of each direction's neighbour in the grid, on even rows [0] and odd rows [1].
constexpr int kNeighbourDelta[2][kHexDirections] = {
    {kMapGrid - 1, -1, -kMapGrid - 1, -kMapGrid, +1, kMapGrid},
    {kMapGrid, -1, -kMapGrid, -kMapGrid + 1, +1, kMapGrid + 1},
};

// The fill's mark of an unreached hex among those looked up: one more than the movement points,
// so that a single comparison with the held cost also keeps every cost within the points. With
// no points there is no fill and unreached hexes keep 0xFFFF.
uint16_t FillUnreachedCost(int points) {
    return points >= 0 ? static_cast<uint16_t>(points + 1) : kUnreached;
}

// Label-correcting breadth-first fill from the start hex, which lies on the map. Zone cells get a
// cost but are never expanded; a cell is queued again only when its cost fell while it was idle.
// Only the looked-up hexes are ever tried, and those not reached hold FillUnreachedCost.
void FloodFill(const ReachQuery& query, int n) {
    ReachCellRecord* const grid = query.grid;
    // Each entry is a hex's grid index (y * 64 + x) in 16 bits.
    uint16_t* const queue = reinterpret_cast<uint16_t*>(query.queue);
    constexpr unsigned kWrap = kQueueEntries - 1;
    unsigned head = 0;
    unsigned tail = 1;
    queue[0] = static_cast<uint16_t>(query.startY * kMapGrid + query.startX);
    // A hex with all six neighbours on the map has x and y from 1 to n - 2.
    const unsigned inner = static_cast<unsigned>(std::max(n - 2, 0));
    // One step into grid cell `index`. A cost not below the held one is no gain, and one beyond
    // the points is not below an unreached hex's mark; an impassable entry cost (0xFFFF) always
    // exceeds the points, which are at most 32,767.
    auto relax = [&](int index, int base) __attribute__((always_inline)) {
        ReachCellRecord& next = grid[index];
        const int cost = base + next.entryCost;
        if (cost >= next.cost)
            return;
        next.cost = static_cast<uint16_t>(cost);
        if (next.mark == kIdle) {
            queue[tail] = static_cast<uint16_t>(index);
            tail = (tail + 1) & kWrap;
            next.mark = kQueued;
        }
    };
    while (head != tail) {
        const int index = queue[head];
        head = (head + 1) & kWrap;
        const int x = index % kMapGrid;
        const int y = index / kMapGrid;
        ReachCellRecord& current = grid[index];
        const int base = current.cost;
        const int* delta = kNeighbourDelta[y & 1];
        if (static_cast<unsigned>(x - 1) < inner && static_cast<unsigned>(y - 1) < inner) {
            // Written out: one branch site per direction predicts far better than a loop.
            relax(index + delta[0], base);
            relax(index + delta[1], base);
            relax(index + delta[2], base);
            relax(index + delta[3], base);
            relax(index + delta[4], base);
            relax(index + delta[5], base);
        } else {
            for (int d = 0; d < kHexDirections; ++d) {
                int nx, ny;
                if (MapNeighbour(x, y, d, n, &nx, &ny))
                    relax(index + delta[d], base);
            }
        }
        current.mark = kIdle;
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
// Cells away from the reached hexes still hold the reset state, but for blocked and zone cells.
void WriteResults(const ReachQuery& query, int n, uint16_t unreached, const TouchedArea& area) {
    ReachCellRecord* grid = query.grid;
    const bool fog = GetMapHeader()->fogOfWar == 1;
    const uint16_t moverBit = NationBit(query.nation);
    const bool attack = query.attackRange != 0;
    const CellRecord* cells = GetCellTable();
    // The expanded hexes lie a step inside the looked-up ones: their neighbours' neighbours lie
    // within one hex more.
    const int left = std::max(area.entryLeft - 1, 0);
    const int right = std::min(area.entryRight + 1, n - 1);
    const int top = std::max(area.entryTop - 1, 0);
    const int bottom = std::min(area.entryBottom + 1, n - 1);
    for (int i = 0; i < area.blockedCount; ++i) {
        const int x = area.blocked[i] % kMapGrid;
        const int y = area.blocked[i] / kMapGrid;
        for (int d = -1; d < kHexDirections; ++d) {
            int nx = x, ny = y;
            if (d >= 0 && !MapNeighbour(x, y, d, kMapGrid, &nx, &ny))
                continue;
            if (nx >= left && nx <= right && ny >= top && ny <= bottom)
                continue;
            grid[ny * kMapGrid + nx].entryCost = 0;
            grid[ny * kMapGrid + nx].mark = kReachNone;
        }
    }
    // Word 0 stays, the entry cost becomes 0, an unreached hex's cost 0xFFFF, and (without
    // attack positions) the mark 0 when unreached, else 1 unless it is a zone mark.
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            ReachCellRecord& cell = grid[y * kMapGrid + x];
            const bool reached = cell.cost < unreached;
            cell.entryCost = 0;
            cell.cost = reached ? cell.cost : kUnreached;
            cell.mark = attack || !reached ? kReachNone : cell.mark == kReachZone ? kReachZone : kReachYes;
        }
    }
    if (!attack)
        return;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            ReachCellRecord& cell = grid[y * kMapGrid + x];
            if (cell.cost != kUnreached) {
                cell.mark = kReachYes;
            } else {
                bool seen = !fog;
                for (int c = 0; c < kTargetClassCount && !seen; ++c)
                    seen = (cells[y * kMapGrid + x].sightMask[c] & moverBit) != 0;
                cell.mark = seen && GridHasReachedNeighbour(grid, x, y) ? kReachAttack : kReachNone;
            }
        }
    }
}

} // namespace

void ClearReachGrid(ReachCellRecord* grid) {
    // Each cell as one little-endian 64-bit value: the computer player's word 0 stays, entry cost
    // and mark become 0 and the accumulated cost 0xFFFF. The loop over whole cells vectorises.
    static_assert(std::endian::native == std::endian::little && sizeof(ReachCellRecord) == sizeof(uint64_t));
    using CellBits = uint64_t __attribute__((may_alias));
    constexpr uint64_t kKeep = 0xFFFF;
    constexpr uint64_t kClear = static_cast<uint64_t>(kUnreached) << 48;
    CellBits* const bits = reinterpret_cast<CellBits*>(grid);
    for (int i = 0; i < kCells; ++i)
        bits[i] = (bits[i] & kKeep) | kClear;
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
    ClearReachGrid(grid);
    const TerrainTypeRecord* table = GetTerrainTypeTable();
    if (!query.weapon || !query.queue || !table || !GetSiteTable() || !GetCellTable() ||
        query.startX >= kMapGrid || query.startY >= kMapGrid)
        return;
    const int n = GetMapSize();
    const MoverCosts costs = MakeMoverCosts(table, query.weapon->moveType, query.weapon->ability);
    TouchedArea area;
    area.blockedCount = 0;
    const uint16_t unreached = FillUnreachedCost(query.movePoints);
    LookUpEntryCosts(query, costs, n, unreached, area);
    ReachCellRecord& start = grid[query.startY * kMapGrid + query.startX];
    start.entryCost = kImpassable;
    start.cost = 0;
    if (!query.ignoreEnemies)
        MarkZonesOfControl(query, n, area);
    if (query.startX < n && query.startY < n) {
        if (query.movePoints >= 0)
            FloodFill(query, n);
        else
            start.mark = kIdle; // the start is expanded, but no step fits in the points
    }
    start.entryCost = 0;
    WriteResults(query, n, unreached, area);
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
