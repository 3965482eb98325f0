// Movement range against a plain reference: a shortest-path search over entry costs written out
// rule by rule, compared word by word with CalcMoveRange on random small games (fixed seeds).
// The games mix every input the range reads: terrain (including entry-forbidden and words
// beyond the table), roads, water flags, bridges and their durability, enemies of every status
// seen or hidden by the fog, alliances, attack positions, map sizes, starts at the edges and off
// the map, zero and negative points, terrain tables with free steps, and grids full of garbage.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/terrain_table.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/rule_constants.h"
#include "tests/rules/tiny_map.h"

namespace {

// Builds random games from a fixed seed and runs every search twice, once through a plain
// shortest-path reference and once through CalcMoveRange, then compares the grids. Both read the
// same game tables, which the fixture fills first: map, terrain table, cells and sites, weapons,
// nations and parties, fog. For each search the query is drawn, the grid's value words are saved,
// the reference is computed into its own arrays, and CalcMoveRange runs last because it overwrites
// the shared grid.
constexpr int kCells = kMapGrid * kMapGrid;
constexpr uint16_t X = kImpassable;
// Cells mostly draw their site below this number, and only these sites get a random type and
// durability.
constexpr int kSitesUsed = 12;

// Deterministic draws: the raw output of mt19937 is fixed by the standard.
class Draw {
  public:
    explicit Draw(uint32_t seed) : engine_(seed) {}
    // The count must be above 0, since the remainder by 0 is undefined; the result runs from 0 to
    // count - 1. Chance(30) is therefore true for the draws 0 to 29. Each call moves the engine
    // on, so adding or removing one draw changes all that follow.
    int Below(int count) { return static_cast<int>(engine_() % static_cast<uint32_t>(count)); }
    bool Chance(int percent) { return Below(100) < percent; }
    uint16_t Word() { return static_cast<uint16_t>(engine_()); }
    template <typename T, size_t N> T From(const T (&values)[N]) {
        return values[Below(static_cast<int>(N))];
    }

  private:
    std::mt19937 engine_;
};

// --- the reference ----------------------------------------------------------------------------

struct Expected {
    uint16_t mark[kCells];
    uint16_t cost[kCells];
};

// Holds plain pointers into the live game tables and owns nothing, so it sees the tables as they
// are when Compute runs. Compute prices each cell, lets enemies block hexes and spread zones, runs
// the search and finally turns costs into marks. It favours rules written out one by one over
// speed; a rule changed in CalcMoveRange has to be changed here too.
struct Reference {
    const TerrainTypeRecord* table;
    const CellRecord* cells;
    const SiteRecord* sites;
    const PartyRecord* parties;
    const NationRecord* nations;
    const WeaponRecord* weapons;
    int n;
    bool fog;

    uint16_t RowCost(uint16_t terrain, uint16_t moveType) const {
        // Guards the table lookup: terrain 0, terrain past the table and unknown move types are
        // impassable instead of reading outside it.
        if (terrain == 0 || terrain >= kTerrainTypeCount || moveType >= kMoveTypeCount)
            return X;
        return table[terrain].moveCost[moveType];
    }

    uint16_t SiteAwareCost(uint16_t terrain, uint16_t moveType, uint16_t site) const {
        // A bridge with durability 0 stops every move type but 4. Site numbers from kSiteCount up
        // count as no site, and the bound is tested first so that they never index the table.
        if (site < kSiteCount && sites[site].type == kBridgeType && sites[site].durability == 0 &&
            moveType != 4)
            return X;
        return RowCost(terrain, moveType);
    }

    uint16_t EntryCost(const CellRecord& cell, const WeaponRecord& mover) const {
        const uint16_t t = cell.terrain;
        const uint16_t m = mover.moveType;
        const uint16_t f = mover.ability;
        if (t == 0 || t >= kTerrainTypeCount)
            return X;
        // Any of the low six link bits gives move types 2 to 4 the price of row 18 instead of the
        // terrain's own. This comes before the ability checks, so links 0x12 open terrain 5 even
        // without ability 0x40, while 0x40 or 0x80 alone do nothing. Bridges are left out so that
        // their durability still counts.
        if (m >= 2 && m <= 4 && (cell.edgeLinks & 0x3F) && t != kBridgeType)
            return RowCost(18, m);
        // Types 6 and 7 need an ability bit for terrain 5, 6 and 8 but not for 7, which is the one
        // difference from the last group below.
        if (m == 6 || m == 7) {
            if ((t == 5 && !(f & 0x40)) || (t == 6 && !(f & 0x20)) || (t == 8 && !(f & 0x10)))
                return X;
            return SiteAwareCost(t, m, cell.site);
        }
        // Types 0 and 1 pay the table's price alone: no ability, link or broken bridge affects
        // them.
        if (m <= 1)
            return RowCost(t, m);
        if ((t == 7 && !(f & 0x80)) || (t == 8 && !(f & 0x10)) || (t == 6 && !(f & 0x20)) ||
            (t == 5 && !(f & 0x40)))
            return X;
        return SiteAwareCost(t, m, cell.site);
    }

    bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n; }

    std::vector<std::pair<int, int>> Neighbours(int x, int y, bool mapOnly) const {
        std::vector<std::pair<int, int>> result;
        for (int d = 0; d < 6; ++d) {
            int nx, ny;
            GetHexNeighbour(x, y, d, &nx, &ny);
            // A negative x means there is no neighbour in that direction. With mapOnly, hexes
            // inside the grid but beyond the map's n x n are dropped as well.
            if (nx >= 0 && (!mapOnly || OnMap(nx, ny)))
                result.emplace_back(nx, ny);
        }
        return result;
    }

    // The caller must have checked the party's weapon number, as it indexes the weapon table here.
    // One slot has to satisfy everything together: an armament, ammunition for that slot and power
    // against the mover's class.
    bool CanStrike(const PartyRecord& party, uint16_t moverClass) const {
        if (party.morale == 0 || moverClass >= kTargetClassCount)
            return false;
        if (party.ammo[0] + party.ammo[1] + party.ammo[2] + party.ammo[3] == 0)
            return false;
        for (int j = 0; j < 4; ++j) {
            const ArmamentRecord& arm = weapons[party.weapon].armaments[j];
            if (arm.kind != kNoIndex && party.ammo[j] > 0 && arm.power[moverClass] > 0)
                return true;
        }
        return false;
    }

    void Compute(const ReachQuery& q, Expected& out) const {
        for (int i = 0; i < kCells; ++i) {
            out.mark[i] = kReachNone;
            out.cost[i] = kUnreached;
        }
        // A start outside the grid has no cell to hold a cost, so nothing is reached. A start
        // inside the grid but off the map still gets cost 0 below, with no mark.
        if (q.startX >= kMapGrid || q.startY >= kMapGrid)
            return;
        const int start = q.startY * kMapGrid + q.startX;
        out.cost[start] = 0;
        // A start off the map expands nothing and no result is written beyond the map.
        if (!OnMap(q.startX, q.startY))
            return;
        std::vector<uint16_t> entry(kCells);
        for (int i = 0; i < kCells; ++i)
            entry[i] = EntryCost(cells[i], *q.weapon);
        entry[start] = X;
        std::vector<bool> zone(kCells, false);
        const int mover = q.nation;
        // Nations 0 and 5 have no bit. Their alliance mask is then 0, so nobody counts as an ally,
        // and under fog they see no enemy and no hex.
        const uint16_t moverBit = mover >= 1 && mover <= 4 ? static_cast<uint16_t>(1u << (mover - 1)) : 0;
        const uint16_t moverMask = moverBit ? nations[mover - 1].allianceMask : 0;
        for (int i = 1; i <= 4 && !q.ignoreEnemies; ++i) {
            const NationRecord& rec = nations[i - 1];
            // Controllers 0 and 1 are not in play. Sharing any alliance bit makes a nation
            // friendly, which is also how the mover's own nation is left out when its mask is not
            // 0.
            if (rec.controller == 0 || rec.controller == 1 || (rec.allianceMask & moverMask))
                continue;
            for (int slot = 0; slot < 200; ++slot) {
                const PartyRecord& p = parties[(i - 1) * 200 + slot];
                // 0x7A covers the status bits 0x02, 0x08, 0x10, 0x20 and 0x40; a party with one of
                // them is ignored, while 0x01, 0x100 and 0x1000 leave it in place. The position is
                // checked before it is used as an index.
                if (p.weapon >= kWeaponCount || (p.status & 0x7A) || p.x >= kMapGrid || p.y >= kMapGrid)
                    continue;
                const uint16_t cls = weapons[p.weapon].targetClass;
                const int at = p.y * kMapGrid + p.x;
                // Under fog an enemy the mover's nation cannot see neither blocks its hex nor
                // spreads a zone. A class past the last one has no sight word and counts as
                // unseen.
                if (fog && (cls >= kTargetClassCount || !(cells[at].sightMask[cls] & moverBit)))
                    continue;
                // A seen enemy closes its own hex even if it cannot strike; only one that can
                // strike also turns the neighbouring hexes into a zone.
                entry[at] = X;
                if (CanStrike(p, q.weapon->targetClass))
                    for (auto [nx, ny] : Neighbours(p.x, p.y, true))
                        zone[ny * kMapGrid + nx] = true;
            }
        }
        // Dijkstra; zone hexes receive a cost but are left from only when they are the start.
        using Item = std::pair<int, int>; // cost, index
        // std::greater puts the cheapest entry on top. Entries are never updated in the queue: a
        // better cost is pushed as a new one, and the outdated one is dropped when it comes up
        // because its cost no longer matches.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        open.emplace(0, start);
        std::vector<bool> done(kCells, false);
        while (!open.empty()) {
            const auto [c, u] = open.top();
            open.pop();
            if (done[u] || c != out.cost[u])
                continue;
            done[u] = true;
            if (zone[u] && u != start)
                continue;
            for (auto [nx, ny] : Neighbours(u % kMapGrid, u / kMapGrid, true)) {
                const int v = ny * kMapGrid + nx;
                if (entry[v] == X)
                    continue;
                // The sum is an int, so 3 + 65534 stays 65537 and is refused instead of wrapping
                // to 1. With negative points no step passes, since even a free one gives 0, and
                // only the start is reached.
                const int next = c + entry[v];
                if (next <= q.movePoints && next < out.cost[v]) {
                    out.cost[v] = static_cast<uint16_t>(next);
                    open.emplace(next, v);
                }
            }
        }
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int i = y * kMapGrid + x;
                const bool reached = out.cost[i] != kUnreached;
                if (!q.attackRange) {
                    // The start is marked as plainly reached even inside a zone, matching the
                    // search, which may leave it.
                    out.mark[i] = !reached ? kReachNone : zone[i] && i != start ? kReachZone : kReachYes;
                    continue;
                }
                if (reached) {
                    out.mark[i] = kReachYes;
                    continue;
                }
                // In attack range, a hex that was not reached is marked only if the mover's nation
                // sees it in some class, or fog is off, and at least one neighbour was reached.
                bool seen = !fog;
                for (int c = 0; c < 6; ++c)
                    seen = seen || (cells[i].sightMask[c] & moverBit);
                bool nextToReached = false;
                for (auto [nx, ny] : Neighbours(x, y, false))
                    nextToReached = nextToReached || out.cost[ny * kMapGrid + nx] != kUnreached;
                out.mark[i] = seen && nextToReached ? kReachAttack : kReachNone;
            }
        }
    }
};

// --- random games -----------------------------------------------------------------------------

class MoveRangeCompareTest : public TinyMapTest {
  protected:
    // A member and not a local, so that the costs still exist when the searches run after
    // RandomTerrainTable has returned.
    TerrainTypeRecord randomTable_[kTerrainTypeCount];

    // Costs of any size, or (`small`) only those up to 15 and free steps.
    void RandomTerrainTable(Draw& draw, bool small) {
        const uint16_t smallCosts[] = {0, 1, 1, 1, 2, 2, 3, 5, 15, X, X};
        // 65534 is not the impassable value but exceeds the largest movement drawn, 32767, so it
        // must act as a wall all the same. Repeated entries in these lists make a value likelier:
        // 1 comes up three times in eleven.
        const uint16_t anyCosts[] = {1, 1, 1, 2, 3, 16, 40, 32767, 65534, X, X};
        // The built-in rows are copied first so that only the move costs are random and the other
        // fields stay valid.
        std::memcpy(randomTable_, GetBuiltInTerrainTable(), sizeof randomTable_);
        for (auto& row : randomTable_)
            for (auto& cost : row.moveCost)
                cost = small ? draw.From(smallCosts) : draw.From(anyCosts);
        SetTerrainTypeTable(randomTable_);
    }

    void RandomCells(Draw& draw, int n) {
        const uint16_t terrains[] = {1,  1,  1,  1,  2,  3,  4,           5,           6,  7, 8,  9,    9,
                                     11, 13, 14, 15, 18, 18, kBridgeType, kBridgeType, 31, 0, 43, 60000};
        // 0x40 and 0x80 lie outside the six link bits and must not work as a road.
        const uint16_t links[] = {0x01, 0x12, 0x3F, 0x40, 0x80};
        const uint16_t badSites[] = {kSiteCount - 1, kSiteCount, 500, kNoIndex - 1};
        const bool openMap = draw.Chance(30);
        // The whole grid is filled, not only the map. Beyond the map about three cells in ten get
        // a terrain, so a search that runs over the edge would find ground to walk on and differ
        // from the reference.
        for (int y = 0; y < kMapGrid; ++y) {
            for (int x = 0; x < kMapGrid; ++x) {
                CellRecord& cell = Cell(x, y);
                const bool onMap = x < n && y < n;
                cell.terrain =
                    onMap || draw.Chance(30) ? (openMap && draw.Chance(85) ? 1 : draw.From(terrains)) : 0;
                cell.edgeLinks = draw.Chance(15) ? draw.From(links) : 0;
                cell.site = draw.Chance(12)  ? static_cast<uint16_t>(draw.Below(kSitesUsed))
                            : draw.Chance(2) ? draw.From(badSites)
                                             : kNoIndex;
                // The low four bits are the nations' sight; now and then the upper twelve are set
                // too, which must change nothing.
                for (auto& word : cell.sightMask)
                    word = static_cast<uint16_t>(draw.Below(16) | (draw.Chance(10) ? 0xFFF0 : 0));
            }
        }
        const uint16_t types[] = {kBridgeType, kBridgeType, 31, kNoIndex};
        for (int s = 0; s < kSitesUsed; ++s) {
            // Half the types drawn are bridges and half the durabilities 0, so about one used site
            // in four is a broken bridge.
            Site(static_cast<uint16_t>(s)).type = draw.From(types);
            Site(static_cast<uint16_t>(s)).durability = draw.Chance(50) ? 0 : 10;
        }
    }

    void RandomWeapons(Draw& draw) {
        for (uint16_t w = kJet; w <= kSubmarine; ++w) {
            WeaponRecord& weapon = Weapon(w);
            // The weapons from kJet on get the move types 0, 1, 2 and so on, so drawing a weapon
            // for a query also draws its move type.
            weapon.moveType = static_cast<uint16_t>(w - kJet);
            weapon.ability = static_cast<uint16_t>(draw.Below(256) | (draw.Chance(20) ? 0x0100 : 0));
            // Class 6 is one past the six sight words, to test the range checks on both the mover
            // and its enemies.
            weapon.targetClass = static_cast<uint16_t>(draw.Chance(5) ? 6 : draw.Below(6));
            for (auto& arm : weapon.armaments) {
                arm.kind = draw.Chance(60) ? 1 : kNoIndex;
                for (auto& power : arm.power)
                    power = static_cast<uint16_t>(draw.Below(3));
            }
        }
    }

    void RandomNationsAndParties(Draw& draw, int n) {
        const uint16_t controllers[] = {kControllerNone,     kControllerAbsent,   kControllerPerson,
                                        kControllerComputer, kControllerComputer, kControllerPerson2};
        const uint16_t statuses[] = {0, 0, 0, 0, 0x02, 0x08, 0x10, 0x20, 0x40, 0x100, 0x1000, 0x01};
        for (int nation = 1; nation <= kNationCount; ++nation) {
            SetNation(nation, draw.From(controllers),
                      static_cast<uint16_t>(draw.Chance(40) ? draw.Below(16) : 0));
            const int count = draw.Below(7);
            for (int k = 0; k < count; ++k) {
                // Two draws can hit the same slot; the later party then replaces the earlier, so a
                // nation may have fewer than count. Positions go into the records only, not into
                // the cells' party words.
                PartyRecord& p =
                    Party(static_cast<uint16_t>((nation - 1) * kPartiesPerNation + draw.Below(200)));
                p.weapon = draw.Chance(5) ? static_cast<uint16_t>(kWeaponCount + draw.Below(100))
                                          : static_cast<uint16_t>(kJet + draw.Below(8));
                const int span = draw.Chance(90) ? n : kMapGrid;
                p.x = static_cast<uint16_t>(draw.Chance(3) ? 255 : draw.Below(span));
                p.y = static_cast<uint16_t>(draw.Below(span));
                p.status = draw.From(statuses);
                p.morale = static_cast<uint16_t>(draw.Chance(85) ? 30 : 0);
                for (auto& ammo : p.ammo)
                    ammo = static_cast<uint16_t>(draw.Below(3));
            }
        }
    }

    ReachQuery RandomQuery(Draw& draw, int n) {
        const int points[] = {-3, 0, 1, 2, 3, 5, 8, 12, 20, 20, 30, 60, 300, 32767};
        uint16_t weapon = static_cast<uint16_t>(kJet + draw.Below(8));
        // This changes the shared weapon record to a move type beyond the table, and the change
        // lasts for the rest of the game's searches. The reference reads the same record, so both
        // sides see it.
        if (draw.Chance(3))
            Weapon(weapon).moveType = static_cast<uint16_t>(8 + draw.Below(3));
        int x = draw.Below(n);
        int y = draw.Below(n);
        if (draw.Chance(25)) { // along an edge of the map or the grid
            (draw.Chance(50) ? x : y) = draw.Chance(50) ? 0 : n - 1;
        }
        // Below needs a count above 0, so a start off the map is drawn only when the map is
        // smaller than the grid. The other branch puts y beyond the grid itself.
        if (n < kMapGrid && draw.Chance(4)) {
            x = n + draw.Below(kMapGrid - n);
        } else if (draw.Chance(1)) {
            y = kMapGrid + draw.Below(200);
        }
        const int nation = draw.Chance(4) ? draw.From({0, 5}) : 1 + draw.Below(4);
        ReachQuery query = Query(weapon, x, y, draw.From(points), nation);
        // 7 is drawn now and then to show that any value but 0 asks for the attack range.
        query.attackRange = static_cast<uint16_t>(draw.Chance(35) ? (draw.Chance(90) ? 1 : 7) : 0);
        query.ignoreEnemies = draw.Chance(15) ? 1u : 0u;
        return query;
    }

    // Garbage in every word but the computer player's, which must stay as it was.
    void FillGridWithGarbage(Draw& draw) {
        ReachCellRecord* grid = GetReachGrid();
        // The value word gets a random number as well; the test saves it afterwards and expects
        // the search to leave it alone. Braces fix the order of the four draws.
        for (int i = 0; i < kCells; ++i)
            grid[i] = ReachCellRecord{draw.Word(), draw.Word(), draw.Word(), draw.Word()};
        uint8_t* queue = GetReachQueueBuffer();
        for (size_t i = 0; i < kReachQueueBytes; ++i)
            queue[i] = static_cast<uint8_t>(draw.Word());
    }

    Reference MakeReference(int n) const {
        return Reference{GetTerrainTypeTable(),
                         GetCellTable(),
                         GetSiteTable(),
                         GetPartyTable(),
                         GetNationTable(),
                         GetWeaponTable(),
                         n,
                         GetMapHeader()->fogOfWar == 1};
    }
};

// The first cell whose words differ, or "".
std::string FirstDifference(const Expected& expected, const std::vector<uint16_t>& values) {
    const ReachCellRecord* grid = GetReachGrid();
    for (int i = 0; i < kCells; ++i) {
        const ReachCellRecord& c = grid[i];
        // The entry cost has to be back at 0 in every cell after a search, whatever garbage it
        // held before, while the value word must be the one saved.
        if (c.value == values[i] && c.entryCost == 0 && c.mark == expected.mark[i] &&
            c.cost == expected.cost[i])
            continue;
        std::ostringstream text;
        text << "hex " << i % kMapGrid << "," << i / kMapGrid << ": value " << c.value << " (was "
             << values[i] << "), entry " << c.entryCost << " (0), mark " << c.mark << " (" << expected.mark[i]
             << "), cost " << c.cost << " (" << expected.cost[i] << ")";
        return text.str();
    }
    // Runs only once all words match, so an error here lies in HasReachedNeighbour and not in the
    // costs it works from. Cells beyond the map are asked about too.
    for (int i = 0; i < kCells; ++i) {
        const int x = i % kMapGrid;
        const int y = i / kMapGrid;
        bool reached = false;
        for (int d = 0; d < 6; ++d) {
            int nx, ny;
            GetHexNeighbour(x, y, d, &nx, &ny);
            reached = reached || (nx >= 0 && expected.cost[ny * kMapGrid + nx] != kUnreached);
        }
        if (HasReachedNeighbour(x, y) != (reached ? 1 : 0))
            return "HasReachedNeighbour at " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

TEST_F(MoveRangeCompareTest, EveryWordMatchesTheReferenceOnRandomGames) {
    const int sizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 16, 20, 24, 33, 47, 63, 64, 64, 64};
    Draw draw(20250101);
    auto expected = std::make_unique<Expected>();
    std::vector<uint16_t> values(kCells);
    for (int game = 0; game < 400; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const int n = draw.From(sizes);
        MakeMap(n, 1);
        // Drops the random table of an earlier game; about three games in four then keep the
        // built-in costs.
        SetTerrainTypeTable(GetBuiltInTerrainTable());
        if (draw.Chance(25))
            RandomTerrainTable(draw, draw.Chance(50));
        RandomCells(draw, n);
        RandomWeapons(draw);
        RandomNationsAndParties(draw, n);
        Header().fogOfWar = static_cast<uint16_t>(draw.Chance(50) ? 1 : draw.Chance(90) ? 0 : 2);
        // Several searches per game; every other one starts from the grid the last one left.
        for (int search = 0; search < 4; ++search) {
            // Searches 0 and 2 start from garbage, 1 and 3 from the previous result, so both kinds
            // of leftover in the grid and the queue must be harmless.
            if (search % 2 == 0)
                FillGridWithGarbage(draw);
            const ReachQuery query = RandomQuery(draw, n);
            // Saved after the garbage is written and before CalcMoveRange runs; at any other point
            // the comparison of the value words would prove nothing.
            for (int i = 0; i < kCells; ++i)
                values[i] = GetReachGrid()[i].value;
            MakeReference(n).Compute(query, *expected);
            CalcMoveRange(query);
            const std::string difference = FirstDifference(*expected, values);
            // Stops at the first differing search, because later games would only repeat the
            // fault; the text names the hex and the whole query.
            ASSERT_EQ(difference, "")
                << "search " << search << " of weapon " << query.weapon - GetWeaponTable() << " from "
                << query.startX << "," << query.startY << " with " << query.movePoints << " points, nation "
                << query.nation << ", attack " << query.attackRange << ", ignore " << query.ignoreEnemies
                << ", map " << n;
        }
    }
}

} // namespace
