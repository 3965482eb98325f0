// Movement range: entry costs, the flood fill, zones of control, result marks and the path trace.
#include <gtest/gtest.h>

#include <string>

#include <cstdint>
#include <vector>

#include "model/terrain_table.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/rule_constants.h"
#include "tests/rules/tiny_map.h"

namespace {

// The range tests lay out a small map through the fixture, run CalcMoveRange for one mover and
// read the result from the shared reach grid, which holds a cost, a mark and a working entry cost
// per hex. X stands both for a barred entry and for a hex that was not reached. The corridor tests
// leave one way between walls, so that blocking, zones and passing show as differences along a
// single row. ReferenceCosts solves the same problem by another method as a check. The trace and
// neighbour tests read a grid that must be filled beforehand.
constexpr uint16_t X = kImpassable;
constexpr uint16_t kPlains = 1;
constexpr uint16_t kRoughGround = 2;
constexpr uint16_t kLake = 4;
constexpr uint16_t kShoal = 5;
constexpr uint16_t kShallowSea = 6;
constexpr uint16_t kRiver = 7;
constexpr uint16_t kDeepRiver = 8;
constexpr uint16_t kSea = 9;
constexpr uint16_t kForest = 11;
constexpr uint16_t kHighMountains = 14;
constexpr uint16_t kDesert = 15;
constexpr uint16_t kRoad = 18;

struct EntryCase {
    const char* what;
    uint16_t weapon;
    uint16_t ability;
    uint16_t terrain;
    uint16_t edgeLinks;
    int bridgeDurability; // -1: no bridge site on the hex
    uint16_t expected;    // accumulated cost of the hex next to the start
};

class MoveRangeTest : public TinyMapTest {};

TEST_F(MoveRangeTest, EntryCostOfOneStep) {
    // Water hexes can need their own ability bit: 0x80 for a tank on a river, 0x10 in a deep
    // river, 0x20 in shallow sea, 0x40 on a shoal. One bit does not stand in for another, as the
    // frigate with 0x20 on a shoal shows. The non-zero edgeLinks values act as a road and bring a
    // tank or truck down to 1, even on a lake, but they open neither a destroyed bridge nor
    // terrain 0.
    const EntryCase cases[] = {
        {"tank on plains", kTank, 0, kPlains, 0, -1, 1},
        {"truck on plains", kTruck, 0, kPlains, 0, -1, 2},
        {"tank in forest", kTank, 0, kForest, 0, -1, 3},
        {"tank on a river without the flag", kTank, 0, kRiver, 0, -1, X},
        {"tank on a river with 0x80", kTank, 0x80, kRiver, 0, -1, 2},
        {"truck on a river with a road", kTruck, 0, kRiver, 0x01, -1, 1},
        {"tank on a lake with a road", kTank, 0, kLake, 0x20, -1, 1},
        {"truck on rough ground with a road", kTruck, 0, kRoughGround, 0x04, -1, 1},
        {"rifles in a deep river without 0x10", kRifles, 0, kDeepRiver, 0, -1, X},
        {"rifles in a deep river with 0x10", kRifles, 0x10, kDeepRiver, 0, -1, 2},
        {"frigate in shallow sea without 0x20", kFrigate, 0, kShallowSea, 0, -1, X},
        {"frigate in shallow sea with 0x20", kFrigate, 0x20, kShallowSea, 0, -1, 2},
        {"frigate on a shoal without 0x40", kFrigate, 0x20, kShoal, 0, -1, X},
        {"submarine on a shoal with 0x40", kSubmarine, 0x40, kShoal, 0, -1, 3},
        {"frigate in a deep river with 0x10", kFrigate, 0x10, kDeepRiver, 0, -1, 3},
        {"frigate at sea needs no flag", kFrigate, 0, kSea, 0, -1, 1},
        {"frigate on plains", kFrigate, 0xFF, kPlains, 0, -1, X},
        {"hovercraft in shallow sea without 0x20", kHovercraft, 0, kShallowSea, 0, -1, X},
        {"hovercraft at sea", kHovercraft, 0, kSea, 0, -1, 1},
        {"hovercraft ignores roads", kHovercraft, 0, kForest, 0x3F, -1, X},
        {"jet over high mountains", kJet, 0, kHighMountains, 0, -1, 1},
        {"helicopter over high mountains", kHeli, 0, kHighMountains, 0, -1, X},
        {"jet over a shoal", kJet, 0, kShoal, 0, -1, 1},
        {"truck on an intact bridge", kTruck, 0, kBridgeType, 0x09, 10, 1},
        {"tank on a destroyed bridge, even with a road", kTank, 0, kBridgeType, 0x09, 0, X},
        {"rifles on a destroyed bridge", kRifles, 0, kBridgeType, 0, 0, 1},
        {"jet over a destroyed bridge", kJet, 0, kBridgeType, 0, 0, 1},
        {"frigate under a destroyed bridge", kFrigate, 0, kBridgeType, 0, 0, X},
        {"tank into entry-forbidden terrain", kTank, 0, 0, 0, -1, X},
        {"tank into entry-forbidden terrain with a road", kTank, 0, 0, 0x3F, -1, X},
        {"jet into entry-forbidden terrain", kJet, 0, 0, 0, -1, X},
        {"frigate into entry-forbidden terrain", kFrigate, 0xFF, 0, 0, -1, X},
        {"terrain word beyond the table", kJet, 0, 43, 0, -1, X},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeMap(5, kPlains);
        Weapon(c.weapon).ability = c.ability;
        Cell(3, 2).terrain = c.terrain;
        Cell(3, 2).edgeLinks = c.edgeLinks;
        if (c.bridgeDurability >= 0) {
            const uint16_t s = AddSite(kBridgeType, 3, 2, 0);
            Site(s).durability = static_cast<uint16_t>(c.bridgeDurability);
        }
        // Start on a hex every mover can stand on; only the entry cost of (3, 2) is looked at.
        CalcMoveRange(Query(c.weapon, 2, 2, 5));
        // The start costs 0 and (3, 2) is its neighbour, so the total equals a single entry cost.
        // The 5 points exceed the largest finite expectation, 3, so the budget cannot hide a cost
        // listed in the table.
        EXPECT_EQ(Reach(3, 2).cost, c.expected);
        EXPECT_EQ(Reach(3, 2).mark, c.expected == X ? kReachNone : kReachYes);
    }
}

TEST_F(MoveRangeTest, OpenPlainsCostIsTheHexDistanceWithinThePoints) {
    MakeMap(12, kPlains);
    CalcMoveRange(Query(kTank, 5, 6, 4));
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            const int d = HexDistance(5, 6, x, y);
            const bool inside = x < 12 && y < 12 && d <= 4;
            ASSERT_EQ(Reach(x, y).cost, inside ? d : X) << x << "," << y;
            ASSERT_EQ(Reach(x, y).mark, inside ? kReachYes : kReachNone) << x << "," << y;
            ASSERT_EQ(Reach(x, y).entryCost, 0) << "entry costs are cleared afterwards";
        }
    }
}

TEST_F(MoveRangeTest, ComputerValueWordIsLeftAlone) {
    // Index 3 is hex (3, 0), three hexes from the start, so the word sits in a record that the
    // range of 3 points is able to touch.
    GetReachGrid()[3].value = 1234;
    CalcMoveRange(Query(kTank, 0, 0, 3));
    EXPECT_EQ(GetReachGrid()[3].value, 1234);
}

TEST_F(MoveRangeTest, ZeroOrNegativePointsReachOnlyTheStart) {
    // The start is not paid for, so it stays reached at cost 0 without any points. A negative
    // budget read as unsigned would flood the map instead.
    for (int points : {0, -5}) {
        CalcMoveRange(Query(kTank, 3, 3, points));
        int reached = 0;
        for (int i = 0; i < kMapGrid * kMapGrid; ++i)
            reached += GetReachGrid()[i].cost != X;
        EXPECT_EQ(reached, 1);
        EXPECT_EQ(Reach(3, 3).cost, 0);
        EXPECT_EQ(Reach(3, 3).mark, kReachYes);
    }
}

TEST_F(MoveRangeTest, NothingIsReachedBeyondTheMapSize) {
    // A file may leave passable terrain in the band beyond n; the map still ends at n.
    MakeMap(4, kPlains);
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x)
            Cell(x, y).terrain = kPlains;
    // Both modes are run because attack mode also marks hexes beside the range. From the corner
    // (3, 3) some of those neighbours lie outside the map, and they must stay unmarked even though
    // their terrain is passable.
    for (uint16_t attack : {uint16_t{0}, uint16_t{1}}) {
        ReachQuery query = Query(kTank, 3, 3, 30);
        query.attackRange = attack;
        CalcMoveRange(query);
        for (int y = 0; y < kMapGrid; ++y) {
            for (int x = 0; x < kMapGrid; ++x) {
                if (x < 4 && y < 4)
                    continue;
                ASSERT_EQ(Reach(x, y).cost, X) << x << "," << y;
                ASSERT_EQ(Reach(x, y).mark, kReachNone) << x << "," << y;
            }
        }
        EXPECT_EQ(Reach(0, 0).cost, HexDistance(3, 3, 0, 0));
    }
}

TEST_F(MoveRangeTest, EntryForbiddenTerrainIsAWall) {
    // A column of terrain 0 (entry forbidden) splits the map for every mover, even one in the air.
    MakeMap(8, kPlains);
    for (int y = 0; y < 8; ++y)
        Cell(4, y).terrain = 0;
    // On a map of 8 by 8 hexes 40 points are more than the jet can use, so X beyond the column
    // comes from the wall and not from the budget. A step changes x by at most one, so one column
    // leaves no gap.
    CalcMoveRange(Query(kJet, 1, 3, 40));
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(Reach(4, y).cost, X);
        EXPECT_EQ(Reach(6, y).cost, X);
    }
    EXPECT_EQ(Reach(3, 3).cost, 2);
}

TEST_F(MoveRangeTest, RoadIsCheaperThanTheTerrainAround) {
    MakeMap(8, kForest); // tank: 3 per forest hex
    for (int x = 0; x < 8; ++x)
        Cell(x, 4).edgeLinks = 0x12;
    // The 7 points just pay for the seven road hexes to (7, 4). Leaving the road costs 3 a hex, so
    // (1, 3) is 1 + 3 = 4, while the 8 needed for (3, 2) is one point too many and leaves it at X.
    CalcMoveRange(Query(kTank, 0, 4, 7));
    EXPECT_EQ(Reach(7, 4).cost, 7);
    EXPECT_EQ(Reach(3, 3).cost, 6) << "three road hexes, then one forest hex";
    EXPECT_EQ(Reach(3, 2).cost, X) << "two road hexes and two forest hexes are 8";
    EXPECT_EQ(Reach(1, 3).cost, 4);
}

TEST_F(MoveRangeTest, LowerCostFoundLaterIsPropagated) {
    // Breadth-first order first reaches row 0 over the desert at 2 per hex; the road detour
    // along row 1 arrives later at 1 per hex and must replace every dearer cost behind it.
    MakeMap(6, kDesert); // truck: 2 per desert hex
    for (int x = 0; x < 6; ++x)
        Cell(x, 1).edgeLinks = 0x01;
    // Straight along row 0, (5, 0) is five steps away and costs 10. Through (0, 1) to (4, 1) it
    // takes six steps but costs 5 + 2 = 7, so a search that kept the first cost it found would
    // fail here.
    CalcMoveRange(Query(kTruck, 0, 0, 20));
    EXPECT_EQ(Reach(5, 1).cost, 6);
    EXPECT_EQ(Reach(5, 0).cost, 7);
}

// A corridor along row 2 of terrain 0 walls, the mover at its west end.
class CorridorTest : public MoveRangeTest {
  protected:
    // The base setup runs first, then terrain 0 covers the map and row 2 is opened. An enemy on
    // (5, 2) cannot be walked round, so (6, 2) tells whether it was passed. Both nations need a
    // controller, since parties of an absent nation do not block.
    void SetUp() override {
        MoveRangeTest::SetUp();
        MakeMap(8, 0);
        for (int x = 0; x < 8; ++x)
            Cell(x, 2).terrain = kPlains;
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
    }
    ReachQuery MoverQuery(int points = 20) { return Query(kTank, 0, 2, points, 1); }
};

TEST_F(CorridorTest, EnemyAbleToStrikeBlocksAndStopsInItsZone) {
    AddParty(2, kTank, 5, 2);
    CalcMoveRange(MoverQuery());
    EXPECT_EQ(Reach(3, 2).mark, kReachYes);
    EXPECT_EQ(Reach(4, 2).mark, kReachZone);
    EXPECT_EQ(Reach(4, 2).cost, 4);
    EXPECT_EQ(Reach(5, 2).cost, X);
    EXPECT_EQ(Reach(6, 2).cost, X);
}

// Two effects are kept apart: blocking shows as X on the enemy's hex and beyond it, a zone as the
// mark on the hex before it. A row ending in kReachYes, X, X is an enemy that blocks without a
// zone; 5 and 6 mean it is walked through.
struct ZoneCase {
    const char* what;
    uint16_t enemyController;
    uint16_t enemyStatus;
    uint16_t enemyMorale;
    uint16_t powerAgainstMover;  // enemy armament power against target class 2
    int fog;                     // 0 off, 1 on and the enemy unseen, 2 on and seen
    uint16_t moverAllies;        // alliance bits added to nation 1
    uint16_t enemyAllies;        // alliance bits added to nation 2
    uint16_t expectedCostBefore; // (4, 2)
    uint16_t expectedMarkBefore;
    uint16_t expectedCostEnemy;  // (5, 2)
    uint16_t expectedCostBeyond; // (6, 2)
};

TEST_F(CorridorTest, WhoBlocksAndWhoExertsAZone) {
    const ZoneCase cases[] = {
        {"enemy able to strike", kControllerComputer, 0, 30, 10, 0, 0, 0, 4, kReachZone, X, X},
        {"enemy without morale blocks but has no zone", kControllerComputer, 0, 0, 10, 0, 0, 0, 4, kReachYes,
         X, X},
        {"enemy without power against the mover", kControllerComputer, 0, 30, 0, 0, 0, 0, 4, kReachYes, X, X},
        {"held enemy (0x02) is passed", kControllerComputer, 0x02, 30, 10, 0, 0, 0, 4, kReachYes, 5, 6},
        {"disabled enemy (0x40) is passed", kControllerComputer, 0x40, 30, 10, 0, 0, 0, 4, kReachYes, 5, 6},
        {"stowed enemy (0x10) is passed", kControllerComputer, 0x10, 30, 10, 0, 0, 0, 4, kReachYes, 5, 6},
        {"absent nation's party is passed", kControllerAbsent, 0, 30, 10, 0, 0, 0, 4, kReachYes, 5, 6},
        {"enemy hidden by the fog is passed", kControllerComputer, 0, 30, 10, 1, 0, 0, 4, kReachYes, 5, 6},
        {"enemy seen through the fog blocks", kControllerComputer, 0, 30, 10, 2, 0, 0, 4, kReachZone, X, X},
        {"allied nation is passed", kControllerComputer, 0, 30, 10, 0, 0x2, 0x1, 4, kReachYes, 5, 6},
        {"nations sharing an ally pass each other", kControllerComputer, 0, 30, 10, 0, 0x4, 0x4, 4, kReachYes,
         5, 6},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Nation n has the bit 1 << (n - 1), so 0x2 in nation 1 names nation 2, and 0x1 in nation
        // 2 names nation 1. With 0x4 on both sides neither names the other, yet the common ally is
        // enough to let the mover pass.
        SetNation(1, kControllerPerson, c.moverAllies);
        SetNation(2, c.enemyController, c.enemyAllies);
        const uint16_t enemy = AddParty(2, kTruck, 5, 2);
        Party(enemy).status = c.enemyStatus;
        Party(enemy).morale = c.enemyMorale;
        Weapon(kTruck).armaments[0].power[2] = c.powerAgainstMover;
        Header().fogOfWar = c.fog ? 1 : 0;
        // Nation 1 sees a hex by bit 0x1, so 0x2 leaves row 2 unseen by the mover. That value is
        // also written with the fog off, where the first row still expects a block: without fog,
        // sight is not needed for an enemy to count.
        for (int x = 0; x < 8; ++x)
            Cell(x, 2).sightMask[2] = c.fog == 2 ? 0x1 : 0x2;
        CalcMoveRange(MoverQuery());
        EXPECT_EQ(Reach(4, 2).cost, c.expectedCostBefore);
        EXPECT_EQ(Reach(4, 2).mark, c.expectedMarkBefore);
        EXPECT_EQ(Reach(5, 2).cost, c.expectedCostEnemy);
        EXPECT_EQ(Reach(6, 2).cost, c.expectedCostBeyond);
    }
}

TEST_F(CorridorTest, IgnoringEnemiesPassesThem) {
    AddParty(2, kTank, 5, 2);
    ReachQuery query = MoverQuery();
    query.ignoreEnemies = 1;
    CalcMoveRange(query);
    EXPECT_EQ(Reach(7, 2).cost, 7);
    EXPECT_EQ(Reach(4, 2).mark, kReachYes);
}

TEST_F(CorridorTest, StartInsideAZoneStillExpands) {
    AddParty(2, kTank, 5, 2);
    // Hex (4, 2) is next to the enemy, and entering it would end a move. As the start it is
    // exempt, so the four hexes back to the west end stay open at 1 each.
    CalcMoveRange(Query(kTank, 4, 2, 20, 1));
    EXPECT_EQ(Reach(0, 2).cost, 4);
    EXPECT_EQ(Reach(4, 2).cost, 0);
}

TEST_F(CorridorTest, AttackModeMarksSeenHexesNextToTheRange) {
    const uint16_t enemy = AddParty(2, kTank, 5, 2);
    for (int fog : {0, 1}) {
        SCOPED_TRACE(fog);
        Header().fogOfWar = static_cast<uint16_t>(fog);
        for (int x = 0; x < 8; ++x)
            Cell(x, 2).sightMask[0] = 0x1; // nation 1 sees row 2 ...
        Cell(6, 2).sightMask[0] = 0;       // ... except (6, 2)
        Party(enemy).x = 6;                // out of the way
        // A position is held twice, in the party and in the cell. Changing x alone would leave the
        // enemy standing on (5, 2) as far as the grid is concerned.
        Cell(5, 2).party = kNoIndex;
        ReachQuery query = MoverQuery(3);
        query.attackRange = 1;
        query.ignoreEnemies = 1;
        CalcMoveRange(query);
        EXPECT_EQ(Reach(3, 2).mark, kReachYes);
        EXPECT_EQ(Reach(4, 2).mark, kReachAttack);
        EXPECT_EQ(Reach(5, 2).mark, kReachNone) << "not next to a reached hex";
        // Two more points move the end of the range from (3, 2) to (5, 2), which makes (6, 2) the
        // next hex to mark. Nation 1 does not see it, and that matters only in the pass with the
        // fog on.
        query.movePoints = 5;
        CalcMoveRange(query);
        EXPECT_EQ(Reach(6, 2).mark, fog ? kReachNone : kReachAttack) << "unseen under the fog";
        EXPECT_EQ(Reach(6, 3).mark, kReachNone) << "walls next to the range are seen but not marked";
    }
}

TEST_F(CorridorTest, AttackModeKeepsNoZoneMarks) {
    AddParty(2, kTank, 5, 2);
    ReachQuery query = MoverQuery();
    query.attackRange = 1;
    // Hex (4, 2) carries the zone mark in plain mode but is reported as simply reached here. The
    // enemy's hex cannot be entered, so it gets the attack mark as a neighbour of the range.
    CalcMoveRange(query);
    EXPECT_EQ(Reach(4, 2).mark, kReachYes);
    EXPECT_EQ(Reach(5, 2).mark, kReachAttack);
}

// Reference costs by Dijkstra's algorithm over the same entry costs, for mixed terrain.
std::vector<int> ReferenceCosts(const std::vector<int>& entry, int n, int sx, int sy, int points) {
    std::vector<int> cost(kMapGrid * kMapGrid, X);
    std::vector<bool> done(kMapGrid * kMapGrid, false);
    cost[sy * kMapGrid + sx] = 0;
    for (;;) {
        int best = -1;
        // Takes the cheapest open hex by a scan of the grid, the lower index winning a tie. Entry
        // costs are not negative, so no later path can undercut the chosen hex and it can be
        // closed for good.
        for (int i = 0; i < kMapGrid * kMapGrid; ++i)
            if (!done[i] && cost[i] != X && (best < 0 || cost[i] < cost[best]))
                best = i;
        if (best < 0)
            return cost;
        done[best] = true;
        const int x = best % kMapGrid;
        const int y = best / kMapGrid;
        for (int d = 0; d < 6; ++d) {
            int nx, ny;
            GetHexNeighbour(x, y, d, &nx, &ny);
            if (nx < 0 || nx >= n || ny >= n)
                continue;
            const int e = entry[ny * kMapGrid + nx];
            if (e == X || (nx == sx && ny == sy))
                continue;
            if (cost[best] + e <= points && cost[best] + e < cost[ny * kMapGrid + nx])
                cost[ny * kMapGrid + nx] = cost[best] + e;
        }
    }
}

TEST_F(MoveRangeTest, MixedTerrainMatchesShortestPathsOnTheWholeGrid) {
    const uint16_t terrains[] = {kPlains, kRoughGround, kForest, kDesert, kRoad, kLake};
    // With 37 the rows still lie kMapGrid apart in memory, so mistaking the map size for the row
    // stride shows up, which a map filling the grid would hide.
    for (int n : {64, 37}) {
        SCOPED_TRACE(n);
        MakeMap(n, kPlains);
        uint32_t seed = 12345;
        std::vector<int> entry(kMapGrid * kMapGrid, X);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // The fixed seed and the unsigned wrap-around give the same map in every run, so a
                // failure can be repeated. The index is taken from bit 16 upwards because the low
                // bits of such a generator repeat in short cycles.
                seed = seed * 214013 + 2531011;
                const uint16_t t = terrains[(seed >> 16) % 6];
                Cell(x, y).terrain = t;
                // Column 3 has to match the truck in the query below. The table value can serve as
                // the whole entry cost because this test adds no roads, sites or parties.
                entry[y * kMapGrid + x] = GetBuiltInTerrainTable()[t].moveCost[3];
            }
        }
        // The whole map, and short moves from the middle, an edge and a corner: only the hexes
        // a short move can try have their entry costs looked up, and every entry word ends at 0.
        const int starts[][2] = {{n / 2, n / 3}, {0, n / 2}, {n - 1, n - 1}};
        for (int points : {1000, 12, 3}) {
            for (const auto& start : starts) {
                SCOPED_TRACE(std::to_string(points) + " points from " + std::to_string(start[0]) + "," +
                             std::to_string(start[1]));
                CalcMoveRange(Query(kTruck, start[0], start[1], points));
                const std::vector<int> expected = ReferenceCosts(entry, n, start[0], start[1], points);
                for (int i = 0; i < kMapGrid * kMapGrid; ++i) {
                    ASSERT_EQ(GetReachGrid()[i].cost, expected[i]) << i % kMapGrid << "," << i / kMapGrid;
                    ASSERT_EQ(GetReachGrid()[i].entryCost, 0) << i % kMapGrid << "," << i / kMapGrid;
                }
            }
        }
    }
}

TEST_F(MoveRangeTest, HasReachedNeighbourReadsTheLastComputation) {
    MakeMap(8, kPlains);
    CalcMoveRange(Query(kTank, 2, 2, 1));
    // One point reaches (3, 2), which borders (4, 2) but not (5, 2). Hex (63, 63) is the last
    // corner of the grid, where some neighbours do not exist.
    EXPECT_EQ(HasReachedNeighbour(4, 2), 1);
    EXPECT_EQ(HasReachedNeighbour(5, 2), 0);
    EXPECT_EQ(HasReachedNeighbour(63, 63), 0);
}

TEST_F(MoveRangeTest, SiteTerrainCost) {
    const uint16_t bridge = AddSite(kBridgeType, 1, 1, 0);
    EXPECT_EQ(GetSiteTerrainCost(kBridgeType, 2, bridge), 1);
    // The same bridge at durability 0 is closed for movement kind 2 and still costs 1 for kind 4,
    // so the answer depends on the mover as well as on the site.
    Site(bridge).durability = 0;
    EXPECT_EQ(GetSiteTerrainCost(kBridgeType, 2, bridge), X);
    EXPECT_EQ(GetSiteTerrainCost(kBridgeType, 4, bridge), 1);
    EXPECT_EQ(GetSiteTerrainCost(kForest, 3, kNoIndex), 3);
    EXPECT_EQ(GetSiteTerrainCost(0, 0, kNoIndex), X);
    EXPECT_EQ(GetSiteTerrainCost(kPlains, 8, kNoIndex), X);
}

// --- the path trace -------------------------------------------------------------------------

std::vector<int> TraceSteps(const ReachCellRecord* grid, int x, int y, int* count) {
    int8_t buffer[2 * (kMaxPathSteps + 1)];
    *count = TraceMovePath(grid, buffer, x, y);
    // Steps are stored as dx, dy pairs. Copying count + 1 of them takes in the closing 0, 0 pair,
    // so an empty path still yields two zeros to compare.
    return std::vector<int>(buffer, buffer + 2 * (*count + 1));
}

TEST_F(MoveRangeTest, TraceRunsFromTheStartAndPrefersTheLowestDirection) {
    MakeMap(8, kPlains);
    // The trace looks back from (2, 4), cost 2, for a neighbour of cost 1, but the pairs come out
    // in walking order: (-1, 1) leads from (2, 2) to (1, 3), and (1, 1) goes on to (2, 4).
    CalcMoveRange(Query(kTank, 2, 2, 5));
    int count = 0;
    // (1, 3) and (2, 3) both cost 1; direction 2 (up-left) comes before 3 (up-right).
    EXPECT_EQ(TraceSteps(GetReachGrid(), 2, 4, &count), (std::vector<int>{-1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(TraceSteps(GetReachGrid(), 2, 2, &count), (std::vector<int>{0, 0}));
}

TEST_F(MoveRangeTest, TraceOfEveryReachedHexAvoidsZonesAndEndsAtTheDestination) {
    MakeMap(10, kPlains);
    SetNation(1, kControllerPerson);
    SetNation(2, kControllerComputer);
    AddParty(2, kTank, 4, 4);
    AddParty(2, kTank, 6, 2);
    Cell(3, 6).terrain = kForest;
    CalcMoveRange(Query(kTank, 1, 4, 9));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (Reach(x, y).cost == X)
                continue;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            int count = 0;
            const std::vector<int> steps = TraceSteps(GetReachGrid(), x, y, &count);
            int px = 1, py = 4;
            for (int i = 0; i < count; ++i) {
                px += steps[2 * i];
                py += steps[2 * i + 1];
                // The last step may enter a zone because a move can end there. An earlier step may
                // not, since the mover would have to stop on that hex.
                ASSERT_TRUE(i == count - 1 || Reach(px, py).mark != kReachZone)
                    << "through a zone at step " << i;
            }
            EXPECT_EQ(px, x);
            EXPECT_EQ(py, y);
        }
    }
}

TEST_F(MoveRangeTest, TraceStopsWhenNoNeighbourIsCheaper) {
    // Hand-made grid: a plateau of equal costs with no way down. Stepping to equal neighbours
    // would bounce between them for thousands of steps.
    ReachCellRecord* grid = GetReachGrid();
    ClearReachGrid(grid);
    grid[3 * kMapGrid + 3].cost = 5;
    grid[3 * kMapGrid + 4].cost = 5;
    grid[3 * kMapGrid + 2].cost = 4; // a cheaper neighbour of (3, 3) only
    int count = 0;
    EXPECT_EQ(TraceSteps(grid, 4, 3, &count), (std::vector<int>{0, 0}));
    EXPECT_EQ(count, 0);
    // One step leads here from (2, 3), and the trace ends there at cost 4 without having found a
    // hex of cost 0. A count above zero is therefore no proof that the path begins at the mover; a
    // caller has to check where it starts.
    EXPECT_EQ(TraceSteps(grid, 3, 3, &count), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(TraceSteps(grid, 64, 3, &count), (std::vector<int>{0, 0}));
}

} // namespace
