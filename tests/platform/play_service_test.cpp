// The session service on loopback: several machines in one process, pumped like the game's
// message loop pumps them.
#include "platform/codec/cp932.h"
#include "platform/play_wire.h"
#include "platform/win_play.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Host, joiners and searches all name this application, which is how they find the same session.
constexpr GUID kApp{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};

// Pumps the queue (and so Qt) until `done` or a generous time is up.
bool PumpUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG m;
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        // PM_NOREMOVE lets the queue, and with it the sockets, be served but leaves the messages
        // where they are for the test to read. The condition is checked before the first pump, so
        // one that already holds costs nothing. A timeout is returned and not reported here, so
        // callers have to assert the result.
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One message as Receive handed it out. The string holds the exact number of bytes, zeros
// included, so it can carry system messages as well as text.
struct Received {
    DPID from;
    DPID to;
    std::string data;
};

// Every message waiting now.
std::vector<Received> Drain(DirectPlay& play) {
    std::vector<Received> out;
    char buffer[kPlayMessageMaxBytes];
    for (;;) {
        // Starts from ids that no test uses, so a call that leaves them unset shows up in the
        // comparisons.
        DPID from = 99, to = 99;
        // Receive reads this as the room in the buffer and writes the message's length back, so it
        // must be set again for each message. The buffer holds the largest message allowed, so no
        // message can be too big for it.
        DWORD size = sizeof buffer;
        const HRESULT r = play.Receive(&from, &to, DPRECEIVE_ALL, buffer, &size);
        if (r == DPERR_NOMESSAGES) return out;
        EXPECT_EQ(r, DP_OK);
        out.push_back(Received{from, to, std::string(buffer, size)});
    }
}

// A system message begins with its type in 4 bytes. They are copied out because a string's bytes
// need not be aligned for a DWORD. The caller must have made sure that the message comes from the
// system.
DWORD SystemType(const Received& r) {
    DWORD t = 0;
    std::memcpy(&t, r.data.data(), sizeof t);
    return t;
}

// Pumps until `play` holds a message matching `match`; gathers everything received meanwhile.
bool AwaitMessage(DirectPlay& play, std::vector<Received>* log, const std::function<bool(const Received&)>& match) {
    return PumpUntil([&] {
        // Takes everything that waits, so `log` may also hold messages that came after the match.
        // The search covers the whole log, with entries from before this call: a caller that waits
        // for something new clears the log first.
        for (Received& r : Drain(play)) log->push_back(std::move(r));
        for (const Received& r : *log)
            if (match(r)) return true;
        return false;
    });
}

// Opens a session and creates its server player, which has the fixed id 1, so players who join are
// numbered from 2. `max_players` counts the host too: 4 leaves room for three joiners.
std::unique_ptr<DirectPlay> Host(DWORD max_players) {
    auto play = std::make_unique<DirectPlay>();
    // As an address for a host, "0" lets the system pick a free port. Sessions can then run side
    // by side, and Address asks for the real number.
    EXPECT_EQ(play->InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, "0"}), DP_OK);
    DPSESSIONDESC desc;
    desc.application = kApp;
    desc.max_players = max_players;
    desc.session_name = "field";
    EXPECT_EQ(play->Open(desc, DPOPEN_CREATE), DP_OK);
    DPID id = 0;
    EXPECT_EQ(play->CreatePlayer(&id, "host", DPPLAYER_SERVERPLAYER), DP_OK);
    EXPECT_EQ(id, DPID_SERVERPLAYER);
    return play;
}

std::string Address(const DirectPlay& host) { return "127.0.0.1:" + std::to_string(host.ListenPort()); }

// Hands back the result of the join instead of checking it, so the tests of refused joiners can
// use it too. The description names the application and no particular session, which is enough
// because the address leads to one host.
HRESULT OpenJoiner(DirectPlay& play, const DirectPlay& host) {
    EXPECT_EQ(play.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, Address(host)}), DP_OK);
    DPSESSIONDESC desc;
    desc.application = kApp;
    return play.Open(desc, DPOPEN_JOIN);
}

// The connection sits behind a pointer, so a Joiner can be moved into a vector without moving the
// connection itself. Dropping a Joiner ends its connection, which one test below uses to make a
// player leave.
struct Joiner {
    std::unique_ptr<DirectPlay> play = std::make_unique<DirectPlay>();
    DPID id = 0;
};

Joiner Join(const DirectPlay& host, const std::string& name) {
    Joiner j;
    EXPECT_EQ(OpenJoiner(*j.play, host), DP_OK);
    EXPECT_EQ(j.play->CreatePlayer(&j.id, name, 0), DP_OK);
    return j;
}

// Tests sender and type first, because ordinary messages may be too short to hold an id. The
// player's id follows the type at byte 4. A lost session concerns no single player, so `player` is
// ignored for it.
bool IsSystem(const Received& r, DWORD type, DPID player) {
    if (r.from != DPID_SYSMSG || SystemType(r) != type) return false;
    if (type == DPSYS_SESSIONLOST) return true;
    DPID p = 0;
    std::memcpy(&p, r.data.data() + 4, sizeof p);
    return p == player;
}

// A peer that speaks raw bytes to the host.
struct RawPeer {
    int fd = -1;
    explicit RawPeer(unsigned short port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The system completes the connection as soon as the host listens, so this blocking call
        // returns before the host's code has accepted it.
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    ~RawPeer() { close(fd); }
    void Send(const std::string& bytes) const { EXPECT_EQ(send(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size())); }
    // True once the other side has closed (everything it sent is read and dropped).
    bool Closed() const {
        char b[4096];
        for (;;) {
            // MSG_DONTWAIT keeps the poll from blocking, as the host shares this thread and needs
            // it to go on. Zero means an orderly close; a negative result, mostly that nothing has
            // arrived yet, counts as still open.
            const ssize_t n = recv(fd, b, sizeof b, MSG_DONTWAIT);
            if (n == 0) return true;
            if (n < 0) return false;
        }
    }
};

std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
// Builds one frame: its length, then kind, sender, receiver and payload. The length counts the
// three head fields and the payload but not itself, so a payload of "x" gives 12 + 1 = 13 in a
// frame of 17 bytes. Numbers go out in the machine's own byte order.
std::string RawFrame(uint32_t kind, uint32_t from, uint32_t to, const std::string& payload) {
    return U32(static_cast<uint32_t>(12 + payload.size())) + U32(kind) + U32(from) + U32(to) + payload;
}
// A join of kind 1 carries 32 bytes: the application id and sixteen zeros. The case with the
// payload "app" below fails for being shorter.
std::string RawJoin() {
    return RawFrame(1, 0, 0, std::string(reinterpret_cast<const char*>(kApp.bytes), 16) + std::string(16, '\0'));
}
// Kind 4 asks for a player: two zero numbers, then the name up to the end of the frame, without a
// terminating zero.
std::string RawCreatePlayer() { return RawFrame(4, 0, 0, U32(0) + U32(0) + "raw"); }

// The i-th message of a player: its id and number, then a tail that grows to thousands of bytes.
std::string Numbered(DPID player, int i) { return std::to_string(player) + ":" + std::to_string(i) + std::string(i * 200, 'x'); }

class PlayServiceTest : public ::testing::Test {
  protected:
    // Picks a discovery port from 40000 to 59999 for each test, so that a search is unlikely to
    // hear sessions of another test run on the same machine or network.
    void SetUp() override { SetPlayDiscoveryPort(static_cast<unsigned short>(40000 + std::random_device{}() % 20000)); }
};

TEST_F(PlayServiceTest, HostAndThreeJoinersExchangeOrderedMessagesThroughTheHub) {
    auto host = Host(4);
    std::vector<Joiner> joiners;
    for (const char* name : {"anna", "bert", "carl"}) joiners.push_back(Join(*host, name));
    EXPECT_EQ(joiners[0].id, 2u);
    EXPECT_EQ(joiners[1].id, 3u);
    EXPECT_EQ(joiners[2].id, 4u);

    // The host learns each player as it is created.
    std::vector<Received> host_log;
    // Player 4 joined last and the notices keep their order, so once this one is there the log
    // holds all three.
    ASSERT_TRUE(AwaitMessage(*host, &host_log, [](const Received& r) { return IsSystem(r, DPSYS_CREATEPLAYERORGROUP, 4); }));
    std::vector<DPID> created;
    for (const Received& r : host_log) {
        // The expected id is 2 plus the number seen so far: 2, 3, 4. A missing, repeated or
        // swapped notice fails here.
        ASSERT_TRUE(IsSystem(r, DPSYS_CREATEPLAYERORGROUP, 2 + static_cast<DPID>(created.size())));
        DPMSG_CREATEPLAYERORGROUP m;
        std::memcpy(&m, r.data.data(), sizeof m);
        EXPECT_EQ(m.flags, 0u);
        created.push_back(m.player);
    }
    EXPECT_EQ(std::string(reinterpret_cast<DPMSG_CREATEPLAYERORGROUP*>(host_log[1].data.data())->short_name), "bert");
    host_log.clear();

    // Every joiner sends numbered messages to all; the host sends to all and to one player.
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) {
        for (Joiner& j : joiners) {
            // The tail grows by 200 bytes with each message, to 7800 for the last. The sizes
            // differ so much that the frames can't line up with single reads of the socket, and
            // the receiver has to put them together again.
            const std::string text = Numbered(j.id, i);
            ASSERT_EQ(j.play->Send(j.id, DPID_ALLPLAYERS, DPSEND_GUARANTEED, text.data(), DWORD(text.size())), DP_OK);
        }
    }
    const std::string to_all = "from host";
    const std::string to_carl = "only carl";
    ASSERT_EQ(host->Send(DPID_SERVERPLAYER, DPID_ALLPLAYERS, DPSEND_GUARANTEED, to_all.data(), DWORD(to_all.size())), DP_OK);
    ASSERT_EQ(host->Send(DPID_SERVERPLAYER, 4, DPSEND_GUARANTEED, to_carl.data(), DWORD(to_carl.size())), DP_OK);

    // Each sender's messages arrive in the order sent (the senders interleave freely).
    auto check_order = [&](DirectPlay& machine, DPID own, size_t expected, std::vector<std::string>* from_host) {
        std::vector<Received> log;
        ASSERT_TRUE(PumpUntil([&] {
            for (Received& r : Drain(machine))
                if (r.from != DPID_SYSMSG) log.push_back(std::move(r));
            return log.size() >= expected;
        })) << "machine " << own << " got " << log.size();
        // Holds the next number due from each sender and is indexed by player id; the ids here go
        // up to 4. A lost, doubled or swapped message makes the text differ from the one computed
        // for that number.
        std::vector<int> next(8, 0);
        for (const Received& r : log) {
            EXPECT_NE(r.from, own) << "a message came back to its sender";
            if (r.from == DPID_SERVERPLAYER) {
                from_host->push_back(r.data);
                continue;
            }
            const int i = next[r.from]++;
            EXPECT_TRUE(r.data == Numbered(r.from, i)) << "machine " << own << " expected " << r.from << ":" << i;
        }
        EXPECT_EQ(log.size(), expected);
    };
    std::vector<std::string> none;
    // The host gets 3 * 40 = 120 messages from the joiners and none from itself.
    check_order(*host, DPID_SERVERPLAYER, 3 * kCount, &none);
    EXPECT_TRUE(none.empty());
    for (Joiner& j : joiners) {
        std::vector<std::string> from_host;
        // A joiner gets the 2 * 40 messages of the other two and one from the host: 81. Player 4
        // also gets the one addressed to it alone: 82. Its own messages must not come back, though
        // they went to all players.
        check_order(*j.play, j.id, 2 * kCount + (j.id == 4 ? 2 : 1), &from_host);
        const std::vector<std::string> expected =
            j.id == 4 ? std::vector<std::string>{to_all, to_carl} : std::vector<std::string>{to_all};
        EXPECT_EQ(from_host, expected);
    }
}

TEST_F(PlayServiceTest, ReceiveHandsOutOneMessageAtATimeAndAnnouncesArrivalsOnce) {
    auto host = Host(4);
    Joiner j = Join(*host, "anna");
    std::vector<Received> log;
    // Takes the notice of the new player out of the queue before the window is registered, so that
    // the counting starts with an empty queue.
    ASSERT_TRUE(AwaitMessage(*host, &log, [](const Received& r) { return IsSystem(r, DPSYS_CREATEPLAYERORGROUP, 2); }));
    HWND window = MakeTestWindow(RecorderClass(), WS_POPUP, 10, 10);
    // Static, so that the lambda below can use it without a capture.
    static constexpr UINT kArrived = WM_USER + 905;
    host->SetReceiveNotify(window, kArrived);
    auto notices = [] {
        PumpWaiting();
        int n = 0;
        // Counts over everything recorded so far, so the number grows through the test and is not
        // reset between the steps.
        for (const RecordedMessage& m : Recorded()) n += m.msg == kArrived;
        return n;
    };

    // Exactly the largest size allowed. One byte more is refused below, and so is a sender that
    // isn't a player of this machine.
    const std::string text(kPlayMessageMaxBytes, 'q');
    ASSERT_EQ(j.play->Send(j.id, DPID_SERVERPLAYER, DPSEND_GUARANTEED, text.data(), DWORD(text.size())), DP_OK);
    ASSERT_EQ(j.play->Send(j.id, DPID_SERVERPLAYER, DPSEND_GUARANTEED, "two", 3), DP_OK);
    EXPECT_EQ(j.play->Send(j.id, DPID_SERVERPLAYER, DPSEND_GUARANTEED, text.data(), DWORD(text.size() + 1)),
              DPERR_INVALIDPARAMS);
    EXPECT_EQ(j.play->Send(7, DPID_SERVERPLAYER, DPSEND_GUARANTEED, text.data(), 4), DPERR_INVALIDPLAYER);

    // Too small a buffer keeps the message waiting and tells the size needed.
    DWORD size = 0;
    ASSERT_TRUE(PumpUntil([&] {
        // Receive replaces the size with the one it needs, so it must go back to 10 before each
        // try. While nothing has arrived the call gives another result and the pump goes on.
        size = 10;
        char small[10];
        return host->Receive(nullptr, nullptr, DPRECEIVE_ALL, small, &size) == DPERR_BUFFERTOOSMALL;
    }));
    EXPECT_EQ(size, kPlayMessageMaxBytes);
    ASSERT_TRUE(PumpUntil([&] { return notices() == 1; }));
    log.clear();
    ASSERT_TRUE(AwaitMessage(*host, &log, [](const Received& r) { return r.data == "two"; }));
    // Both messages are there and the long one comes first, so the calls with the small buffer
    // neither took it nor cut it short.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].data, text);
    EXPECT_EQ(log[0].from, j.id);
    EXPECT_EQ(log[0].to, DPID_SERVERPLAYER);
    EXPECT_EQ(notices(), 1) << "one notice until the queue has been emptied";

    // The queue was emptied above, so this arrival is announced again and the count goes to 2.
    ASSERT_EQ(j.play->Send(j.id, DPID_SERVERPLAYER, DPSEND_GUARANTEED, "three", 5), DP_OK);
    EXPECT_TRUE(PumpUntil([&] { return notices() == 2; }));
    // Ends the notices before the window goes, so none is posted to a destroyed window.
    host->SetReceiveNotify(nullptr, 0);
    DestroyWindow(window);
    ResetPlatformState();
}

TEST_F(PlayServiceTest, AJoinerThatLeavesIsDestroyedAtTheOthersWithTheHostsLocalData) {
    auto host = Host(4);
    Joiner a = Join(*host, "anna");
    Joiner b = Join(*host, "bert");
    std::vector<Received> host_log;
    ASSERT_TRUE(AwaitMessage(*host, &host_log, [](const Received& r) { return IsSystem(r, DPSYS_CREATEPLAYERORGROUP, 3); }));
    const DWORD slot = 2;
    // Local data stays on the host's machine and is not sent to the others. The host gets it back
    // in the notice that the player is gone, when it could no longer ask for it by id.
    ASSERT_EQ(host->SetPlayerData(b.id, &slot, sizeof slot, DPSET_LOCAL), DP_OK);

    // A goodbye sent just before closing arrives first: the close flushes.
    const std::string bye = "goodbye";
    ASSERT_EQ(b.play->Send(b.id, DPID_ALLPLAYERS, DPSEND_GUARANTEED, bye.data(), DWORD(bye.size())), DP_OK);
    b.play->Close();
    // Closing again does no harm and reports success.
    EXPECT_EQ(b.play->Close(), DP_OK);

    host_log.clear();
    ASSERT_TRUE(AwaitMessage(*host, &host_log, [&](const Received& r) { return IsSystem(r, DPSYS_DESTROYPLAYERORGROUP, b.id); }));
    // Exactly two entries, the goodbye and then the removal. Had the close dropped what was still
    // to be sent, the first would be missing.
    ASSERT_EQ(host_log.size(), 2u);
    EXPECT_EQ(host_log[0].data, bye);
    DPMSG_DESTROYPLAYERORGROUP gone;
    std::memcpy(&gone, host_log[1].data.data(), sizeof gone);
    EXPECT_EQ(gone.flags, 0u);
    ASSERT_EQ(gone.local_data_size, sizeof slot);
    EXPECT_EQ(std::memcmp(gone.local_data, &slot, sizeof slot), 0);

    std::vector<Received> a_log;
    ASSERT_TRUE(AwaitMessage(*a.play, &a_log, [&](const Received& r) { return IsSystem(r, DPSYS_DESTROYPLAYERORGROUP, b.id); }));
    // This machine joined before the other, so its log starts with that player's arrival; the
    // goodbye and the removal follow.
    EXPECT_TRUE(IsSystem(a_log[0], DPSYS_CREATEPLAYERORGROUP, b.id));
    EXPECT_EQ(a_log[1].data, bye);
    DPSESSIONDESC desc;
    ASSERT_EQ(host->GetSessionDesc(&desc), DP_OK);
    // The host's own player counts too, so two are left.
    EXPECT_EQ(desc.current_players, 2u);
}

TEST_F(PlayServiceTest, AHostThatDisappearsLosesTheSessionForEveryJoiner) {
    auto host = Host(4);
    Joiner a = Join(*host, "anna");
    Joiner b = Join(*host, "bert");
    const std::string last = "last words";
    ASSERT_EQ(host->Send(DPID_SERVERPLAYER, DPID_ALLPLAYERS, DPSEND_GUARANTEED, last.data(), DWORD(last.size())), DP_OK);
    // Destroys the host's object without a Close by the test. The message sent just before must
    // still reach both joiners.
    host.reset(); // the machine is gone

    for (Joiner* j : {&a, &b}) {
        std::vector<Received> log;
        ASSERT_TRUE(AwaitMessage(*j->play, &log, [](const Received& r) { return IsSystem(r, DPSYS_SESSIONLOST, 0); }));
        std::vector<Received> own;
        // The first joiner was there when player 3 arrived and has a notice of it; the second is
        // player 3 and has none. Without that notice both logs must be the same: the last message,
        // the removal of the host's player, the loss of the session.
        for (const Received& r : log)
            if (!IsSystem(r, DPSYS_CREATEPLAYERORGROUP, 3)) own.push_back(r);
        ASSERT_EQ(own.size(), 3u);
        EXPECT_EQ(own[0].data, last);
        EXPECT_TRUE(IsSystem(own[1], DPSYS_DESTROYPLAYERORGROUP, DPID_SERVERPLAYER));
        DPMSG_DESTROYPLAYERORGROUP gone;
        std::memcpy(&gone, own[1].data.data(), sizeof gone);
        EXPECT_EQ(gone.flags, DPPLAYER_SERVERPLAYER);
        // After the loss a send fails with an error of its own, which tells it apart from bad
        // arguments.
        EXPECT_EQ(j->play->Send(j->id, DPID_SERVERPLAYER, DPSEND_GUARANTEED, "x", 1), DPERR_CONNECTIONLOST);
    }
}

TEST_F(PlayServiceTest, AMalformedPeerIsCutOffWithoutHurtingTheOthers) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each entry is what a peer writes right after connecting. The first announces one byte more
    // than the limit and then sends no payload, so the host has to refuse it by its head. The
    // second gives a length of 4, less than the 12 bytes of kind, sender and receiver. The fifth
    // joins properly and then sends as player 2, who is on another connection.
    const std::vector<Case> cases = {
        {"a frame longer than the largest message", U32(12 + kPlayMessageMaxBytes + 1) + U32(8) + U32(5) + U32(0)},
        {"a frame shorter than its head", U32(4) + U32(8)},
        {"an unknown kind", RawFrame(77, 5, 0, "x")},
        {"a message before joining", RawFrame(8, 5, 0, "x")},
        {"a message in another player's name", RawJoin() + RawCreatePlayer() + RawFrame(8, 2, 0, "x")},
        {"a second join", RawJoin() + RawJoin()},
        {"a short join", RawFrame(1, 0, 0, "app")},
    };
    auto host = Host(4);
    Joiner a = Join(*host, "anna");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new connection for each case; the host and the joiner stay the same, so damage done by
        // one case would show in the later ones.
        RawPeer raw(host->ListenPort());
        raw.Send(c.bytes);
        EXPECT_TRUE(PumpUntil([&] { return raw.Closed(); }));
        // The hub still carries the others' messages both ways.
        ASSERT_EQ(a.play->Send(a.id, DPID_SERVERPLAYER, DPSEND_GUARANTEED, "ping", 4), DP_OK);
        std::vector<Received> log;
        ASSERT_TRUE(AwaitMessage(*host, &log, [](const Received& r) { return r.data == "ping"; }));
        // Kind 8 carries a message between players and "x" is the payload of the bad ones, so
        // finding it would mean that one got through.
        for (const Received& r : log) EXPECT_FALSE(r.data == "x") << "a malformed message was handed out";
        ASSERT_EQ(host->Send(DPID_SERVERPLAYER, a.id, DPSEND_GUARANTEED, "pong", 4), DP_OK);
        std::vector<Received> a_log;
        ASSERT_TRUE(AwaitMessage(*a.play, &a_log, [](const Received& r) { return r.data == "pong"; }));
    }
    DPSESSIONDESC desc;
    ASSERT_EQ(host->GetSessionDesc(&desc), DP_OK);
    // One of the raw peers had a player. It must be gone along with its connection, which leaves
    // the host and the one joiner.
    EXPECT_EQ(desc.current_players, 2u);
}

TEST_F(PlayServiceTest, JoinersBeyondTheLimitOrWhileJoiningIsDisabledAreRefused) {
    auto host = Host(4);
    std::vector<Joiner> joiners;
    for (const char* name : {"anna", "bert", "carl"}) joiners.push_back(Join(*host, name));
    DirectPlay fifth;
    // The host and three joiners fill all four places.
    EXPECT_EQ(OpenJoiner(fifth, *host), DPERR_ACCESSDENIED);
    DPID id = 0;
    // A refused machine is in no session, so it can't create a player either.
    EXPECT_NE(fifth.CreatePlayer(&id, "dora", 0), DP_OK);

    // One leaves; the limit raised, but joining disabled: still refused; enabled again: let in.
    joiners.pop_back();
    DPSESSIONDESC desc;
    ASSERT_TRUE(PumpUntil([&] { return host->GetSessionDesc(&desc) == DP_OK && desc.current_players == 3; }));
    // Changes the description just read and hands it back whole, so the other settings stay as
    // they are. Now the flag alone keeps the next machine out.
    desc.flags |= DPSESSION_JOINDISABLED;
    ASSERT_EQ(host->SetSessionDesc(desc), DP_OK);
    DirectPlay late;
    EXPECT_EQ(OpenJoiner(late, *host), DPERR_ACCESSDENIED);
    desc.flags &= ~DPSESSION_JOINDISABLED;
    ASSERT_EQ(host->SetSessionDesc(desc), DP_OK);
    DirectPlay later;
    EXPECT_EQ(OpenJoiner(later, *host), DP_OK);
    EXPECT_EQ(later.CreatePlayer(&id, "dora", 0), DP_OK);
    // Ids 2, 3 and 4 have been given out. Number 4 is free again but is not used, so a late
    // message for the old player can't reach a new one.
    EXPECT_EQ(id, 5u) << "player ids are never reused within a session";
}

TEST_F(PlayServiceTest, TheSearchFindsSessionsByAddressAndByBroadcast) {
    auto host = Host(4);
    Joiner a = Join(*host, "anna");
    std::vector<std::string> providers;
    DirectPlay searcher;
    searcher.EnumConnections(kApp, [&](const DPCONNECTION& c, const std::string& name) {
        EXPECT_EQ(c.service_provider, DPSPGUID_TCPIP);
        providers.push_back(name);
        // Returning true asks for the next provider.
        return true;
    });
    EXPECT_EQ(providers, std::vector<std::string>{Utf8ToCp932("ＴＣＰ／ＩＰ接続")});

    auto search = [](DirectPlay& play, std::vector<DPSESSIONDESC>* found) {
        DPSESSIONDESC filter;
        filter.application = kApp;
        return PumpUntil([&] {
            // A search that runs in the background answers each call with what it has heard so
            // far, so the list is built afresh in every round; otherwise one session would be in
            // it many times.
            found->clear();
            play.EnumSessions(filter, 0, [&](const DPSESSIONDESC* s, DWORD flags) {
                // The call that marks the end of the listing carries this flag and no session to
                // copy.
                if ((flags & DPESC_TIMEDOUT) == 0) found->push_back(*s);
                return true;
            }, DPENUMSESSIONS_ALL | DPENUMSESSIONS_ASYNC);
            return !found->empty();
        });
    };
    ASSERT_EQ(searcher.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, Address(*host)}), DP_OK);
    std::vector<DPSESSIONDESC> found;
    ASSERT_TRUE(search(searcher, &found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].session_name, "field");
    EXPECT_EQ(found[0].current_players, 2u);
    EXPECT_EQ(found[0].max_players, 4u);
    // Joining the session found, by its instance; ending the search leaves the session alone.
    EXPECT_EQ(searcher.Open(found[0], DPOPEN_JOIN), DP_OK);
    DPID id = 0;
    ASSERT_EQ(searcher.CreatePlayer(&id, "bert", 0), DP_OK);
    // The same object both searches and takes part in the session. The message sent next shows
    // that stopping the search has left that connection open.
    searcher.EnumSessions(DPSESSIONDESC{}, 0, [](const DPSESSIONDESC*, DWORD) { return true; }, DPENUMSESSIONS_STOPASYNC);
    ASSERT_EQ(host->Send(DPID_SERVERPLAYER, id, DPSEND_GUARANTEED, "hello", 5), DP_OK);
    std::vector<Received> log;
    EXPECT_TRUE(AwaitMessage(searcher, &log, [](const Received& r) { return r.data == "hello"; }));
    for (const Received& r : log) EXPECT_FALSE(IsSystem(r, DPSYS_SESSIONLOST, 0));

    DirectPlay broadcaster;
    // An empty address makes the search ask the whole network. Not every machine allows that, so
    // hearing nothing skips the rest and does not fail.
    ASSERT_EQ(broadcaster.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, ""}), DP_OK);
    std::vector<DPSESSIONDESC> heard;
    if (!search(broadcaster, &heard)) GTEST_SKIP() << "no broadcast on this machine's network";
    EXPECT_EQ(heard[0].session_name, "field");
}

TEST_F(PlayServiceTest, AMessageTheHostWritesRightAfterThePlayersIdIsKept) {
    // A host that greets the new player in the same write as its id (as a game's host does
    // when it admits the player at once).
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the address is 0, so the system chooses one, and getsockname below reads it
    // back.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t len = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const unsigned short port = ntohs(a.sin_port);
    std::atomic<bool> done{false};
    // The joiner's Open and CreatePlayer wait for an answer on the test's thread, so the host's
    // side needs a thread of its own.
    std::thread host([&] {
        const int c = accept(listener, nullptr, nullptr);
        auto read_frame = [c] {
            uint32_t n = 0;
            // MSG_WAITALL makes each read complete: first the length, then exactly that many
            // bytes. The content doesn't matter here, just that one request has been taken before
            // its answer goes out.
            recv(c, &n, 4, MSG_WAITALL);
            std::string rest(n, '\0');
            recv(c, rest.data(), n, MSG_WAITALL);
        };
        read_frame(); // the join
        DPSESSIONDESC d;
        d.application = kApp;
        d.max_players = 4;
        const std::string accepted = RawFrame(2, 0, 0, plat::play::EncodeSession(d, port));
        send(c, accepted.data(), accepted.size(), 0);
        read_frame(); // the player
        // Kind 5 gives the player its id and kind 8 is a message from player 1 to it. Sent as one
        // block, both can arrive in a single read, at a moment when the joiner doesn't know its
        // own id yet.
        const std::string both = RawFrame(5, 0, 2, plat::play::EncodePlayer(2, 0, "anna")) + RawFrame(8, 1, 2, "hello");
        send(c, both.data(), both.size(), 0);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        close(c);
    });
    DirectPlay joiner;
    ASSERT_EQ(joiner.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, "127.0.0.1:" + std::to_string(port)}), DP_OK);
    DPSESSIONDESC desc;
    desc.application = kApp;
    EXPECT_EQ(joiner.Open(desc, DPOPEN_JOIN), DP_OK);
    DPID id = 0;
    EXPECT_EQ(joiner.CreatePlayer(&id, "anna", 0), DP_OK);
    EXPECT_EQ(id, 2u);
    std::vector<Received> log;
    EXPECT_TRUE(AwaitMessage(joiner, &log, [](const Received& r) { return r.data == "hello"; }));
    // A notice of a lost session would come from the system and not from the host's player.
    for (const Received& r : log) EXPECT_EQ(r.from, DPID_SERVERPLAYER) << "the session was lost";
    // The thread keeps the connection open until this is set, because closing it sooner would end
    // the session. It has to be set before the join, or the join would wait for ever.
    done = true;
    host.join();
    close(listener);
}

TEST_F(PlayServiceTest, ALaunchIntoASessionWaitsForAHostThatIsNotThereYet) {
    // The joiner's launch starts first, as a script starting every machine at once may do.
    DirectPlay probe;
    ASSERT_EQ(probe.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, "0"}), DP_OK);
    DPSESSIONDESC d;
    d.application = kApp;
    d.max_players = 4;
    ASSERT_EQ(probe.Open(d, DPOPEN_CREATE), DP_OK);
    // A short session is the way to a port number that was free a moment ago; both launches need
    // to know it beforehand.
    const unsigned short port = probe.ListenPort();
    probe.Close(); // the port is free again, and nobody listens on it

    DPLCONNECTION join;
    join.flags = DPLCONNECTION_JOINSESSION;
    join.session.application = kApp;
    join.connection = DPCONNECTION{DPSPGUID_TCPIP, "127.0.0.1:" + std::to_string(port)};
    // A lobby object takes over the launch settings when it is made. They are cleared right after,
    // so the host's lobby below can get different ones in the same process, and the joiner's must
    // still have its own.
    SetLobbyLaunch(join);
    DirectPlayLobby joiner_lobby;
    ClearLobbyLaunch();
    DPLCONNECTION read;
    ASSERT_EQ(joiner_lobby.GetConnectionSettings(&read), DP_OK);
    std::unique_ptr<DirectPlay> joined;
    // With this flag the call returns at once and tells how far the connection is. It is meant to
    // be called again until the answer changes.
    EXPECT_EQ(joiner_lobby.ConnectEx(DPCONNECT_RETURNSTATUS, &joined), DPERR_CONNECTING);
    MSG m;
    // About a tenth of a second with nobody on the port. Attempts that fail in this time must
    // still be reported as connecting, not as an error.
    for (int i = 0; i < 20; ++i) {
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(joiner_lobby.ConnectEx(DPCONNECT_RETURNSTATUS, &joined), DPERR_CONNECTING);
    }

    DPLCONNECTION create = join;
    create.flags = DPLCONNECTION_CREATESESSION;
    create.session.max_players = 4;
    // For the host the address is just the port to listen on, the one the joiner is already
    // trying.
    create.connection.address = std::to_string(port);
    SetLobbyLaunch(create);
    DirectPlayLobby host_lobby;
    ClearLobbyLaunch();
    std::unique_ptr<DirectPlay> hosting;
    // Without the status flag the call returns with the session open.
    ASSERT_EQ(host_lobby.ConnectEx(0, &hosting), DP_OK);
    ASSERT_NE(hosting, nullptr);
    EXPECT_EQ(hosting->ListenPort(), port);

    HRESULT r = DPERR_CONNECTING;
    // Keeps the last result in `r`, so that an error ends the wait as well and is shown by the
    // check below.
    ASSERT_TRUE(PumpUntil([&] { return (r = joiner_lobby.ConnectEx(DPCONNECT_RETURNSTATUS, &joined)) != DPERR_CONNECTING; }));
    EXPECT_EQ(r, DP_OK);
    ASSERT_NE(joined, nullptr);
    DPID id = 0;
    EXPECT_EQ(joined->CreatePlayer(&id, "anna", 0), DP_OK);

    // Made after the launch settings were cleared, as in a program started by hand, so there are
    // none to read.
    DirectPlayLobby plain;
    EXPECT_EQ(plain.GetConnectionSettings(&read), DPERR_NOTLOBBIED);
}

} // namespace
