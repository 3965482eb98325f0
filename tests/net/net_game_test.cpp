// The manager's slot table, admission, version texts, the settings turn order, the checks on
// every received message and the event queue, on several managers joined in memory.
#include "net/net_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "net/game_setting_block.h"
#include "net_loop.h"
#include "platform/codec/cp932.h"

namespace {

// Drives NetGame managers through the in-memory star of NetLoop and checks what each machine ends
// up knowing. A send only queues a frame; Deliver hands the frames to OnPlayerMessage, which may
// raise events, and DispatchAll or DispatchNetEvent then runs the handlers. A check placed between
// Join and Deliver therefore sees admission half done, and a check on a handler's result needs
// both steps before it. Results are read from the slot tables, the event queue, the drop counter
// and the bytes each link stored. A receiver returns 1 for a message it takes and 0 for one it
// refuses, while a sender returns 0 for success.
std::string Name(const NetSlot& slot) { return slot.name.data(); }
std::string Version(const NetSlot& slot) { return slot.version.data(); }

// The id is the first four bytes, copied out with memcpy so that the byte buffer is not read
// through an int32_t pointer. The message must hold at least four bytes, or the copy runs past its
// end.
int32_t IdOf(const std::vector<uint8_t>& message) {
    int32_t id;
    std::memcpy(&id, message.data(), 4);
    return id;
}

// Builds a message that is zero except for its id and, when there is room, its second word, where
// many messages carry a slot number. The size must be at least 4, since the id is written without
// a check.
std::vector<uint8_t> Message(int32_t id, size_t size, int32_t word4 = 0) {
    std::vector<uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), &id, 4);
    if (size >= 8) std::memcpy(bytes.data() + 4, &word4, 4);
    return bytes;
}

// A host with joiners "b" (slot 1) and "c" (slot 2), every message delivered.
struct Lobby : ::testing::Test {
    // The loop must be declared before the machines, because members are initialised in this order
    // and the three references come out of it. They stay valid when a test joins more players,
    // since the loop holds each machine through its own pointer.
    NetLoop loop;
    NetLoop::Machine& host = loop.Host("a");
    NetLoop::Machine& b = loop.Join("b");
    NetLoop::Machine& c = loop.Join("c");
    void SetUp() override {
        // Delivery comes first because it raises the events that DispatchAll then uses up. A
        // handler that a test installs later thus sees nothing left over from admission.
        loop.Deliver();
        loop.DispatchAll();
    }
    // Hands the bytes straight to the receiver, past the queue and the sender's own checks, so a
    // test can forge the length, the content and the sending player id. Anything the receiver
    // sends in answer still waits for Deliver.
    int Feed(NetLoop::Machine& to, int32_t from, const std::vector<uint8_t>& bytes) {
        return to.game.OnPlayerMessage(from, bytes.data(), bytes.size());
    }
};

TEST_F(Lobby, JoinersGetTheirSlotsAndEveryMachineTheTableWithVersions) {
    EXPECT_EQ(b.game.GetOwnPlayerNo(), 1);
    EXPECT_EQ(c.game.GetOwnPlayerNo(), 2);
    for (NetLoop::Machine* m : {&host, &b, &c}) {
        EXPECT_EQ(Name(m->game.Slot(0)), "a");
        EXPECT_EQ(Name(m->game.Slot(2)), "c");
        EXPECT_EQ(m->game.Slot(3).state, 0u);
    }
    // The host keeps the version text as the joiner reported it, while the table it sends out
    // carries the text behind "TQ2-V". The same slot therefore reads differently on the host and
    // on a joiner.
    EXPECT_EQ(Version(host.game.Slot(1)), "1.00");
    EXPECT_EQ(Version(b.game.Slot(0)), "TQ2-V1.00");
    EXPECT_EQ(Version(c.game.Slot(1)), "TQ2-V1.00");
}

TEST_F(Lobby, ANewPlayerShowsConnectingUntilItReportsItsVersion) {
    NetLoop::Machine& d = loop.Join("d");
    // The host's table went out before d's version came.
    EXPECT_EQ(Version(host.game.Slot(3)), Utf8ToCp932("接続中"));
    // This carries d's version to the host and then the host's renewed table back to d, since
    // Deliver also hands over the messages caused by those it delivers.
    loop.Deliver();
    EXPECT_EQ(Version(d.game.Slot(3)), "TQ2-V1.00");
}

TEST_F(Lobby, AFifthPlayerIsRejectedAndTheSlotsStayAsTheyWere) {
    loop.Join("d");
    loop.Deliver();
    NetLoop::Machine& e = loop.Join("e");
    loop.Deliver();
    ASSERT_EQ(host.link->sent.size() > 0, true);
    // The rejection must be the last message the host sent: a new table after it would mean that
    // the refused player had changed the slots.
    EXPECT_EQ(IdOf(host.link->sent.back()), TKCMSG_REJECTPLAYER);
    // The refused machine keeps -1, the number of a player without a slot, and has one event
    // waiting to tell it of the refusal.
    EXPECT_EQ(e.game.GetOwnPlayerNo(), -1);
    ASSERT_EQ(e.game.PendingEvents(), 1u);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(host.game.Slot(slot).state, 1u);
    EXPECT_EQ(Name(host.game.Slot(3)), "d");
}

TEST_F(Lobby, AVersionOfSixteenBytesIsKeptAsFifteenAndShownCut) {
    VersionMessage message{TKCMSG_VERSION, 1, {}};
    // Sixteen letters leave no room for a terminating zero, so a receiver that treated the field
    // as a C string would read past it.
    std::memcpy(message.version, "ABCDEFGHIJKLMNOP", 16);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&message);
    ASSERT_EQ(Feed(host, b.id, {bytes, bytes + sizeof message}), 1);
    EXPECT_EQ(Version(host.game.Slot(1)), "ABCDEFGHIJKLMNO");
    loop.Deliver();
    // The prefix counts towards the same limit of 15 characters: "TQ2-V" takes 5, so 10 of the 15
    // letters the host kept remain, A to J.
    EXPECT_EQ(Version(c.game.Slot(1)), "TQ2-VABCDEFGHIJ");
}

TEST_F(Lobby, ASlotTableOfAnotherLengthListsThePlayersWithoutVersions) {
    SlotDataMessage table{};
    table.id = TKCMSG_SETSLOTDATA;
    table.state[0] = 1;
    std::memcpy(table.name[0], "zed", 4);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&table);
    // At 120 bytes the table is still taken for its names, but no version is read from it, so all
    // four slots show "----", the free ones included.
    EXPECT_EQ(Feed(b, 1, {bytes, bytes + 120}), 1);
    EXPECT_EQ(Name(b.game.Slot(0)), "zed");
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Version(b.game.Slot(slot)), "----");
    EXPECT_EQ(Feed(b, 1, {bytes, bytes + 91}), 0);  // the names would be read past the end
}

TEST_F(Lobby, AGoodbyeInTheLobbyFreesTheSlotSilently) {
    int departures = 0;
    host.game.SetEventHandler(TKCMSG_DISCCONECT, [&](const NetEvent&) { ++departures; });
    // The goodbye is queued before the link is closed, and closing the in-memory link just sets a
    // flag, so the frame still reaches the others at the next Deliver.
    b.game.SendDisconnect();
    EXPECT_TRUE(b.link->closed);
    loop.Deliver();
    // The connection's end reaches the host after the goodbye has already freed slot 1. This
    // second notice must not raise a departure either.
    loop.Vanish(b);
    loop.Deliver();
    loop.DispatchAll();
    EXPECT_EQ(host.game.Slot(1).state, 0u);
    EXPECT_EQ(c.game.Slot(1).state, 0u);
    EXPECT_EQ(departures, 0);
}

TEST_F(Lobby, DeparturesOnceAdmissionEnded) {
    // Leaving the lobby ends admission. From here on a departure raises an event, where in the
    // lobby the slot was just freed.
    host.game.SendNextMapSelect();
    EXPECT_TRUE(host.link->admissionClosed);
    loop.Deliver();
    EXPECT_EQ(b.game.GetPhase(), kNetPhaseMapChoice);
    std::vector<std::pair<uint16_t, intptr_t>> hostSaw, cSaw;
    // Each pair is the slot that left and the event's value, which is 0 for a joiner and 1 when
    // the host itself is lost.
    host.game.SetEventHandler(TKCMSG_DISCCONECT, [&](const NetEvent& e) { hostSaw.push_back({e.argument, e.value}); });
    c.game.SetEventHandler(TKCMSG_DISCCONECT, [&](const NetEvent& e) { cSaw.push_back({e.argument, e.value}); });
    // b says goodbye to all, then its connection ends: one departure on the host, one on c.
    b.game.SendDisconnect();
    loop.Deliver();
    loop.Vanish(b);
    loop.DispatchAll();
    EXPECT_EQ(hostSaw, (std::vector<std::pair<uint16_t, intptr_t>>{{1, 0}}));
    EXPECT_EQ(cSaw, (std::vector<std::pair<uint16_t, intptr_t>>{{1, 0}}));
    // c vanishes without a word: the host learns it from the session.
    loop.Vanish(c);
    loop.DispatchAll();
    // Looking at the last entry is enough here, because the check above has already fixed the list
    // at one entry, for slot 1.
    EXPECT_EQ(hostSaw.back(), (std::pair<uint16_t, intptr_t>{2, 0}));
    EXPECT_EQ(host.game.Slot(2).state, 0u);
}

TEST(NetGameDeparture, AJoinerLosingTheHostRaisesTheHostLost) {
    NetLoop loop;
    loop.Host();
    NetLoop::Machine& b = loop.Join("b");
    loop.Deliver();
    loop.DispatchAll();
    // Starts at a value the event does not carry, so the test also fails if no event is raised.
    intptr_t lost = -1;
    b.game.SetEventHandler(TKCMSG_DISCCONECT, [&](const NetEvent& e) { lost = e.value; });
    // Called directly because Vanish tells just the host about a departure. The lost player is id
    // 1, the host, and the slot is -1 since a joiner's session has none stored for it.
    b.game.OnPlayerDestroyed(1, true, -1);
    b.game.DispatchNetEvent();
    EXPECT_EQ(lost, 1);
}

TEST(NetGameTurnOrder, TheSlotNowEditingSkipsFreeSlotsAndEndsAtEveryoneHasChosen) {
    NetLoop loop;
    NetLoop::Machine& host = loop.Host("a");
    loop.Join("b");
    NetLoop::Machine& c = loop.Join("c");
    loop.Deliver();
    loop.Vanish(loop[1]);  // slots 0 and 2 stay
    loop.Deliver();
    host.game.SendNextGameSetting();
    loop.Deliver();
    std::vector<uint16_t> turns;
    // Both handlers write to one list: the host reports who is next when a choice arrives, and c
    // reports it when the host's settings message arrives.
    host.game.SetEventHandler(TKCMSG_GAMESETTING_DONE, [&](const NetEvent& e) { turns.push_back(e.argument); });
    c.game.SetEventHandler(TKCMSG_GAMESETTING_GAME, [&](const NetEvent& e) { turns.push_back(e.argument); });

    PlayerSettingRecord mine{};
    mine.nation = 1;
    // The host in slot 0 chooses first through this call instead of a message. The turn then
    // passes over the freed slot 1 to slot 2.
    host.game.SetGameSettings(nullptr, &mine);
    loop.Deliver();
    loop.DispatchAll();
    // c may not take the host's nation, and nobody may choose out of turn.
    PlayerSettingRecord choice{};
    choice.nation = 1;
    c.game.SendGameSettingDone(choice);
    loop.Deliver();
    // The refused choice is counted as dropped and does not move the turn, so c can try again with
    // another nation.
    EXPECT_EQ(host.game.DroppedMessages(), 1);
    choice.nation = 3;
    c.game.SendGameSettingDone(choice);
    loop.Deliver();
    loop.DispatchAll();
    // The 2 comes from c, hearing that its turn has come. After c's choice no slot is left to
    // choose, so the host and then c each report 0xFFFF.
    EXPECT_EQ(turns, (std::vector<uint16_t>{2, 0xFFFF, 0xFFFF}));
    // The index is one less than the nation in the record: c's nation 3 reads as 2, and the host's
    // nation 1 as 0.
    EXPECT_EQ(host.game.GetSlotNationIndex(2), 2);
    EXPECT_EQ(c.game.GetSlotNationIndex(0), 0);
    // The same record that was just accepted is now dropped, because the turn has moved past slot
    // 2.
    c.game.SendGameSettingDone(choice);
    loop.Deliver();
    EXPECT_EQ(host.game.DroppedMessages(), 2);
}

// A player who takes no nation (it watches, or leaves its nations to the computer) still ends
// its turn of the choice; the next one chooses.
TEST(NetGameTurnOrder, APlayerWhoTakesNoNationPassesTheTurnOn) {
    NetLoop loop;
    NetLoop::Machine& host = loop.Host("a");
    NetLoop::Machine& b = loop.Join("b");
    loop.Join("c");
    loop.Deliver();
    host.game.SendNextGameSetting();
    loop.Deliver();
    std::vector<uint16_t> turns;
    host.game.SetEventHandler(TKCMSG_GAMESETTING_DONE, [&](const NetEvent& e) { turns.push_back(e.argument); });
    PlayerSettingRecord mine{};
    mine.nation = 1;
    host.game.SetGameSettings(nullptr, &mine);
    loop.Deliver();

    // A zeroed record has nation 0, which stands for no nation and later reads as index 255.
    PlayerSettingRecord none{};
    b.game.SendGameSettingDone(none);
    loop.Deliver();
    loop.DispatchAll();
    EXPECT_EQ(host.game.DroppedMessages(), 0);
    // The host's own choice adds no entry to this list. The single 2 comes from b's empty choice,
    // which moves the turn from slot 1 to slot 2.
    EXPECT_EQ(turns, (std::vector<uint16_t>{2}));
    EXPECT_EQ(host.game.GetSlotNationIndex(1), 255) << "slot 1 plays no nation";
}

// Every message between machines: its sender writes it at its size, and a receiver takes it at
// exactly that size from the right sender only.
TEST_F(Lobby, EverySenderWritesItsMessageAtItsSize) {
    struct Case {
        int32_t id;
        bool fromHost;
        std::function<int(NetGame&)> send;
    };
    PlayerSettingRecord record{};
    GameSettingBlock block{};
    const OutgoingTransfer transfer = MakeImageTransfer(0, kTransferMapImage, std::vector<uint8_t>(300, 7));
    uint8_t order[56] = {};
    // The cases run in this order on the same two machines, so each one meets the state left by
    // those before it. The goodbye has to stay last because it closes b's link.
    const Case cases[] = {
        {TKCMSG_SETSLOTID, true, [](NetGame& g) { return g.SendSlotId(9, 1); }},
        {TKCMSG_SETSLOTDATA, true, [](NetGame& g) { return g.SendSlotData(); }},
        {TKCMSG_REJECTPLAYER, true, [](NetGame& g) { return g.SendRejectPlayer(9); }},
        {TKCMSG_NEXTGAMESETTING, true, [](NetGame& g) { return g.SendNextGameSetting(); }},
        {TKCMSG_GAMESETTING_GAME, true, [](NetGame& g) { return g.SendGameSettingGame(); }},
        {TKCMSG_GAMESETTING_DONE, false, [&](NetGame& g) { return g.SendGameSettingDone(record); }},
        {TKCMSG_GAMESETTING_NEXT, true, [&](NetGame& g) { return g.SendGameSettingNext(block, 5); }},
        {TKCMSG_CHATDATA, false, [](NetGame& g) { return g.SendChat(3, "hello"); }},
        {TKCMSG_FILETRANSFER_DATA, true, [&](NetGame& g) { return g.SendTransfer(transfer); }},
        {TKCMSG_RECEIVE_OK, false, [](NetGame& g) { return g.SendReceiveOk(0xFFFF, 1); }},
        {TKCMSG_BUSY_STATE, false, [](NetGame& g) { return g.SendBusyState(1); }},
        {TKCMSG_GAME_OVER, true, [](NetGame& g) { return g.SendGameOver(); }},
        {TKCMSG_PHASE_CHANGE, true, [](NetGame& g) { return g.SendPhaseChange(PackPhase(1, 0, 5, 3), 7); }},
        {TKCMSG_PHASE_END, false, [](NetGame& g) { return g.SendPhaseEnd(PackPhase(2, 0, 5, 0)); }},
        {TKCMSG_ORDER, true, [](NetGame& g) { return g.SendOrder(TKCMSG_ORDER, {}, {}); }},
        {TKCMSG_ORDER_REQUEST, false, [](NetGame& g) { return g.SendOrder(TKCMSG_ORDER_REQUEST, {}, {}); }},
        {TKCMSG_PRODUCTION, true, [](NetGame& g) { return g.SendProduction(TKCMSG_PRODUCTION, 1, 300, 600); }},
        {TKCMSG_PRODUCTION_REQUEST, false,
         [](NetGame& g) { return g.SendProduction(TKCMSG_PRODUCTION_REQUEST, 2, 3, 4); }},
        {TKCMSG_THINK_ORDER, true, [&](NetGame& g) { return g.SendThinkOrder(order); }},
        {TKCMSG_LABEL, true, [](NetGame& g) { return g.SendLabel(TKCMSG_LABEL, {}); }},
        {TKCMSG_LABEL_REQUEST, false, [](NetGame& g) { return g.SendLabel(TKCMSG_LABEL_REQUEST, {}); }},
        {TKCMSG_NEXTMAPSELECT, true, [](NetGame& g) { return g.SendNextMapSelect(); }},
        {TKCMSG_DISCCONECT, false, [](NetGame& g) { return g.SendDisconnect(); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.id);
        NetLoop::Machine& sender = item.fromHost ? host : b;
        NetLoop::Machine& other = item.fromHost ? b : host;
        const size_t before = sender.link->sent.size();
        // Chat and goodbyes may come from a joiner or from the host, so there is no role that must
        // be refused.
        const bool anyRole = item.id == TKCMSG_CHATDATA || item.id == TKCMSG_DISCCONECT;
        if (!anyRole) {
            EXPECT_NE(item.send(other.game), 0) << "the other role may not send it";
        }
        ASSERT_EQ(item.send(sender.game), 0);
        // Without this check, a sender that returned 0 but sent nothing would leave an older
        // message at the back, and the comparisons below would judge that one.
        ASSERT_GT(sender.link->sent.size(), before);
        const std::vector<uint8_t>& last = sender.link->sent.back();
        EXPECT_EQ(IdOf(last), item.id);
        EXPECT_EQ(last.size(), NetMessageSize(item.id));
    }
}

TEST_F(Lobby, EachReceivedMessageIsTakenOnlyAtItsSizeFromItsSender) {
    struct Case {
        int32_t id;
        bool toHost;
        int32_t word4;  // the slot field where there is one
    };
    // The goodbye is listed twice because its slot depends on the direction: the host passes on to
    // b that slot 2 left, while b tells the host about its own slot 1.
    const Case cases[] = {
        {TKCMSG_SETSLOTID, false, 1},      {TKCMSG_SETSLOTDATA, false, 0}, {TKCMSG_REJECTPLAYER, false, 0},
        {TKCMSG_NEXTMAPSELECT, false, 0},  {TKCMSG_NEXTGAMESETTING, false, 0},
        {TKCMSG_GAMESETTING_GAME, false, 0}, {TKCMSG_GAMESETTING_NEXT, false, 0},
        {TKCMSG_GAME_START, false, 0},     {TKCMSG_GAME_OVER, false, 0}, {TKCMSG_PHASE_CHANGE, false, 0},
        {TKCMSG_ORDER, false, 0},          {TKCMSG_PRODUCTION, false, 0}, {TKCMSG_THINK_ORDER, false, 0},
        {TKCMSG_LABEL, false, 0},          {TKCMSG_DISCCONECT, false, 2},
        {TKCMSG_RECEIVE_OK, true, 1},      {TKCMSG_DISCCONECT, true, 1},  {TKCMSG_VERSION, true, 1},
        {TKCMSG_PHASE_END, true, 0},       {TKCMSG_ORDER_REQUEST, true, 0},
        {TKCMSG_PRODUCTION_REQUEST, true, 0}, {TKCMSG_LABEL_REQUEST, true, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.id);
        // The host's player id is 1, so that is the right sender for everything b receives here,
        // and b's id is the right one for the host.
        NetLoop::Machine& to = item.toHost ? host : b;
        const int32_t from = item.toHost ? b.id : 1;
        const size_t size = NetMessageSize(item.id);
        if (item.id != TKCMSG_SETSLOTDATA) {  // listed at other lengths too (its own test)
            EXPECT_EQ(Feed(to, from, Message(item.id, size - 1, item.word4)), 0) << "short";
            EXPECT_EQ(Feed(to, from, Message(item.id, size + 1, item.word4)), 0) << "long";
        }
        // A joiner hears other joiners only through the host's passing on of chat and goodbyes.
        if (item.toHost || IsHostOnlyMessage(item.id)) {
            EXPECT_EQ(Feed(to, item.toHost ? 77 : c.id, Message(item.id, size, item.word4)), 0) << "stranger";
        }
        // The role is swapped together with the sender, so the message comes from a player who
        // really is in the session and the receiver's role is what is wrong.
        NetLoop::Machine& wrongRole = item.toHost ? b : host;
        EXPECT_EQ(Feed(wrongRole, item.toHost ? 1 : b.id, Message(item.id, size, item.word4)), 0) << "wrong role";
        EXPECT_EQ(Feed(to, from, Message(item.id, size, item.word4)), 1) << "exact";
    }
    // Never sent between machines, or not at all.
    for (int32_t id : {0, 6, 15, 20, 21, 26, 37, 45, -1})
        EXPECT_EQ(Feed(host, b.id, Message(id, 16)), 0) << id;
    // The second word says slot 2, but b sits in slot 1: a joiner may report just its own state.
    EXPECT_EQ(Feed(host, b.id, Message(TKCMSG_BUSY_STATE, 16, 2)), 0) << "names another slot";
    EXPECT_EQ(Feed(b, 1, Message(TKCMSG_SETSLOTID, 8, 4)), 0) << "no such slot";
    EXPECT_EQ(Feed(b, 1, Message(TKCMSG_SETSLOTID, 8, 0)), 0) << "the host's slot";
    EXPECT_EQ(Feed(b, 1, Message(TKCMSG_GAMESETTING_GAME, 876, 9)), 0) << "no slot is editing";
    EXPECT_EQ(Feed(b, 1, Message(TKCMSG_DISCCONECT, 8, 1)), 0) << "b's own slot";
    // Three bytes cannot hold an id, so the length has to be checked before the id is read.
    EXPECT_EQ(Feed(b, 1, std::vector<uint8_t>{1, 0, 0}), 0) << "three bytes";
}

TEST_F(Lobby, ChatLinesCarryTheSlotDigitAndNameAndEchoOnTheSender) {
    std::vector<std::string> seen;
    auto keep = [&](const NetEvent& e) { seen.push_back(reinterpret_cast<const ChatMessage*>(e.payload.data())->text); };
    b.game.SetEventHandler(TKCMSG_CHATDATA, keep);
    c.game.SetEventHandler(TKCMSG_CHATDATA, keep);
    b.game.SendChat(0x0F, "hi");
    loop.Deliver();
    loop.DispatchAll();
    // One line is b's own echo and the other is c's copy. In "1b>hi", 1 is b's slot, b its name
    // and hi the text, so both machines show the same line.
    EXPECT_EQ(seen, (std::vector<std::string>{"1b>hi", "1b>hi"}));
}

TEST(NetGameEvents, OneEventAtATimeAndNoneInsideAnotherHandler) {
    NetGame game;
    int posts = 0;
    // The poster stands for the request to dispatch later; counting its calls shows how many
    // dispatches have been asked for.
    game.SetEventPoster([&] { ++posts; });
    std::vector<int> order;
    game.SetEventHandler(4, [&](const NetEvent&) {
        order.push_back(4);
        // A modal loop inside the handler pumps the next posted TKWM_NET_EVENT: it must wait.
        game.DispatchNetEvent();
        // Recorded after the nested dispatch, so 4 followed directly by -4 proves that event 5 did
        // not run in between.
        order.push_back(-4);
    });
    game.SetEventHandler(5, [&](const NetEvent&) { order.push_back(5); });
    game.RaiseEvent(4, 0, 0);
    game.RaiseEvent(5, 0, 0);
    EXPECT_EQ(posts, 2);
    game.DispatchNetEvent();
    EXPECT_EQ(order, (std::vector<int>{4, -4}));
    // Two posts came from the raised events and the third from the refused nested call. That call
    // used up a post without running anything, so without a new one event 5 would be left waiting.
    EXPECT_EQ(posts, 3) << "the refused post is asked for again";
    game.DispatchNetEvent();
    EXPECT_EQ(order, (std::vector<int>{4, -4, 5}));
    game.DispatchNetEvent();  // nothing queued, no handler for 6: nothing happens
    EXPECT_EQ(game.PendingEvents(), 0u);
}

TEST(NetGameEvents, ClosingTheSessionDropsWhatWaitsAndStopsTheSenders) {
    NetLoop loop;
    NetLoop::Machine& host = loop.Host();
    loop.Join("b");
    loop.Deliver();
    // The session is closed from inside a running handler, so the manager must stand having its
    // queue emptied while it is still dispatching.
    host.game.SetEventHandler(TKCMSG_SETSLOTDATA, [&](const NetEvent&) { host.game.CloseSession(); });
    // One dispatch is enough, as the slot table event is the first one waiting on the host after a
    // join.
    host.game.DispatchNetEvent();
    EXPECT_TRUE(host.link->closed);
    EXPECT_EQ(host.game.PendingEvents(), 0u);
    EXPECT_FALSE(host.game.HasSession());
    // After the close a sender must report failure with a nonzero result instead of using the
    // link.
    EXPECT_NE(host.game.SendSlotData(), 0);
}

} // namespace
