// The action relay on the rules' small game: three machines (host, joiner b who plays nation 2,
// joiner c) share one game model in turn, each restoring its own copy of the game before it
// runs, so a person's command on b must give the same game on the host from b's request and on c
// from the host's echo. Then the checks that keep a peer from acting for a nation it does not
// play, the busy reports, phases, purchases and labels.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/random_sources.h"
#include "net/busy_state.h"
#include "net/game_setting_block.h"
#include "net/label_relay.h"
#include "net/net_mode.h"
#include "net/order_relay.h"
#include "net/production_relay.h"
#include "net/relay_events.h"
#include "rules/command_buttons.h"
#include "rules/current_hex.h"
#include "rules/labels.h"
#include "rules/move_state.h"
#include "rules/net_mode.h"
#include "rules/production.h"
#include "rules/turn_flow.h"
#include "tests/net/net_loop.h"
#include "tests/rules/order_cases.h"

namespace {

int32_t IdOf(const std::vector<uint8_t>& message) {
    int32_t id;
    std::memcpy(&id, message.data(), 4);
    return id;
}

class RelayTest : public OrderTest {
  public:
    NetLoop loop;
    NetLoop::Machine* host = nullptr;
    NetLoop::Machine* b = nullptr;
    NetLoop::Machine* c = nullptr;

    void SetUp() override {
        OrderTest::SetUp();
        loop = NetLoop();
        host = &loop.Host("a");
        b = &loop.Join("b");
        c = &loop.Join("c");
        loop.Deliver();
        for (NetLoop::Machine* m : {host, b, c}) {
            InstallRelayHandlers(m->game);
            while (m->game.PendingEvents()) m->game.DispatchNetEvent();
            // The host plays nation 1, b nation 2, c nation 3.
            for (int slot = 0; slot < 3; ++slot) m->game.SettingBlock().players[slot].nation = slot + 1;
        }
        SetSingleGame(0);
        Seams().singleGame = 0;
        ResetBusyState();
        ClearNetStartBusy();
        Nation(1).controller = kControllerNetSlot0;      // the host's person
        Nation(2).controller = kControllerNetSlot0 + 1;  // b's person
        SetComputerActing(0);
        SetClockSecondsForTest([] { return 4242u; });
        // Every hex is in view, so the person's commands find their targets marked.
        ViewCellRecord* view = GetViewCellTable();
        for (int i = 0; i < kMapGrid * kMapGrid; ++i) view[i].flags |= kViewVisible;
    }
    void TearDown() override {
        SetClockSecondsForTest(nullptr);
        SetNetGame(nullptr);
        ResetToSingleGame();
        Seams().singleGame = 1;
        OrderTest::TearDown();
    }
    // Becomes machine `m` with the game as it stands in `state`.
    void Be(NetLoop::Machine& m, const std::vector<uint8_t>& state) {
        SetNetGame(&m.game);
        Restore(state);
        ResetMoveState(1);
        SetThinkArmament(3);  // a stale choice of this machine: the relay says what was fired
        SetClockSecondsForTest([] { return 1111u; });  // only the acting machine draws a seed
    }
    void DispatchOn(NetLoop::Machine& m) {
        loop.Deliver();
        while (m.game.PendingEvents()) m.game.DispatchNetEvent();
    }
    std::vector<int32_t> SentIds(NetLoop::Machine& m) {
        std::vector<int32_t> ids;
        for (const auto& message : m.link->sent) ids.push_back(IdOf(message));
        return ids;
    }
};

// The answers b's person gives the dialogs of an order: the first armament, the carrier named.
std::deque<int> AnswersFor(const OrderRecord& order) {
    if (order.type == kOrderBattle || order.type == kOrderFire) return {0};
    if (order.type == kOrderLoad) return {order.carrier};
    return {};
}

// Beside every order type: a battle with the second armament, which the peers must fire too.
const OrderCase kSecondArmament = {
    "battle after a move with the second armament",
    [](OrderTest& t) {
        WeaponRecord& tank = t.Weapon(kTank);
        tank.armaments[1] = tank.armaments[0];
        tank.loadouts[tank.initialLoadout].ammo[1] = 3;
        t.AddParty(2, kTank, 1, 1);
        t.AddParty(1, kTank, 4, 1);
        return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderBattle, 4, 1), 3, 1);
    },
    [](OrderTest& t) { EXPECT_EQ(t.Party(kActor).ammo[1], 2); }};

TEST_F(RelayTest, APersonsCommandGivesTheSameGameOnEveryMachine) {
    std::vector<OrderCase> cases = OrderCases();
    cases.push_back(kSecondArmament);
    for (const OrderCase& item : cases) {
        SCOPED_TRACE(item.what);
        SetUp();
        OrderRecord order = item.arrange(*this);
        std::deque<int> answers = AnswersFor(order);
        if (&item == &cases.back()) answers = {1};
        const std::vector<uint8_t> before = Snapshot();

        // b's person gives the command (the order path stands for the clicks), answering its
        // dialogs; b sends the request only.
        SetNetGame(&b->game);
        b->link->sent.clear();
        Seams().dialogAnswers = answers;
        ASSERT_EQ(ExecuteOrder(&order), 1);
        const std::vector<uint8_t> onB = Snapshot();
        ASSERT_NE(onB, before);
        // Busy while the order goes out: the request between the two reports.
        ASSERT_EQ(SentIds(*b), (std::vector<int32_t>{TKCMSG_BUSY_STATE, TKCMSG_ORDER_REQUEST, TKCMSG_BUSY_STATE}));

        // The host replays the request, without asking anyone, and echoes it.
        Be(*host, before);
        Seams().calls.clear();
        DispatchOn(*host);
        EXPECT_TRUE(Snapshot() == onB) << "host";
        ASSERT_FALSE(host->link->sent.empty());
        EXPECT_EQ(IdOf(host->link->sent.back()), TKCMSG_ORDER);

        // c replays the echo; b skips it.
        Be(*c, before);
        DispatchOn(*c);
        EXPECT_TRUE(Snapshot() == onB) << "c";
        item.check(*this);
        Be(*b, onB);
        DispatchOn(*b);
        EXPECT_TRUE(Snapshot() == onB) << "b ran it already";
        EXPECT_TRUE(CallsStartingWith("dialog").empty()) << "nobody is asked again";
    }
}

// Commands no order of the computer carries: the person's transform, and the change of armament,
// which replays with the pack the person chose.
TEST_F(RelayTest, ATransformAndAChangeOfArmamentComeOutAlike) {
    CommandState change{};
    change.actingParty = kActor;
    change.pending = kLoadoutCommand;
    const OrderRelayRecord record = PackOrderRelayRecord(change, 0);
    const std::optional<OrderRecord> order = OrderFromRelay(record, RelayChoices{0, 2});
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->type, kOrderLoadout);
    EXPECT_EQ(order->answer, 1) << "the second pack";
    EXPECT_FALSE(OrderFromRelay(record, RelayChoices{0, 0}).has_value()) << "a change names its pack";
    EXPECT_FALSE(OrderFromRelay(record, RelayChoices{0, 5}).has_value());

    struct Case {
        const char* what;
        std::function<void(RelayTest&)> arrange;
        int button;
        std::deque<int> answers;
        std::function<void(RelayTest&)> check;
    };
    const Case cases[] = {
        {"transform",
         [](RelayTest& t) {
             t.Weapon(kTruck).ability = 0x02;
             t.Weapon(kTruck).transformsInto = kTank;
             t.AddParty(2, kTruck, 2, 2);
         },
         kTransformCommand, {}, [](RelayTest& t) { EXPECT_EQ(t.Party(kActor).weapon, kTank); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        SetUp();
        item.arrange(*this);
        const std::vector<uint8_t> before = Snapshot();
        SetNetGame(&b->game);
        Seams().dialogAnswers = item.answers;
        SetCurrentHex(2, 2, 0);
        ASSERT_EQ(SelectMoveParty(kActor, 2, 2), 1);
        ASSERT_EQ(PressCommandButton(item.button), 1);
        const std::vector<uint8_t> onB = Snapshot();
        item.check(*this);
        Be(*host, before);
        DispatchOn(*host);
        EXPECT_TRUE(Snapshot() == onB) << "host";
        Be(*c, before);
        DispatchOn(*c);
        EXPECT_TRUE(Snapshot() == onB) << "c";
    }
}

TEST_F(RelayTest, NoMachineActsForANationItDoesNotPlay) {
    AddParty(2, kTank, 1, 1);
    AddParty(1, kTank, 6, 6);
    const std::vector<uint8_t> before = Snapshot();
    auto request = [&](uint16_t party, uint16_t nation) {
        CommandState state{};
        state.actingParty = party;
        state.actingNation = nation;
        state.sourceX = state.sourceY = 1;
        state.targetX = state.afterX = 3;
        state.targetY = state.afterY = 1;
        return PackOrderRelayRecord(state, 5);
    };
    struct Case {
        const char* what;
        NetLoop::Machine* from;
        OrderRelayRecord record;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"c asks for b's nation", c, request(kActor, 2), [] {}},
        {"b asks for the host's nation", b, request(0, 1), [] {}},
        {"b asks for its nation off its turn", b, request(kActor, 2), [this] { Header().nationOnMove = 1; }},
        {"b asks in the replenish phase", b, request(kActor, 2), [this] { Header().phase = kPhaseReplenish; }},
        {"b names a party of another nation", b, request(0, 2), [] {}},
        {"b names a command no order carries", b,
         [&] {
             OrderRelayRecord r = request(kActor, 2);
             r.command = kLoadoutCommand + 5;
             return r;
         }(),
         [] {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        Be(*host, before);
        item.arrange();
        const std::vector<uint8_t> arranged = Snapshot();
        host->link->sent.clear();
        item.from->game.SendOrder(TKCMSG_ORDER_REQUEST, item.record, {});
        DispatchOn(*host);
        EXPECT_TRUE(Snapshot() == arranged);
        EXPECT_TRUE(host->link->sent.empty()) << "nothing echoed";
    }
    // The same request from the machine that plays the nation runs.
    Be(*host, before);
    b->game.SendOrder(TKCMSG_ORDER_REQUEST, request(kActor, 2), {});
    DispatchOn(*host);
    EXPECT_EQ(Party(kActor).x, 3) << CheckOrder(*OrderFromRelay(request(kActor, 2), {}));
}

TEST_F(RelayTest, AComputersOrderTravelsWholeAndNeverAsAPersonsOrder) {
    Nation(2).controller = kControllerComputer;
    AddParty(2, kTank, 1, 1);
    SetComputerActing(1);
    const std::vector<uint8_t> before = Snapshot();
    SetNetGame(&host->game);
    OrderRecord order = WithDestination(Order(kActor, kOrderMove), 4, 1);
    ASSERT_EQ(ExecuteOrder(&order), 1);
    const std::vector<uint8_t> onHost = Snapshot();
    EXPECT_EQ(SentIds(*host).back(), TKCMSG_THINK_ORDER);
    for (int32_t id : SentIds(*host)) EXPECT_NE(id, TKCMSG_ORDER);
    Be(*b, before);
    SetComputerActing(0);
    DispatchOn(*b);
    EXPECT_TRUE(Snapshot() == onHost);
}

TEST_F(RelayTest, AJoinersBusyMaskIsReportedOnlyWhenItTurnsOnAndOff) {
    SetNetGame(&b->game);
    b->link->sent.clear();
    for (auto [bit, on] : {std::pair{1, 1}, {2, 1}, {2, 0}, {1, 0}}) SetBusyBit(bit, on);
    ASSERT_EQ(SentIds(*b), (std::vector<int32_t>{TKCMSG_BUSY_STATE, TKCMSG_BUSY_STATE}));
    SetNetGame(&host->game);
    const size_t sent = host->link->sent.size();
    SetBusyBit(1, 1);
    SetBusyBit(1, 0);
    EXPECT_EQ(host->link->sent.size(), sent) << "the host reports to nobody";
    loop.Deliver();
    host->game.DispatchNetEvent();
    EXPECT_EQ(IsNetBusy(), 1) << "b said it is busy";
    host->game.DispatchNetEvent();
    EXPECT_EQ(IsNetBusy(), 0);
}

TEST_F(RelayTest, PhaseChangesOnAJoiner) {
    SetNetGame(&b->game);
    struct Case {
        const char* what;
        uint32_t packed;
        int nation, phase, turn;
        bool gameOver;
    };
    const Case cases[] = {
        {"the next nation's turn start", PackPhase(1, 0, kPhaseTurnStart, 1), 1, kPhaseTurnStart, 1, false},
        {"nation 5 is no nation", PackPhase(5, 0, kPhaseTurnStart, 1), 2, kPhaseAction, 1, false},
        {"turn 0 is no turn but the end", PackPhase(1, 0, kPhaseIdle, 0), 2, kPhaseAction, 1, false},
        {"phase 3 at turn 0 ends the game, as on the host", PackPhase(1, 0, kPhaseReplenish, 0), 1, kPhaseGameOver, 1,
         true},
    };
    const std::vector<uint8_t> before = Snapshot();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        Be(*b, before);
        Seams().calls.clear();
        host->game.SendPhaseChange(item.packed, 0);
        DispatchOn(*b);
        EXPECT_EQ(Header().nationOnMove, item.nation);
        EXPECT_EQ(Header().phase, item.phase);
        EXPECT_EQ(Header().turn, item.turn);
        EXPECT_EQ(CallsStartingWith("game over").size(), item.gameOver ? 1u : 0u);
    }
}

TEST_F(RelayTest, TheHostEndsOnlyTheJoinersOwnPhase) {
    const std::vector<uint8_t> before = Snapshot();
    struct Case {
        const char* what;
        NetLoop::Machine* from;
        uint32_t packed;
        int phaseAfter;
    };
    const Case cases[] = {
        {"c ends b's phase", c, PackPhase(2, 0, 0, 0) | (kPhaseProduction << 16), kPhaseAction},
        {"b ends the munition phase it is not in", b, PackPhase(2, 0, 0, 0) | (kPhaseGameOver << 16), kPhaseAction},
        {"b ends its action phase", b, PackPhase(2, 0, 0, 0) | (kPhaseProduction << 16), kPhaseProduction},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        Be(*host, before);
        SetNetGame(&item.from->game);
        item.from->game.SendPhaseEnd(item.packed);
        SetNetGame(&host->game);
        DispatchOn(*host);
        EXPECT_EQ(Header().phase, item.phaseAfter);
    }
}

TEST_F(RelayTest, APurchasePlacesTheSamePartyAndCostsTheSame) {
    const uint16_t site = AddSite(30, 2, 2, 2);
    Nation(2).funds = 5000;
    Weapon(kTank).price = 35;
    const int32_t cost = NationProductionCost(2, kTank);
    ASSERT_GT(cost, 0);
    const std::vector<uint8_t> before = Snapshot();
    // c may not buy for b's nation; b may.
    c->game.SendProduction(TKCMSG_PRODUCTION_REQUEST, 2, site, kTank);
    Be(*host, before);
    DispatchOn(*host);
    EXPECT_TRUE(Snapshot() == before);
    b->game.SendProduction(TKCMSG_PRODUCTION_REQUEST, 2, site, kTank);
    DispatchOn(*host);
    EXPECT_EQ(Party(kActor).weapon, kTank);
    EXPECT_EQ(Nation(2).funds, 5000 - cost);
    const std::vector<uint8_t> onHost = Snapshot();
    Be(*c, before);
    DispatchOn(*c);
    EXPECT_TRUE(Snapshot() == onHost);
    // A nation with every party record used gets nothing and pays nothing.
    Be(*c, before);
    for (int i = 0; i < kMaxNationParties; ++i) GetPartyTable()[kActor + i].weapon = kTruck;
    EXPECT_EQ(PlaceProducedParty(2, site, kTank), kNoIndex);
    EXPECT_EQ(Nation(2).funds, 5000);
}

TEST_F(RelayTest, ALabelRequestIsAppliedOnlyForTheRequestersNation) {
    const uint16_t party = AddParty(2, kTank, 1, 1);
    const uint16_t other = AddParty(1, kTank, 3, 3);
    const std::vector<uint8_t> before = Snapshot();
    Be(*host, before);
    const int bLabel = kLabelsPerNation;  // nation 2's first party label
    b->game.SendLabel(TKCMSG_LABEL_REQUEST, PackLabelRecord(kPartyLabelKind, 0, other, "x", 0, nullptr, 0));
    b->game.SendLabel(TKCMSG_LABEL_REQUEST,
                      PackLabelRecord(kPartyLabelKind, bLabel, party, "ours", 0, nullptr, 0));
    host->link->sent.clear();
    DispatchOn(*host);
    ASSERT_EQ(SentIds(*host), (std::vector<int32_t>{TKCMSG_LABEL})) << "only b's own label is passed on";
    const LabelMessageRecord echoed = [&] {
        LabelMessageRecord r;
        std::memcpy(&r, host->link->sent[0].data() + sizeof(RelayHead), sizeof r);
        return r;
    }();
    EXPECT_EQ(echoed.label, bLabel);
    EXPECT_STREQ(echoed.comment, "ours");
    EXPECT_EQ(echoed.hexX, 0) << "a party label carries no hex";
}

} // namespace
