// The turn and phase flow: phases, nations and turns in order, the turn limit, the decisions of
// each phase, the turn start, and the flow driven through ContinueGame and the phase-end commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "rules/flow_flags.h"
#include "rules/nation_parties.h"
#include "rules/nation_predicates.h"
#include "rules/next_search.h"
#include "rules/turn_flow.h"
#include "rules/turn_stats.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"
#include "tests/support/packed_value.h"

namespace {

// These tests drive the turn flow on a four-nation map and check what it did in two ways: by the
// header's nation, phase and turn, and by the calls it logs in Seams().calls. A typical test puts
// the header on a chosen nation, phase and turn with Place, sets the seams' answers, calls one
// flow function, then compares. RunCurrentPhase carries out a phase and says whether it is over;
// AdvancePhase moves the header on. Phases run from 0 (munitions) to 6 (production), and 7 is the
// end of the game. Tests that loop over a table call SetUp again for every case, so cases do not
// inherit each other's state.
constexpr uint16_t kPlains = 1;
constexpr uint16_t kCapital = 27;
constexpr uint16_t kPort = 31;
constexpr uint16_t kMissileBase = 38;

using Calls = std::vector<std::string>;

// Nation 1 is the person's, 2 a computer enemy, 3 absent, 4 a computer nation that has fallen.
// Each of 1, 2 and 4 has a party, so the victory test lets the game go on.
class TurnFlowTest : public TinyMapTest {
  public:
    // Also called directly by the table tests, so it has to bring back everything a case may have
    // changed. Auto-play, the computer-acting and continue-pending flags and the search cursors
    // are reset by their own functions; an auto-play left on by one case would change who acts in
    // the next.
    void SetUp() override {
        TinyMapTest::SetUp();
        MakeMap(16, kPlains);
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        SetNation(4, kControllerComputer);
        // A fall turn other than 0 takes the nation out of the turn order, though its party stays
        // on the map and still counts in the victory test.
        Nation(4).fallTurn = 1;
        own = AddParty(1, kTank, 1, 1);
        enemy = AddParty(2, kTank, 9, 9);
        fallen = AddParty(4, kTank, 12, 12);
        SetComputerActing(0);
        ClearAutoPlay();
        ClearContinuePending();
        ResetSearchCursors();
    }
    // The header's nation, phase and turn.
    std::tuple<int, int, int> Where() { return {Header().nationOnMove, Header().phase, Header().turn}; }
    // Writes the header fields directly, so nothing of the flow runs and nothing is logged. A case
    // can therefore start at any point, and may still change the nation afterwards.
    void Place(int nation, int phase, int turn) {
        Header().nationOnMove = static_cast<uint16_t>(nation);
        Header().phase = static_cast<uint16_t>(phase);
        Header().turn = static_cast<uint16_t>(turn);
        Header().gameStarted = 1;
    }
    // Every enemy party gone (the fallen nation's counts as an enemy while it stands).
    void RemoveEnemies() {
        // A party slot counts as empty once its weapon is kNoIndex.
        Party(enemy).weapon = kNoIndex;
        Party(fallen).weapon = kNoIndex;
    }
    uint16_t own = 0, enemy = 0, fallen = 0;
};

// Every phase runs and is then passed, as if each nation ended its waiting phases at once.
TEST_F(TurnFlowTest, GameRunsNationByNationAndTurnByTurnToItsLimit) {
    Header().turnLimit = 2;
    BeginGame();
    std::vector<std::tuple<int, int, int, int>> steps; // nation, phase, turn, AdvancePhase's answer
    // The guard only stops a flow that never ends: the expected run is 27 steps, 6 for nation 1 in
    // turn 1 and 7 for each of the other three nation turns.
    for (int guard = 0; guard < 100; ++guard) {
        RunCurrentPhase();
        // Read between the two calls, because AdvancePhase moves the header: each step pairs the
        // phase just run with the answer given on leaving it.
        const auto [nation, phase, turn] = Where();
        const int result = AdvancePhase();
        steps.emplace_back(nation, phase, turn, result);
        if (result == kGameEnded)
            break;
    }
    std::vector<std::tuple<int, int, int, int>> expected;
    for (int turn = 1; turn <= 2; ++turn) {
        for (int nation : {1, 2}) {
            // BeginGame starts nation 1 at phase 1, so the very first nation turn has no munitions
            // phase; the others start at 0.
            for (int phase = turn == 1 && nation == 1 ? 1 : 0; phase <= 6; ++phase) {
                // Phase 6 of nation 1 leads to nation 2 in the same turn. After nation 2 the order
                // wraps past 3 (absent) and 4 (fallen), which makes a new turn, or the end of the
                // game in turn 2.
                int result = phase < 6 ? kNextPhase : nation == 1 ? kNextNation : kNextTurn;
                if (turn == 2 && nation == 2 && phase == 6)
                    result = kGameEnded;
                expected.emplace_back(nation, phase, turn, result);
            }
        }
    }
    EXPECT_EQ(steps, expected);
    // The nation has already wrapped to 1 when the limit stops the game, while the turn is not
    // counted up to 3.
    EXPECT_EQ(Where(), std::make_tuple(1, int{kPhaseGameOver}, 2)) << "the turn stays at the limit";
    EXPECT_EQ(CallsStartingWith("game over").size(), 1u);
    for (int turn = 1; turn <= 2; ++turn) {
        for (int nation : {1, 2})
            EXPECT_EQ(Value(GetTurnStatsRecord(nation, turn)->parties), 1)
                << "each turn start records its nation's turn";
    }
    EXPECT_EQ(CallsStartingWith("phase changed").back(), "phase changed 1 1");

    // Emptying the log first lets the last check prove that neither call does anything visible
    // once the game is over.
    Seams().calls.clear();
    EXPECT_EQ(AdvancePhase(), kGameEnded) << "phase 7 is terminal";
    EXPECT_EQ(RunCurrentPhase(), 0);
    EXPECT_EQ(Where(), std::make_tuple(1, int{kPhaseGameOver}, 2));
    EXPECT_TRUE(Seams().calls.empty());
}

// BeginGame puts the header on nation 1 even when that nation is absent. Its phases are then
// walked one by one, each passing at once, until the flow reaches the next active nation.
TEST_F(TurnFlowTest, InactiveFirstNationPassesItsPhasesAtOnce) {
    SetNation(1, kControllerAbsent);
    SetNation(3, kControllerPerson);
    AddParty(3, kTank, 3, 3);
    BeginGame();
    for (int phase = kPhaseTurnStart; phase < kPhaseProduction; ++phase) {
        EXPECT_EQ(RunCurrentPhase(), 1) << phase;
        EXPECT_EQ(AdvancePhase(), kNextPhase);
    }
    EXPECT_EQ(Value(GetTurnStatsRecord(1, 1)->parties), 0) << "an inactive nation's turn start does not run";
    EXPECT_EQ(RunCurrentPhase(), 1);
    EXPECT_EQ(AdvancePhase(), kNextNation);
    EXPECT_EQ(Where(), std::make_tuple(2, int{kPhaseMunitions}, 1));
    // Nation 3 moves next, then the order wraps past 4 (fallen) to 2 and the turn advances.
    Place(2, kPhaseProduction, 1);
    EXPECT_EQ(AdvancePhase(), kNextNation);
    EXPECT_EQ(Header().nationOnMove, 3);
    Place(3, kPhaseProduction, 1);
    EXPECT_EQ(AdvancePhase(), kNextTurn);
    // The wrap also skips nation 1, which is absent here. Passing the end of the nation order is
    // what counts the turn up, even though nation 1 does not open the new turn.
    EXPECT_EQ(Where(), std::make_tuple(2, int{kPhaseMunitions}, 2));
}

TEST_F(TurnFlowTest, TurnLimitEndsTheGameAndTheTurnNeverPassesOneHundred) {
    struct Case {
        int limit, turn;
        int result, turnAfter;
    };
    // The limit in force lies between 1 and 100: 150 acts as 100, so turn 99 goes on and turn 100
    // ends the game, and 0 acts as 1. A turn already past the limit is set back to it, as with
    // limit 5 and turn 7, which ends at turn 5.
    const Case cases[] = {
        {10, 9, kNextTurn, 10},   {10, 10, kGameEnded, 10}, {150, 99, kNextTurn, 100},
        {150, 100, kGameEnded, 100}, {0, 1, kGameEnded, 1},  {5, 7, kGameEnded, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", turn " + std::to_string(c.turn));
        SetUp();
        Header().turnLimit = static_cast<uint16_t>(c.limit);
        Place(2, kPhaseProduction, c.turn);
        // No phase has the value -1, so the check below also fails if the game-over hook is never
        // called.
        int phaseAtGameOver = -1;
        Seams().onGameOver = [&] { phaseAtGameOver = Header().phase; };
        EXPECT_EQ(AdvancePhase(), c.result);
        EXPECT_EQ(Header().turn, c.turnAfter);
        // Holds for ended games too: the order wraps from nation 2 to nation 1 before the turn is
        // compared with the limit.
        EXPECT_EQ(Header().nationOnMove, 1);
        if (c.result == kGameEnded) {
            EXPECT_EQ(Header().phase, kPhaseGameOver);
            EXPECT_EQ(phaseAtGameOver, kPhaseGameOver) << "phase 7 is stored before the game closes";
            EXPECT_EQ(Seams().gameActive, 0);
        } else {
            EXPECT_EQ(Header().phase, kPhaseMunitions);
        }
    }
}

TEST_F(TurnFlowTest, VictoryTestAtTheEndOfPhaseSix) {
    struct Case {
        const char* what;
        std::function<void(TurnFlowTest&)> arrange;
        int result;
        Calls calls;
    };
    // The result is announced before the game closes: result 1 for a win, 2 for a loss. The flow
    // gives kGameEnded in both.
    const Case cases[] = {
        {"the game goes on", [](TurnFlowTest&) {}, kNextNation, {}},
        {"no enemy left: won", [](TurnFlowTest& t) { t.RemoveEnemies(); }, kGameEnded,
         {"result 1", "game over"}},
        {"no own party left: lost", [](TurnFlowTest& t) { t.Party(t.own).weapon = kNoIndex; }, kGameEnded,
         {"result 2", "game over"}},
        {"tested at the end of an inactive nation's turn too",
         [](TurnFlowTest& t) {
             t.RemoveEnemies();
             // Nation 3 is absent, so this shows that the test belongs to leaving phase 6 and not
             // to the nation having played.
             t.Header().nationOnMove = 3;
         },
         kGameEnded, {"result 1", "game over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Place(1, kPhaseProduction, 1);
        // Runs after Place so that a case can replace the nation set there.
        c.arrange(*this);
        EXPECT_EQ(AdvancePhase(), c.result);
        Calls rules;
        for (const std::string& call : Seams().calls) {
            // rfind with position 0 matches only at the start of the string, so this keeps the
            // result and game-over calls and drops others, such as phase changes.
            if (call.rfind("result", 0) == 0 || call == "game over")
                rules.push_back(call);
        }
        EXPECT_EQ(rules, c.calls);
        EXPECT_EQ(Header().phase, c.result == kGameEnded ? kPhaseGameOver : kPhaseMunitions);
    }
}

TEST_F(TurnFlowTest, WaitingPhasesDecideWhoActs) {
    struct Case {
        const char* what;
        int phase;
        std::function<void(TurnFlowTest&)> arrange;
        // RunCurrentPhase's answer: 1 when the phase is over and the flow may advance, 0 when it
        // has to wait for someone or when no game is running.
        int expected;
        Calls calls; // think start and window
        int computerActing;
        int munitionPhase;
    };
    const Case cases[] = {
        {"person's nation waits for the person", kPhaseAction, [](TurnFlowTest&) {}, 0, {}, 0, 0},
        {"person's nation with every party held passes", kPhaseAction,
         [](TurnFlowTest& t) { t.Party(t.own).status = kPartyHeld; }, 1, {}, 0, 0},
        {"auto-play: the computer plays the person's nation", kPhaseAction,
         [](TurnFlowTest&) {
             ToggleAutoPlay();
             // The answer the think seam gives: 1 means the computer has something to do. Left at
             // 0, the phase passes without opening the think window.
             Seams().startThink = 1;
         },
         0, {"think", "think window"}, 1, 0},
        {"auto-play with nothing to think passes", kPhaseAction, [](TurnFlowTest&) { ToggleAutoPlay(); }, 1,
         {"think"}, 0, 0},
        {"computer nation thinks", kPhaseAction,
         [](TurnFlowTest& t) {
             t.Header().nationOnMove = 2;
             Seams().startThink = 1;
         },
         0, {"think", "think window"}, 1, 0},
        {"computer nation on a joining machine passes", kPhaseAction,
         [](TurnFlowTest& t) {
             t.Header().nationOnMove = 2;
             Seams().singleGame = 0;
             // Not single and not host makes this a joining machine. The phase passes without even
             // asking the computer to think, although startThink would say yes.
             Seams().singleOrHost = 0;
             Seams().startThink = 1;
         },
         1, {}, 0, 0},
        {"a network player's nation waits for its orders", kPhaseAction,
         [](TurnFlowTest& t) {
             Seams().singleGame = 0;
             // A controller in a network slot makes the nation a player's. With singleOrHost left
             // alone this is the host, which waits for that player as it would for a person here.
             t.Nation(2).controller = kControllerNetSlot0 + 1;
             t.Header().nationOnMove = 2;
         },
         0, {}, 0, 0},
        {"a network player's nation with every party held passes", kPhaseAction,
         [](TurnFlowTest& t) {
             Seams().singleGame = 0;
             t.Nation(2).controller = kControllerNetSlot0 + 1;
             t.Header().nationOnMove = 2;
             t.Party(t.enemy).status = kPartyHeld;
         },
         1, {}, 0, 0},
        {"computer acting is cleared first", kPhaseAction, [](TurnFlowTest&) { SetComputerActing(1); }, 0, {}, 0,
         0},
        {"munitions: none waiting", kPhaseMunitions, [](TurnFlowTest&) { Seams().startThink = 1; }, 1, {"think"},
         0, 0},
        {"munitions: one waiting flies", kPhaseMunitions,
         [](TurnFlowTest& t) {
             Seams().startThink = 1;
             // In the munitions phase the waiting munitions decide, not the think answer: both
             // neighbouring cases also have startThink at 1 and pass. A munition in flight sets
             // the computer-acting flag even for a person's nation.
             t.Party(t.own).munitionFlags = 1;
         },
         0, {"think"}, 1, 1},
        {"munitions: one that has acted stays", kPhaseMunitions,
         [](TurnFlowTest& t) {
             Seams().startThink = 1;
             t.Party(t.own).munitionFlags = 1;
             t.Party(t.own).status = kPartyActed;
         },
         1, {"think"}, 0, 0},
        {"an inactive nation's phase passes", kPhaseAction,
         [](TurnFlowTest& t) { t.Header().nationOnMove = 3; }, 1, {}, 0, 0},
        {"no game running: nothing runs", kPhaseMunitions, [](TurnFlowTest&) { Seams().gameActive = 0; }, 0, {},
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Place(1, c.phase, 1);
        c.arrange(*this);
        EXPECT_EQ(RunCurrentPhase(), c.expected);
        EXPECT_EQ(CallsStartingWith("think"), c.calls);
        // The stored flag, not IsComputerActing, which in a network game works out its answer from
        // who plays the nation. The joining-machine case needs the difference: nation 2 is not
        // played there, yet the flag stays 0.
        EXPECT_EQ(GetComputerActing(), c.computerActing);
        EXPECT_EQ(IsMunitionPhase(), c.munitionPhase);
    }
}

// Phase 2 restores morale, phase 3 buys machines for a party inside its own city.
TEST_F(TurnFlowTest, PhasesTwoAndThreeRunTheEconomy) {
    // Same hex as the own party at (1, 1), and the same owner; the stowed status below puts the
    // party inside the city.
    AddSite(kCapital, 1, 1, 1);
    Weapon(kTank).handling = 0x02;
    // The ceiling for the purchase: phase 3 takes strength from 4 straight to 10 in one go, with
    // funds of 1000 at hand.
    Weapon(kTank).replenishMax = 10;
    Nation(1).funds = 1000;
    Party(own).morale = 0;
    Party(own).strength = 4;
    Party(own).status = kPartyStowed2;
    Place(1, kPhaseMorale, 1);
    EXPECT_EQ(RunCurrentPhase(), 1);
    EXPECT_EQ(Party(own).morale, 8);
    // Strength is still 4 after the morale phase, which keeps the effects of the two phases apart.
    EXPECT_EQ(Party(own).strength, 4);
    Place(1, kPhaseReplenish, 1);
    EXPECT_EQ(RunCurrentPhase(), 1);
    EXPECT_EQ(Party(own).strength, 10);
    // Both values are lowered again so that a repair in phase 4 or 6 would show.
    Party(own).morale = 0;
    Party(own).strength = 4;
    Place(1, kPhaseIdle, 1);
    EXPECT_EQ(RunCurrentPhase(), 1);
    Place(1, kPhaseProduction, 1);
    EXPECT_EQ(RunCurrentPhase(), 1);
    EXPECT_EQ(Party(own).morale, 0);
    EXPECT_EQ(Party(own).strength, 4) << "only phases 2 and 3 run the economy";
}

// On turn 1 this phase leaves the music alone. From turn 2 it stops and loads, and the play call
// would follow only if the application were active.
TEST_F(TurnFlowTest, MunitionPhaseSwitchesTheMusicFromTurnTwo) {
    Place(1, kPhaseMunitions, 1);
    RunCurrentPhase();
    EXPECT_TRUE(CallsStartingWith("music").empty());
    Place(1, kPhaseMunitions, 2);
    Seams().appActive = 0;
    RunCurrentPhase();
    EXPECT_EQ(CallsStartingWith("music"), (Calls{"music stop", "music load"})) << "plays only when active";
}

// The ten steps of a turn start, in order.
TEST_F(TurnFlowTest, TurnStartStepsInOrder) {
    const uint16_t capital = AddSite(kCapital, 4, 5, 1);
    const uint16_t base = AddSite(kMissileBase, 9, 3, 2);
    Site(base).builtInAmmo[0] = 2;
    Party(own).status = kPartyActed;
    Site(capital).usedThisTurn = 1;
    const Calls person = {"alarm flash",  "reset hex",     "view nation",     "centre 4,5 forced",
                          "full refresh", "refresh",       "tool phase",      "income notice", "player windows 1"};
    Place(1, kPhaseTurnStart, 2);
    Seams().mainFrameActive = 0;
    EXPECT_EQ(RunCurrentPhase(), 1);
    // A copy, since the log is emptied before the next turn start.
    Calls calls = Seams().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "stop flashing") << "a person here away from the main frame";
    // Taken off separately because it comes before the turn start's own steps; BeginNationTurn
    // called directly, as in the next test, logs the alarm first.
    calls.erase(calls.begin());
    EXPECT_EQ(calls, person);
    // The acted mark is one bit of the status, so it is masked out here instead of comparing the
    // whole value.
    EXPECT_EQ(Party(own).status & kPartyActed, 0);
    EXPECT_EQ(Site(capital).usedThisTurn, 0);
    EXPECT_EQ(CountUsedPartySlots(2), 1) << "a person's nation makes no base parties";
    EXPECT_EQ(Nation(1).funds, 500) << "the capital's income, before the notice shows it";

    Seams().calls.clear();
    Seams().mainFrameActive = 1;
    Place(2, kPhaseTurnStart, 1);
    EXPECT_EQ(RunCurrentPhase(), 1);
    // Nation 2 owns only a missile base, not a capital, so the view is centred on 0,0 and not on a
    // site.
    const Calls computer = {"music stop", "reset hex",  "view nation",   "centre 0,0 forced",
                            "full refresh", "refresh",  "tool phase",    "income notice", "music load",
                            "music play"};
    EXPECT_EQ(Seams().calls, computer) << "turn 1: music stops first and starts last; no alarm";
    EXPECT_EQ(CountUsedPartySlots(2), 2) << "the computer's missile base gets its built-in party";
    EXPECT_EQ(Nation(2).funds, 0) << "turn 1 pays no income";
    EXPECT_EQ(Value(GetTurnStatsRecord(2, 1)->parties), 1)
        << "but records the turn (before the built-in party)";

    // The person key keeps the view where it is; the chime calls a person already looking.
    Seams().calls.clear();
    Seams().personKey = 1;
    Place(1, kPhaseTurnStart, 3);
    RunCurrentPhase();
    EXPECT_EQ(Seams().calls.front(), "alarm chime");
    EXPECT_TRUE(CallsStartingWith("centre").empty());
    // Matches calls that begin with "refresh", so this says nothing about "full refresh".
    EXPECT_TRUE(CallsStartingWith("refresh").empty());
    EXPECT_EQ(CountUsedPartySlots(2), 1) << "built-in parties of all nations go at a turn start";
}

TEST_F(TurnFlowTest, GameClosedDuringTheAlarmEndsTheTurnStart) {
    Place(1, kPhaseTurnStart, 2);
    Seams().mainFrameActive = 0;
    Seams().onAlarm = [] { Seams().gameActive = 0; }; // the person closes the game meanwhile
    // The game is tested again after the alarm: with it closed, the turn start returns 0 and none
    // of the later steps, from the hex reset on, is logged.
    EXPECT_EQ(BeginNationTurn(), 0);
    EXPECT_EQ(Seams().calls, (Calls{"alarm flash"}));
}

TEST_F(TurnFlowTest, ContinueGameRunsUntilTheFlowWaits) {
    BeginGame();
    Seams().gameActive = 1;
    EXPECT_EQ(ContinueGame(), 0);
    EXPECT_EQ(Where(), std::make_tuple(1, int{kPhaseAction}, 1)) << "the person acts";

    Seams().calls.clear();
    EndActionPhase();
    // The command moves the header one phase and only asks for the flow to continue; it does not
    // run it. That is why the test has to call ContinueGame itself below.
    EXPECT_EQ(Seams().calls, (Calls{"phase changed 0 0", "continue"}));
    EXPECT_EQ(Where(), std::make_tuple(1, int{kPhaseProduction}, 1));
    EndActionPhase();
    EXPECT_EQ(Header().phase, kPhaseProduction) << "only the action phase ends by command";

    // The computer's phases pass (it has nothing to think), then the person's next turn waits.
    ContinueGame();
    // One call ran nation 1's production, all seven phases of nation 2 and nation 1's phases 0 to
    // 4 of turn 2, stopping where a person has to act.
    EXPECT_EQ(Where(), std::make_tuple(1, int{kPhaseAction}, 2));

    // Messages are dispatched between steps; one of them closes the game.
    int pumped = 0;
    Seams().pump = [&pumped] {
        // Only the first call delivers a message (1) and closes the game; later calls report that
        // none is left (0).
        if (pumped++ > 0)
            return 0;
        Seams().gameActive = 0;
        return 1;
    };
    Place(1, kPhaseIdle, 2);
    EXPECT_EQ(ContinueGame(), 0);
    EXPECT_EQ(Header().phase, kPhaseIdle) << "nothing runs on a closed game";

    // A quit message ends the loop at once.
    Seams().gameActive = 1;
    // An answer of -1 stands for the quit message. The game is active again here, so only the quit
    // can keep the phase from moving.
    Seams().pump = [] { return -1; };
    ContinueGame();
    EXPECT_EQ(Header().phase, kPhaseIdle);
}

TEST_F(TurnFlowTest, ContinueGameOnTheNetwork) {
    Seams().singleGame = 0;
    Place(1, kPhaseIdle, 3);
    // The pending flag carries the flow from call to call in a network game: it stays set after a
    // step that passes and is cleared once a nation has to wait.
    SetContinuePending(1);
    Seams().netBusy = 1;
    ContinueGame();
    EXPECT_EQ(Header().phase, kPhaseIdle) << "the host waits while a machine is busy";
    Seams().netBusy = 0;
    ContinueGame();
    EXPECT_EQ(Header().phase, kPhaseAction) << "one step per call";
    // The relay names nation 1, phase 4 and turn 3: the idle phase that was just run, although the
    // header has already moved on to the action phase.
    EXPECT_EQ(CallsStartingWith("relay"), (Calls{"relay change 1 4 3"}));
    EXPECT_EQ(IsContinuePending(), 1);
    ContinueGame();
    EXPECT_EQ(IsContinuePending(), 0) << "the network player's nation waits";

    Seams().calls.clear();
    Seams().singleOrHost = 0;
    Place(1, kPhaseIdle, 3);
    ContinueGame();
    EXPECT_EQ(Header().phase, kPhaseIdle) << "a joining machine never runs the flow";
    EXPECT_TRUE(Seams().calls.empty());
}

TEST_F(TurnFlowTest, PhaseEndsOnTheNetwork) {
    struct Case {
        const char* what;
        int singleOrHost;
        int labelPlaced;
        int phaseAfter;
        Calls relays;
        size_t continues;  // the host runs the flow on; a joiner waits for the host
    };
    // The host relays the new state as nation, phase and turn (1, 6, 2) and asks to continue. A
    // joiner also moves its own header to phase 6 but sends an end message and asks for nothing.
    // The reminder stops the command before either.
    const Case cases[] = {
        {"host ends the person's phase and announces it", 1, 1, kPhaseProduction, {"relay change 1 6 2"}, 1},
        {"joiner ends it and tells the host", 0, 1, kPhaseProduction, {"relay end 1 6"}, 0},
        {"the victory-label reminder keeps the phase", 1, 0, kPhaseAction, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Seams().singleGame = 0;
        // Slot 0 is the player at this machine, as the computer-acting checks in FlagsAndCounters
        // show, so the command applies to a nation played here.
        Nation(1).controller = kControllerNetSlot0;
        Seams().singleOrHost = c.singleOrHost;
        Seams().labelPlaced = c.labelPlaced;
        Place(1, kPhaseAction, 2);
        EndActionPhase();
        EXPECT_EQ(Header().phase, c.phaseAfter);
        EXPECT_EQ(CallsStartingWith("relay"), c.relays);
        EXPECT_EQ(CallsStartingWith("continue").size(), c.continues);
    }
    // The host's end of the game at the turn limit is announced as phase 3 of turn 0.
    SetUp();
    Seams().singleGame = 0;
    Header().turnLimit = 2;
    Place(2, kPhaseProduction, 2);
    AdvancePhaseAndResume();
    // The special announcement goes out first and the ordinary one second, with nation 1, phase 7
    // and turn 2 as the header then stands.
    EXPECT_EQ(CallsStartingWith("relay"), (Calls{"relay change 1 3 0", "relay change 1 7 2"}));
    EXPECT_EQ(CallsStartingWith("continue").size(), 1u);
}

TEST_F(TurnFlowTest, MunitionPhaseEndedByThePerson) {
    Place(1, kPhaseMunitions, 2);
    EndPhaseZero();
    EXPECT_EQ(Header().phase, kPhaseTurnStart);
    EXPECT_EQ(CallsStartingWith("continue").size(), 1u);
    Seams().singleGame = 0;
    Seams().singleOrHost = 0;
    Nation(1).controller = kControllerNetSlot0;
    // The first half moved the header to the turn start, so it is put back. A joiner leaves its
    // phase at munitions and only reports the end, unlike in the action phase.
    Place(1, kPhaseMunitions, 2);
    EndPhaseZero();
    EXPECT_EQ(Header().phase, kPhaseMunitions);
    // The log still holds the first half, so this also proves that a game on one machine relays
    // nothing; the same goes for the single reminder below.
    EXPECT_EQ(CallsStartingWith("relay"), (Calls{"relay end 1 7"}));
    EXPECT_EQ(CallsStartingWith("label reminder"), (Calls{"label reminder 1"}));
}

TEST_F(TurnFlowTest, FlagsAndCounters) {
    SetComputerActing(1);
    // Has to come after the computer-acting flag is set and before it is cleared, so that the
    // clearing is what ends the munition phase.
    SetMunitionPhase(1);
    SetComputerActing(0);
    EXPECT_EQ(IsMunitionPhase(), 0) << "clearing the computer-acting flag ends the munition phase";

    Place(2, kPhaseAction, 1);
    EXPECT_EQ(IsComputerActing(), 0) << "a game on this machine answers the flag";
    Seams().singleGame = 0;
    EXPECT_EQ(IsComputerActing(), 1) << "network: a nation not played here";
    Nation(2).controller = kControllerNetSlot0;
    EXPECT_EQ(IsComputerActing(), 0);
    EXPECT_EQ(ToggleAutoPlay(), 0) << "auto-play is for a game on this machine";
    // Only nation 2 counts, through its network slot. Nation 1's kControllerPerson is not counted
    // in a network game.
    EXPECT_EQ(CountHumanNations(), 1);
    Nation(2).fallTurn = 4;
    EXPECT_EQ(CountHumanNations(), 0);
    Seams().singleGame = 1;
    // Answers 1, so the refused toggle above left auto-play off and did not flip it.
    EXPECT_EQ(ToggleAutoPlay(), 1);
    EXPECT_EQ(ToggleAutoPlay(), 0);
    EXPECT_EQ(CountHumanNations(), 1) << "here: nation 1 (nations 2 and 4 have fallen, 3 is absent)";
    SetNation(3, kControllerPerson2);
    EXPECT_EQ(CountHumanNations(), 2);

    uint32_t hex = 0;
    Nation(1).hqX = 6;
    Nation(1).hqY = 7;
    EXPECT_EQ(GetCapitalPos(1, &hex), nullptr);
    // The position is packed with x in the low 16 bits and y above them: (6, 7) gives 6 + 458752 =
    // 458758. It is filled in although the function returns null.
    EXPECT_EQ(hex, 6u + 7u * 65536u) << "without a capital: the HQ hex";
    // Another nation's capital placed first, so a search that ignored the owner would return the
    // wrong site.
    AddSite(kCapital, 3, 2, 2);
    const uint16_t capital = AddSite(kCapital, 5, 4, 1);
    EXPECT_EQ(GetCapitalPos(1, &hex), &Site(capital));
    EXPECT_EQ(hex, 5u + 4u * 65536u);
    EXPECT_EQ(GetCapitalPos(5, &hex), nullptr);

    Party(AddParty(1, kTank, 2, 2)).status = kPartyHeld;
    Party(AddParty(1, kJet, 2, 3)).munitionFlags = 1;
    // The original tank, the held tank and the jet. The held one drops out of the ready count
    // below, while the jet with its munition flag stays in.
    EXPECT_EQ(CountUsedPartySlots(1), 3);
    EXPECT_EQ(CountReadyParties(1), 2);
    EXPECT_EQ(CountWaitingMunitions(1), 1);
    EXPECT_EQ(CountUsedPartySlots(0), 0);
}

TEST_F(TurnFlowTest, NextPartySkipsWhatCannotActInTheActionPhase) {
    // Slots 0 to 3 of nation 1: own party at (1, 1), acted, carried, off the map.
    const uint16_t acted = AddParty(1, kTank, 2, 1);
    const uint16_t carried = AddParty(1, kTank, 3, 1);
    const uint16_t away = AddParty(1, kTank, kOffMap, kOffMap);
    Party(acted).status = kPartyActed;
    Party(carried).status = kPartyCarried;
    // Four slots in use let the search cover slots 0 to 3.
    Nation(1).partySlotsInUse = 4;
    (void)away;
    Place(1, kPhaseAction, 1);
    FindNextParty();
    FindNextParty();
    // The search begins one slot after the last find and wraps: slots 1, 2 and 3 are rejected,
    // then slot 0 is found, both times.
    EXPECT_EQ(CallsStartingWith("party"), (Calls{"party 0", "party 0"})) << "slot 0 is tried last";
    EXPECT_EQ(CallsStartingWith("hex"), (Calls{"hex 1,1 broadcast", "hex 1,1 broadcast"}));
    EXPECT_EQ(CallsStartingWith("flash"), (Calls{"flash 1,1", "flash 1,1"}));

    Seams().calls.clear();
    Place(1, kPhaseProduction, 1);
    // The cursor still stands at slot 0, so the first find is slot 1. Slot 3 is skipped here too
    // because its party is off the map, and the fourth call has wrapped round to slot 1.
    for (int i = 0; i < 4; ++i)
        FindNextParty();
    EXPECT_EQ(CallsStartingWith("party"), (Calls{"party 1", "party 2", "party 0", "party 1"}))
        << "acted and carried parties count outside the action phase";

    Seams().calls.clear();
    Party(own).status = kPartyActed;
    Place(1, kPhaseAction, 1);
    FindNextParty();
    EXPECT_TRUE(Seams().calls.empty()) << "nothing left to act";
}

TEST_F(TurnFlowTest, NextSiteQualifiesByPhase) {
    // The order of adding matters: the port is site 0, the base 1, the capital 2 and the enemy
    // port 3, and the expected hexes follow these numbers.
    const uint16_t port = AddSite(kPort, 2, 2, 1);
    const uint16_t base = AddSite(kMissileBase, 4, 4, 1);
    const uint16_t city = AddSite(kCapital, 6, 6, 1);
    AddSite(kPort, 8, 8, 2);
    // Ammunition in one slot, here slot 2, is enough to make the base able to fire.
    Site(base).builtInAmmo[2] = 1;
    const uint16_t inside = AddParty(1, kTank, 6, 6);
    Site(city).parties[0] = inside;
    for (int i = 0; i < 6; ++i)
        Site(port).parties[i] = own; // the port is full
    Place(1, kPhaseProduction, 1);
    FindNextSite();
    FindNextSite();
    EXPECT_EQ(CallsStartingWith("hex"), (Calls{"hex 6,6 broadcast", "hex 6,6 broadcast"}))
        << "production: only the capital has a free place";

    Seams().calls.clear();
    // The last find was the capital, site 2. Without the reset the next search would go on from
    // there and reach the port before the base.
    ResetSearchCursors();
    Place(1, kPhaseAction, 1);
    FindNextSite();
    FindNextSite();
    FindNextSite();
    EXPECT_EQ(CallsStartingWith("hex"), (Calls{"hex 4,4 broadcast", "hex 6,6 broadcast", "hex 2,2 broadcast"}))
        << "action: a base able to fire, sites holding an own party that can act; site 0 comes last";

    Seams().calls.clear();
    // These three changes remove each site's reason to qualify: the base has fired, and the
    // parties held by the capital and the port have acted.
    Site(base).usedThisTurn = 1;
    Party(inside).status = kPartyActed;
    Party(own).status = kPartyActed;
    FindNextSite();
    EXPECT_TRUE(Seams().calls.empty());
    // The capital still has a free place, but that counts only in production; the idle phase finds
    // no site.
    Place(1, kPhaseIdle, 1);
    FindNextSite();
    EXPECT_TRUE(Seams().calls.empty());
}

} // namespace
