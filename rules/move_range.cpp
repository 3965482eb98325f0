#include "rules/move_range.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/hex_geometry.h"
#include "rules/move_range_parts.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"

using namespace move_range;

namespace {

constexpr uint16_t kRoadTerrain = 18;
constexpr uint16_t kShoal = 5;
constexpr uint16_t kShallowSea = 6;
constexpr uint16_t kRiver = 7;
constexpr uint16_t kDeepRiver = 8;
constexpr uint16_t kInfantry = 4;
constexpr uint16_t kNoZoneStatus = kPartyHeld | kPartyCarried | kPartyStowed | kPartyStowed2 | kPartyDisabled;

// Ability flags that open water terrain.
constexpr uint16_t kMayEnterDeepRiver = 0x0010;
constexpr uint16_t kMayEnterShallowSea = 0x0020;
constexpr uint16_t kMayEnterShoal = 0x0040;
constexpr uint16_t kMayEnterRiver = 0x0080;

ReachQuery gCurrentQuery = {};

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

bool GridHasReachedNeighbour(const ReachCellRecord* grid, int x, int y) {
    for (int d = 0; d < kHexDirections; ++d) {
        int nx, ny;
        if (MapNeighbour(x, y, d, kMapGrid, &nx, &ny) && grid[ny * kMapGrid + nx].cost != kUnreached)
            return true;
    }
    return false;
}

} // namespace

namespace move_range {

MoverCosts MakeMoverCosts(const TerrainTypeRecord* table, uint16_t moveType, uint16_t ability) {
    MoverCosts costs{};
    const bool air = moveType <= 1;
    const bool naval = moveType == 6 || moveType == 7;
    const bool usesRoads = moveType >= 2 && moveType <= 4;
    const bool usesSites = !air && moveType != kInfantry;
    const uint16_t road = TerrainCost(table, kRoadTerrain, moveType);
    costs.cheapest = usesRoads ? road : kImpassable;
    costs.dearest = usesRoads && road != kImpassable ? road : 0;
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
        if (offRoad != kImpassable)
            costs.dearest = std::max<int>(costs.dearest, offRoad);
    }
    return costs;
}

// Each step costs at least the mover's cheapest entry cost, so the expanded hexes lie within
// movement points / cheapest steps of the start and the hexes tried within one step more (the
// whole map when a step can cost nothing). HexDistance counts the steps exactly: along a row
// offset a from the start, going m columns towards the side the start's row is shifted to costs
// max(a, m + a / 2), the other way max(a, m + (a + 1) / 2).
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

// Enemy parties of active nations outside the mover's alliance, on the map and seen by the
// mover's nation under the fog.
void FindEnemyHexes(const ReachQuery& query, EnemyHexes& enemies) {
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
            enemies.hex[enemies.count] = static_cast<uint16_t>(index);
            enemies.strikes[enemies.count] = CanStrike(party, *weapon, query.weapon->targetClass);
            ++enemies.count;
        }
    }
}

void MarkAttackPositions(const ReachQuery& query, const SearchArea& area) {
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

} // namespace move_range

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
    EnemyHexes enemies;
    if (!query.ignoreEnemies)
        FindEnemyHexes(query, enemies);
    const bool onMap = query.startX < n && query.startY < n;
    if (!onMap || query.movePoints < 0 || !FillByRows(query, costs, area, enemies, n))
        FillByQueue(query, costs, area, enemies, n);
    if (query.attackRange)
        MarkAttackPositions(query, area);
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
