// The result report's verdict, result codes, conquerors and graph scales over small games.
#include <gtest/gtest.h>

#include <array>

#include "scenario/game_result_report.h"

namespace {

constexpr uint16_t kNone = 0, kAbsent = 1, kPerson = 2, kComputer = 3, kNet0 = 5, kNet1 = 6;

// One nation: controller, alliance mask, fall turn, conqueror word; people of controller 2 and
// 4 (in a single game) or the given network slot play here.
struct N {
    uint16_t controller;
    uint16_t mask;
    uint16_t fall = 0;
    uint16_t by = 0;
    bool here = false;
};

// Turns a compact row per nation into the inputs of the report. In a single game the people here
// follow from the controller, while in a network game the row says so itself.
ResultInputs Game(std::array<N, 4> nations, int turn, int limit, int result, bool single = true) {
    ResultInputs game;
    game.turn = turn;
    game.turnLimit = limit;
    game.result = result;
    game.singleGame = single;
    // 5 lies outside nations 1 to 4 and means that no player has been found. The loop replaces it
    // once, with the first nation of controller 2, so network games and computer-only games keep
    // it.
    game.player = 5;
    for (int i = 0; i < 4; ++i) {
        const N& n = nations[i];
        const bool here = single ? (n.controller == 2 || n.controller == 4) : n.here;
        game.nations[i] = {n.controller, n.mask, n.fall, n.by, here};
        if (n.controller == kPerson && game.player == 5) game.player = i + 1;
    }
    return game;
}

// A recorded result decides directly: 1 is a win and 2 is not. With result 0 the verdict is a win
// only at the turn limit, when the player still stands and the remaining nations are allied both
// ways. Masks 0x3 and 0x2 fail this, because the second nation does not name the first. Fallen
// nations are left out, so an enemy that fell on turn 12 no longer stands in the way.
TEST(GameVerdict, EachWayAGameEnds) {
    struct Case {
        const char* way;
        ResultInputs game;
        int verdict;
    } cases[] = {
        // The victory test records its outcome: capitals or targets taken, survivors lost.
        {"capitals taken", Game({N{kPerson, 0x1}, N{kComputer, 0x2}, N{kNone, 0}, N{kNone, 0}}, 8, 30, 1), 1},
        {"targets destroyed", Game({N{kComputer, 0x1}, N{kPerson, 0x2}, N{kNone, 0}, N{kNone, 0}}, 8, 30, 1), 1},
        {"no survivor left", Game({N{kPerson, 0x1, 8}, N{kComputer, 0x2}, N{kNone, 0}, N{kNone, 0}}, 8, 30, 2), 0},
        // At the limit with no result the alliance rule decides.
        {"limit, all allied", Game({N{kPerson, 0x3}, N{kComputer, 0x3}, N{kAbsent, 0}, N{kNone, 0}}, 30, 30, 0), 1},
        {"limit, an enemy stands", Game({N{kPerson, 0x3}, N{kComputer, 0x3}, N{kComputer, 0x4}, N{kNone, 0}}, 30, 30, 0), 0},
        {"limit, the enemy fell", Game({N{kPerson, 0x1}, N{kComputer, 0x2, 12}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0), 1},
        {"limit, one-sided alliance", Game({N{kPerson, 0x3}, N{kComputer, 0x2}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0), 0},
        {"limit, the player fell", Game({N{kPerson, 0x3, 20}, N{kComputer, 0x3}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0), 0},
        {"before the limit", Game({N{kPerson, 0x3}, N{kComputer, 0x3}, N{kNone, 0}, N{kNone, 0}}, 29, 30, 0), 0},
        // A surrendered enemy has fallen: it no longer takes part.
        {"limit, the enemy surrendered", Game({N{kPerson, 0x1}, N{kComputer, 0x2, 9, 0x81}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0), 1},
        {"computer only", Game({N{kComputer, 0x3}, N{kComputer, 0x3}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0), 0},
        // Network games: this machine's nation decides; another machine's nation left.
        {"network limit, ours allied", Game({N{kNet0, 0x3, 0, 0, true}, N{kNet1, 0x3}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0, false), 1},
        {"network, the other left", Game({N{kNet0, 0x1, 0, 0, true}, N{kNet1, 0x2, 5}, N{kNone, 0}, N{kNone, 0}}, 5, 30, 0, false), 0},
        {"network, ours fell", Game({N{kNet0, 0x3, 9, 0, true}, N{kNet1, 0x3}, N{kNone, 0}, N{kNone, 0}}, 30, 30, 0, false), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(JudgeGameVerdict(c.game), c.verdict) << c.way;
}

// The codes are 10 for a winner, 20 for a loser, 30 for a nation that fell on an earlier turn, 40
// for one that surrendered earlier and 0 for a nation not taking part. On turn 10, a fall on turn
// 4 with word 0x01 gives 30, a fall on turn 6 with 0x81 gives 40, and a fall on turn 10 itself
// gives 20. The 0x80 bit marks the surrender and is ignored for a person's nation.
TEST(ResultCodes, PassesForPeopleThenComputers) {
    using A = std::array<int, 4>;
    struct Case {
        const char* what;
        ResultInputs game;
        A codes;
    } cases[] = {
        {"victory before the limit: the ally wins, the enemy loses",
         Game({N{kPerson, 0x3}, N{kComputer, 0x3}, N{kComputer, 0x4}, N{kNone, 0}}, 10, 20, 1), A{10, 10, 20, 0}},
        {"defeat before the limit: the player fell now, its ally with it, the enemy wins",
         Game({N{kPerson, 0x3, 10}, N{kComputer, 0x3}, N{kComputer, 0x4}, N{kAbsent, 0}}, 10, 20, 2), A{20, 20, 10, 0}},
        {"fallen earlier, surrendered earlier, fell this turn",
         Game({N{kPerson, 0x1}, N{kComputer, 0x2, 4, 0x01}, N{kComputer, 0x4, 6, 0x81}, N{kComputer, 0x8, 10, 0x01}}, 10, 20, 1),
         A{10, 30, 40, 20}},
        {"a person's nation never surrenders", Game({N{kComputer, 0x1}, N{kPerson, 0x2, 3, 0x81}, N{kNone, 0}, N{kNone, 0}}, 10, 20, 0),
         A{10, 30, 0, 0}},
        {"victory at the limit: allies with the player",
         Game({N{kPerson, 0x3}, N{kComputer, 0x3}, N{kComputer, 0x4}, N{kNone, 0}}, 20, 20, 1), A{10, 10, 20, 0}},
        {"defeat at the limit: the enemy wins",
         Game({N{kPerson, 0x3, 20}, N{kComputer, 0x3}, N{kComputer, 0x4}, N{kNone, 0}}, 20, 20, 2), A{20, 20, 10, 0}},
        {"the limit with no result: everyone loses",
         Game({N{kComputer, 0x1}, N{kComputer, 0x2}, N{kComputer, 0xC}, N{kComputer, 0xC}}, 20, 20, 0), A{20, 20, 20, 20}},
        {"allies by their own bits: 0x5 is nations 1 and 3",
         Game({N{kPerson, 0x5}, N{kComputer, 0x2}, N{kComputer, 0x5}, N{kComputer, 0x8}}, 10, 20, 1), A{10, 20, 10, 20}},
        {"network: every kind but 3 is a person's",
         Game({N{kNet0, 0x3, 0, 0, true}, N{kNet1, 0x3}, N{kComputer, 0x4}, N{kNone, 0}}, 10, 20, 0, false), A{10, 10, 20, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ComputeResultCodes(c.game), c.codes) << c.what;
}

// Among these codes only 20, 30 and 40 can name a conqueror. The surrender bit is taken off first,
// so 0x84 gives 4 and 0x80 gives 0. Whatever is left must lie between 1 and 4: 0x17 is refused and
// not cut down to a smaller number.
TEST(ResultCodes, ConquerorIsANationOneToFour) {
    struct Case {
        int code;
        uint16_t by;
        int conqueror;
    } cases[] = {
        {20, 0x02, 2}, {20, 0x05, 0}, {20, 0x0F, 0}, {20, 0x00, 0}, {30, 0x03, 3}, {40, 0x84, 4},
        {40, 0x80, 0}, {30, 0x17, 0}, {10, 0x01, 0}, {50, 0x02, 0}, {0, 0x01, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ConquerorOf(c.code, c.by), c.conqueror) << c.code << " " << c.by;
}

TEST(ResultCodes, PersonRowByGameType) {
    // Both game types are asked about each kind, since kinds 5 to 8 are people in a network game
    // but not in a single one. Kind 3 is not a person in either.
    for (uint16_t kind = 2; kind <= 8; ++kind) {
        EXPECT_EQ(IsPersonRow(kind, true), kind == 2 || kind == 4) << kind;
        EXPECT_EQ(IsPersonRow(kind, false), kind != 3) << kind;
    }
}

// The scale is the first of 100, 500, 1000, 5000 and so on that is not below the largest value, so
// 500 keeps 500 and 501 moves to 1000. An empty graph still gets 100, which avoids a zero divisor.
// The largest 32-bit value needs 5000000000, hence the 64-bit types.
TEST(ResultGraphs, ScaleFollowsOneFiveTenToTheLargestValue) {
    struct Case {
        int64_t maximum, scale;
    } cases[] = {
        {0, 100}, {100, 100}, {101, 500}, {120, 500}, {500, 500}, {501, 1000}, {4999, 5000},
        {100000, 100000}, {100001, 500000}, {5000000, 5000000}, {5000001, 10000000}, {9999999, 10000000},
        {2147483647, 5000000000},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphScale(c.maximum), c.scale) << c.maximum;
}

// Zero is drawn at y 320 and the full scale at y 20. The expected values fit 50 steps of 6 pixels:
// with scale 500 a step is worth 10, so 120 and 129 both make 12 whole steps and land at 320 - 72
// = 248. Values above the scale or below zero are held at the nearest edge.
TEST(ResultGraphs, PointsStayInsideTheGraph) {
    struct Case {
        int64_t value, scale;
        int y;
    } cases[] = {
        {0, 100, 320}, {120, 500, 248}, {129, 500, 248}, {500, 500, 20}, {9999999, 10000000, 26},
        {9999999, 5000000, 20}, {-5, 100, 320},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphY(c.value, c.scale), c.y) << c.value << " / " << c.scale;
    // Up to 50 turns fit at 10 pixels each, 500 in all. One more turn halves the spacing.
    EXPECT_EQ(GraphTurnPixels(50), 10);
    EXPECT_EQ(GraphTurnPixels(51), 5);
}

// Each field holds the number of its own page, so two swapped fields would show up in the loop.
TEST(ResultGraphs, PagesReadTheirFields) {
    TurnStatsRecord r{};
    r.sitesOwned = 1;
    r.income = 2;
    r.parties = 3;
    r.forceValue = 4;
    r.machinesDestroyed = 5;
    r.machinesLost = 6;
    r.lostValue = 7;
    for (int page = 1; page <= 7; ++page) EXPECT_EQ(GraphFieldValue(page, r), page);
    // Pages on either side of 1 to 7 have no field and read as 0.
    EXPECT_EQ(GraphFieldValue(0, r), 0);
    EXPECT_EQ(GraphFieldValue(8, r), 0);
}

} // namespace
