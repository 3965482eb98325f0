#include "rules/move_range.h"

#include "model/game_arenas.h"
#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"
#include "rules/weapon_access.h"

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
    if (terrain == 0 || terrain >= kTerrainTypeCount || moveType >= kMoveTypeCount) return kImpassable;
    return table[terrain].moveCost[moveType];
}

inline uint16_t SiteAwareCost(const TerrainTypeRecord* table, const SiteRecord* sites, uint16_t terrain,
                              uint16_t moveType, uint16_t site) {
    if (site < kSiteCount && sites[site].type == kBridgeType && sites[site].durability == 0 && moveType != kInfantry)
        return kImpassable;
    return TerrainCost(table, terrain, moveType);
}

// The ability flag a water terrain asks of a ground, amphibious or naval mover (0: none asked).
inline uint16_t WaterFlagNeeded(uint16_t terrain, bool naval) {
    switch (terrain) {
    case kShoal: return kMayEnterShoal;
    case kShallowSea: return kMayEnterShallowSea;
    case kDeepRiver: return kMayEnterDeepRiver;
    case kRiver: return naval ? 0 : kMayEnterRiver;
    default: return 0;
    }
}

uint16_t EntryCost(const TerrainTypeRecord* table, const SiteRecord* sites, const CellRecord& cell,
                   uint16_t moveType, uint16_t ability) {
    const uint16_t t = cell.terrain;
    if (t == 0 || t >= kTerrainTypeCount) return kImpassable;
    const bool ground = moveType >= 2 && moveType <= 4;
    if (ground && (cell.edgeLinks & kEdgeLinkBits) && t != kBridgeType) return TerrainCost(table, kRoadTerrain, moveType);
    if (moveType <= 1) return TerrainCost(table, t, moveType);
    const uint16_t need = WaterFlagNeeded(t, moveType == 6 || moveType == 7);
    if (need && !(ability & need)) return kImpassable;
    return SiteAwareCost(table, sites, t, moveType, cell.site);
}

// An enemy able to fire at the mover's target class: morale, ammunition, and an armament with
// ammunition left and power against that class (range not considered).
bool CanStrike(const PartyRecord& party, const WeaponRecord& weapon, uint16_t moverClass) {
    if (party.morale == 0 || moverClass >= kTargetClassCount) return false;
    if (party.ammo[0] + party.ammo[1] + party.ammo[2] + party.ammo[3] == 0) return false;
    for (int j = 0; j < 4; ++j) {
        const ArmamentRecord& arm = weapon.armaments[j];
        if (arm.kind != kNoIndex && party.ammo[j] > 0 && arm.power[moverClass] > 0) return true;
    }
    return false;
}

// Enemy parties seen by the mover's nation block their hex; those able to strike also put
// their six neighbours into their zone of control.
void MarkZonesOfControl(const ReachQuery& query, int n) {
    const int mover = query.nation;
    const NationRecord* moverRecord = GetNationRecord(mover);
    const uint16_t moverMask = moverRecord ? moverRecord->allianceMask : 0;
    const uint16_t moverBit = NationBit(mover);
    const bool fog = GetMapHeader()->fogOfWar == 1;
    const PartyRecord* parties = GetPartyTable();
    const CellRecord* cells = GetCellTable();
    for (int i = 1; i <= kNationCount; ++i) {
        const NationRecord* record = GetNationRecord(i);
        if (record->controller == kControllerNone || record->controller == kControllerAbsent ||
            (record->allianceMask & moverMask))
            continue;
        for (int slot = 0; slot < kPartiesPerNation; ++slot) {
            const PartyRecord& party = parties[(i - 1) * kPartiesPerNation + slot];
            const WeaponRecord* weapon = FindWeapon(party.weapon);
            if (!weapon || (party.status & kNoZoneStatus) || party.x >= kMapGrid || party.y >= kMapGrid) continue;
            const int index = party.y * kMapGrid + party.x;
            if (fog && (weapon->targetClass >= kTargetClassCount ||
                        !(cells[index].sightMask[weapon->targetClass] & moverBit)))
                continue;
            query.grid[index].entryCost = kImpassable;
            if (!CanStrike(party, *weapon, query.weapon->targetClass)) continue;
            for (int d = 0; d < kHexDirections; ++d) {
                int nx, ny;
                if (MapNeighbour(party.x, party.y, d, n, &nx, &ny)) query.grid[ny * kMapGrid + nx].mark = kReachZone;
            }
        }
    }
}

// Label-correcting breadth-first fill from the start hex. Zone cells get a cost but are never
// expanded; a cell is queued again only when its cost fell while it was idle.
void FloodFill(const ReachQuery& query, int n) {
    ReachCellRecord* grid = query.grid;
    uint8_t* queue = query.queue;
    int head = 0;
    int tail = 0;
    queue[0] = static_cast<uint8_t>(query.startX);
    queue[1] = static_cast<uint8_t>(query.startY);
    tail = 1;
    while (head != tail) {
        const int x = queue[2 * head];
        const int y = queue[2 * head + 1];
        head = (head + 1) % kQueueEntries;
        if (x >= n || y >= n) continue;
        ReachCellRecord& current = grid[y * kMapGrid + x];
        const int base = current.cost;
        for (int d = 0; d < kHexDirections; ++d) {
            int nx, ny;
            if (!MapNeighbour(x, y, d, n, &nx, &ny)) continue;
            ReachCellRecord& next = grid[ny * kMapGrid + nx];
            if (next.entryCost == kImpassable) continue;
            const int cost = base + next.entryCost;
            if (cost > query.movePoints || cost > next.cost) continue;
            const bool fell = cost < next.cost;
            next.cost = static_cast<uint16_t>(cost);
            if (next.mark == kIdle && fell) {
                queue[2 * tail] = static_cast<uint8_t>(nx);
                queue[2 * tail + 1] = static_cast<uint8_t>(ny);
                tail = (tail + 1) % kQueueEntries;
                next.mark = kQueued;
            }
        }
        current.mark = kIdle;
    }
}

bool GridHasReachedNeighbour(const ReachCellRecord* grid, int x, int y) {
    for (int d = 0; d < kHexDirections; ++d) {
        int nx, ny;
        if (MapNeighbour(x, y, d, kMapGrid, &nx, &ny) && grid[ny * kMapGrid + nx].cost != kUnreached) return true;
    }
    return false;
}

void WriteResults(const ReachQuery& query, int n) {
    ReachCellRecord* grid = query.grid;
    const bool fog = GetMapHeader()->fogOfWar == 1;
    const uint16_t moverBit = NationBit(query.nation);
    const CellRecord* cells = GetCellTable();
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = grid[y * kMapGrid + x];
            const bool reached = cell.cost != kUnreached;
            if (x >= n || y >= n) {
                cell.mark = kReachNone;
            } else if (query.attackRange) {
                if (reached) {
                    cell.mark = kReachYes;
                } else {
                    bool seen = !fog;
                    for (int c = 0; c < kTargetClassCount && !seen; ++c)
                        seen = (cells[y * kMapGrid + x].sightMask[c] & moverBit) != 0;
                    cell.mark = seen && GridHasReachedNeighbour(grid, x, y) ? kReachAttack : kReachNone;
                }
            } else if (!reached) {
                cell.mark = kReachNone;
            } else if (cell.mark != kReachZone) {
                cell.mark = kReachYes;
            }
        }
    }
}

} // namespace

void ClearReachGrid(ReachCellRecord* grid) {
    for (int i = 0; i < kCells; ++i) {
        grid[i].entryCost = 0;
        grid[i].mark = kReachNone;
        grid[i].cost = kUnreached;
    }
}

void ClearReachMarks(ReachCellRecord* grid) {
    for (int i = 0; i < kCells; ++i) grid[i].entryCost = 0;
}

uint16_t GetSiteTerrainCost(uint16_t terrain, uint16_t moveType, uint16_t site) {
    const TerrainTypeRecord* table = GetTerrainTypeTable();
    const SiteRecord* sites = GetSiteTable();
    if (!table || !sites) return kImpassable;
    return SiteAwareCost(table, sites, terrain, moveType, site);
}

void CalcMoveRange(const ReachQuery& query) {
    gCurrentQuery = query;
    ReachCellRecord* grid = query.grid;
    const TerrainTypeRecord* table = GetTerrainTypeTable();
    const SiteRecord* sites = GetSiteTable();
    const CellRecord* cells = GetCellTable();
    if (!grid) return;
    if (!query.weapon || !query.queue || !table || !sites || !cells) {
        ClearReachGrid(grid);
        return;
    }
    const int n = GetMapSize();
    const uint16_t moveType = query.weapon->moveType;
    const uint16_t ability = query.weapon->ability;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            const int i = y * kMapGrid + x;
            grid[i].entryCost = x < n && y < n ? EntryCost(table, sites, cells[i], moveType, ability) : kImpassable;
            grid[i].mark = kReachNone;
            grid[i].cost = kUnreached;
        }
    }
    if (query.startX >= kMapGrid || query.startY >= kMapGrid) {
        ClearReachMarks(grid);
        return;
    }
    ReachCellRecord& start = grid[query.startY * kMapGrid + query.startX];
    start.entryCost = kImpassable;
    start.cost = 0;
    if (!query.ignoreEnemies) MarkZonesOfControl(query, n);
    FloodFill(query, n);
    WriteResults(query, n);
    ClearReachMarks(grid);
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
                if (!MapNeighbour(x, y, d, kMapGrid, &nx, &ny)) continue;
                const ReachCellRecord& next = grid[ny * kMapGrid + nx];
                if (next.cost == kUnreached || (next.mark == kReachZone && next.cost != 0)) continue;
                if (next.cost < best) {
                    best = next.cost;
                    bestX = nx;
                    bestY = ny;
                }
            }
            if (bestX < 0) break;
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
