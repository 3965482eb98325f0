// Orders of every type executed on a small game, the phases they run in, refused orders, replay
// on a second copy of the game and determinism.
#include <gtest/gtest.h>

#include <functional>

#include "model/random_sources.h"
#include "rules/cargo.h"
#include "rules/think_armament.h"
#include "rules/turn_flow.h"
#include "tests/rules/order_cases.h"
#include "tests/rules/order_fixture.h"
#include "tests/support/packed_value.h"

namespace {

// Runs each case through ExecuteOrder and then checks what has to hold after an order of any type,
// on top of the case's own check.
TEST_F(OrderTest, EveryPartyOrderType) {
    for (const OrderCase& c : OrderCases()) {
        SCOPED_TRACE(c.what);
        // gtest has already called SetUp once for this test. Calling it again per case gives each
        // scene a fresh game, in which nation 2's first party is index 200 again.
        SetUp();
        OrderRecord order = c.arrange(*this);
        EXPECT_EQ(ExecuteOrder(&order), 1);
        c.check(*this);
        EXPECT_EQ(State().selection, kSelectNothing) << "an order ends in state 0";
        EXPECT_EQ(State().actingParty, kNoIndex);
        EXPECT_EQ(Value(order.seed), GetBattleSeed()) << "the seed travels with every order";
        EXPECT_EQ(IsReachable(1, 1), 0) << "the reach grid is cleared";
    }
}

// Plays each case three times from one snapshot: executed as host, replayed from the serialized
// bytes as a joiner, and executed again from the order as issued. The resulting games have to
// match byte for byte, or the machines of a network game would drift apart.
TEST_F(OrderTest, ReplayOnASecondCopyGivesTheSameGame) {
    Seams().singleGame = 0; // a network game: battles draw from the game generator and the seed
    // With the clock held at one second, a value taken from it cannot make the runs differ.
    SetClockSecondsForTest([] { return 4242u; });
    for (const OrderCase& c : OrderCases()) {
        SCOPED_TRACE(c.what);
        SetUp();
        Seams().singleGame = 0;
        OrderRecord order = c.arrange(*this);
        // ExecuteOrder writes into the record it is given, the seed for one, so the third run
        // needs a copy taken beforehand.
        const OrderRecord issued = order;
        const std::vector<uint8_t> before = Snapshot();
        ASSERT_EQ(ExecuteOrder(&order), 1);
        const std::vector<uint8_t> executed = Snapshot();
        // Going through the bytes leaves the replay only what a record carries: pointer slots are
        // written as 0, so nothing local to the first run gets across.
        uint8_t bytes[kOrderRecordSize];
        SerializeOrder(order, bytes);

        // Restore covers just the arena ranges that Snapshot copies; the move state, seed and
        // armament choice are set separately.
        Restore(before);
        ResetMoveState(1);
        // Overwrites the seed left by the first run, so that a battle can only repeat if the
        // replay takes its seed from the order.
        SetBattleSeed(1);
        Seams().singleOrHost = 0; // a joining machine replays the host's order
        const uint16_t chosen = GetThinkArmament();
        SetThinkArmament(3); // the joiner's own choice is stale: the order says what was fired
        ASSERT_EQ(ReplayOrder(ParseOrder(bytes)), 1);
        SetThinkArmament(chosen);
        EXPECT_TRUE(Snapshot() == executed);
        Seams().singleOrHost = 1;

        Restore(before);
        ResetMoveState(1);
        OrderRecord again = issued;
        ASSERT_EQ(ExecuteOrder(&again), 1);
        EXPECT_TRUE(Snapshot() == executed) << "the same order from the same state";
    }
    // Ends the fixed clock, so that later tests in the same program do not read 4242.
    SetClockSecondsForTest(nullptr);
}

TEST_F(OrderTest, PhasesAndUnknownTypes) {
    AddParty(2, kTank, 1, 1);
    OrderRecord order = WithDestination(Order(kActor, kOrderMove), 3, 1);
    Header().phase = kPhaseReplenish;
    EXPECT_EQ(ExecuteOrder(&order), 0);
    EXPECT_EQ(Party(kActor).x, 1) << "not in phase 3";
    EXPECT_EQ(ReplayOrder(order), 1) << "a replayed order runs in any phase";
    EXPECT_EQ(Party(kActor).x, 3);

    // Back in the action phase, so the 0 below is due to the type and not to the phase.
    Header().phase = kPhaseAction;
    OrderRecord unknown = Order(kActor, 12);
    Seams().calls.clear();
    const std::vector<uint8_t> before = Snapshot();
    EXPECT_EQ(ExecuteOrder(&unknown), 0);
    EXPECT_EQ(Seams().calls, std::vector<std::string>{"redraw map"}) << "type 12 only redraws";
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(ReplayOrder(unknown), 0);
}

// Each malformed order must be turned away by all three entries: CheckOrder answers a reason,
// ExecuteOrder and ReplayOrder answer 0, and the snapshot stays the same.
TEST_F(OrderTest, BadOrdersChangeNothing) {
    AddParty(2, kTank, 1, 1);
    AddParty(1, kTank, 5, 5);
    const uint16_t acted = AddParty(2, kTank, 6, 6);
    Party(acted).status = kPartyActed;
    struct Case {
        const char* what;
        OrderRecord order;
    };
    OrderRecord noDestination = Order(kActor, kOrderMove);
    // 64 lies past the grid, while the destination case below already fails at 8, past the edge of
    // this small map; the next test shows that (7, 7) still passes the check.
    OrderRecord farTarget = Order(kActor, kOrderBattle, 64, 1);
    OrderRecord badCarrier = WithDestination(Order(kActor, kOrderLoad, 2, 2), 2, 2);
    badCarrier.carrier = 900;
    OrderRecord badFlag = WithDestination(Order(kActor, kOrderMove), 2, 2);
    badFlag.hasDestination = 2;
    const Case cases[] = {
        {"party index beyond the table", WithDestination(Order(800, kOrderMove), 2, 2)},
        {"no party", WithDestination(Order(kNoIndex, kOrderMove), 2, 2)},
        {"a free slot", WithDestination(Order(kActor + 5, kOrderMove), 2, 2)},
        {"another nation's party", WithDestination(Order(0, kOrderMove), 2, 2)},
        {"a party that acted", WithDestination(Order(acted, kOrderMove), 5, 6)},
        {"a move without a destination", noDestination},
        {"a destination beyond the map", WithDestination(Order(kActor, kOrderMove), 8, 1)},
        {"a target beyond the grid", farTarget},
        {"a carrier beyond the table", badCarrier},
        {"a destination flag other than 0 and 1", badFlag},
    };
    const std::vector<uint8_t> before = Snapshot();
    for (const Case& c : cases) {
        OrderRecord order = c.order;
        EXPECT_NE(CheckOrder(order), nullptr) << c.what;
        EXPECT_EQ(ExecuteOrder(&order), 0) << c.what;
        EXPECT_EQ(ReplayOrder(order), 0) << c.what;
        EXPECT_TRUE(Snapshot() == before) << c.what;
    }
    // Comes after the loop because it changes the header, which is part of the snapshot compared
    // there.
    Header().nationOnMove = 5;
    OrderRecord end = Order(kNoIndex, kOrderEndPhase);
    EXPECT_EQ(ReplayOrder(end), 0) << "no nation on move";
}

// Here the orders are well formed but cannot be carried out. The result 1 therefore means that an
// order was accepted and run, not that it achieved anything; callers have to look at the game to
// learn that.
TEST_F(OrderTest, AnOrderTheRulesRefuseChangesNothing) {
    AddParty(2, kTank, 1, 1);
    AddParty(1, kTank, 5, 5);
    const std::vector<uint8_t> before = Snapshot();
    OrderRecord tooFar = WithDestination(Order(kActor, kOrderMove), 7, 7);
    EXPECT_EQ(ExecuteOrder(&tooFar), 1) << "checked, run, and ended at the refused click";
    // No party stands on (6, 1); the only enemy is at (5, 5).
    OrderRecord noTarget = Order(kActor, kOrderBattle, 6, 1);
    EXPECT_EQ(ExecuteOrder(&noTarget), 1);
    EXPECT_TRUE(Snapshot() == before) << "the pick is given back";
    EXPECT_EQ(State().selection, kSelectNothing);
}

// The walk to (5, 2) meets an unseen enemy at (4, 1), which stops it and starts a battle. The
// ordered attack on (4, 3) must then be dropped, since the party never reached its destination.
TEST_F(OrderTest, AStoppedWalkEndsTheBattleOrder) {
    AddParty(2, kTank, 1, 1);
    const uint16_t hidden = AddParty(1, kTank, 4, 1);
    const uint16_t target = AddParty(1, kTank, 4, 3);
    // SetUp computed sighting with fog off, so the masks are written by hand: every hex is seen
    // except (4, 1), where the hidden enemy stands.
    Header().fogOfWar = 1;
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x)
            for (int c = 0; c < 6; ++c)
                Cell(x, y).sightMask[c] = (x == 4 && y == 1) ? 0 : 0x0F;
    OrderRecord order = WithDestination(Order(kActor, kOrderBattle, 4, 3), 5, 2);
    EXPECT_EQ(ExecuteOrder(&order), 1);
    EXPECT_EQ(Party(kActor).x, 3) << "stopped beside the hidden enemy";
    EXPECT_LT(Party(hidden).morale, 30) << "the encounter was fought";
    EXPECT_EQ(Party(target).morale, 30) << "the ordered battle never ran";
    EXPECT_EQ(State().actingParty, kNoIndex);
    EXPECT_EQ(Value(order.seed), GetBattleSeed()) << "the encounter's seed travels with the move";
}

TEST_F(OrderTest, EndOfPhase) {
    AddParty(2, kTank, 1, 1);
    AddParty(1, kTank, 5, 5);
    struct Case {
        const char* what;
        int singleGame, singleOrHost;
        // Whether the phase moves on here. It does in a single game and on a host, while a joining
        // machine leaves its phase as it is.
        bool advances;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a game here", 1, 1, true, {"close think window", "continue"}},
        {"a network host", 0, 1, true, {"relay change 2 6 1", "close think window", "continue"}},
        {"a joining machine", 0, 0, false, {"continue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because the case before may have moved the phase on.
        Header().phase = kPhaseAction;
        Header().nationOnMove = 2;
        SetComputerActing(1);
        Seams().singleGame = c.singleGame;
        Seams().singleOrHost = c.singleOrHost;
        Seams().calls.clear();
        EndPhaseOrder();
        EXPECT_EQ(Header().phase, c.advances ? kPhaseProduction : kPhaseAction);
        EXPECT_EQ(GetComputerActing(), 0);
        // Keeps only the three kinds of call under test, in the order they came, so other log
        // lines do not matter but the relay still has to precede the closing of the window.
        std::vector<std::string> calls;
        for (const std::string& call : Seams().calls)
            if (call == "close think window" || call == "continue" || call.rfind("relay change", 0) == 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(OrderTest, HostSendsTheComputersOrders) {
    AddParty(2, kTank, 1, 1);
    Seams().singleGame = 0;
    OrderRecord order = WithDestination(Order(kActor, kOrderMove), 3, 1);
    ASSERT_EQ(ExecuteOrder(&order), 1);
    // The log line holds the type and then the party, so "0 200" is a move by kActor, and
    // comparing the whole list proves it was sent exactly once.
    EXPECT_EQ(CallsStartingWith("send order"), std::vector<std::string>{"send order 0 200"});
    EXPECT_EQ(CallsStartingWith("send game over").size(), 1u);
}

} // namespace
