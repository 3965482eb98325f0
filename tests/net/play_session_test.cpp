// The session object over loopback: connections, the search with its kept selection, hosting,
// joining and limits, the launch into a session, and the DBCS-safe cut.
#include "net/play_session.h"

#include "platform/codec/cp932.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace {

// Runs PlaySession and LobbySession objects against the real list box and buttons of a dialog that
// the fixture creates afresh for each test. Tests that host, search or join by hand first take a
// session through Choose, which sets the application GUID, lists the connections and selects one.
// A host's listening port then gives joiners their address. Launch tests instead store the
// connection with SetLobbyLaunch and let CheckLobby read it, while a script stands in for the
// person at the connecting window. Scripts, manual clock and pending launch outlive a session
// object, so TearDown clears them.
constexpr GUID kApp{{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6}};

std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

// Calls `done` at least once and again after each round of messages, so a predicate may do work of
// its own, such as refreshing the session list. Gives up with false after ten seconds.
bool PumpUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG m;
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// TRUE for WM_INITDIALOG lets the dialog set its default focus; FALSE for the rest leaves them to
// the default handling.
INT_PTR IdleProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// LB_GETTEXT is given no buffer size, so a row and its terminator must fit in 512 bytes.
std::string RowText(HWND list, int row) {
    char text[512] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}
int Rows(HWND list) { return static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); }
int Selected(HWND list) { return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)); }
std::string Text(HWND w) {
    char text[256] = {};
    GetWindowText(w, text, sizeof text);
    return text;
}

class PlaySessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetResourceFolder(VELMORA_SOURCE_DIR "/resources");
        // The port falls between 40000 and 59999, so two test runs on one machine seldom share it
        // and list each other's sessions.
        SetPlayDiscoveryPort(static_cast<unsigned short>(40000 + std::random_device{}() % 20000));
        // A host-select dialog gives the list and buttons the session object works on.
        dialog_ = CreateDialogParam(nullptr, "104", nullptr, &IdleProc, 0);
        ASSERT_NE(dialog_, nullptr);
        list_ = GetDlgItem(dialog_, 3061);
        search_ = GetDlgItem(dialog_, 3);
        join_ = GetDlgItem(dialog_, 1);
    }
    void TearDown() override {
        // The test's own session objects are gone by now, so the dialog outlives those that were
        // given its controls.
        DestroyWindow(dialog_);
        ClearDialogScript();
        ClearMessageBoxScript();
        SetScriptedAnswersOnly(FALSE);
        SetManualClock(FALSE);
        ClearLobbyLaunch();
    }

    // A session object that has chosen TCP/IP with this address.
    void Choose(PlaySession& s, const std::string& address) {
        s.SetApplicationGuid(kApp);
        ASSERT_EQ(s.ListConnections(list_), 1);
        s.SetConnectionAddress(address);
        int result = 0;
        // The connection comes from the list row's item data, so the list must be filled first.
        // Result 2 means a connection was chosen; a row without one gives 1. A failed ASSERT here
        // leaves only this helper, and the calling test runs on.
        ASSERT_EQ(s.SelectConnection(&result), 1);
        ASSERT_EQ(result, 2);
    }
    std::unique_ptr<PlaySession> Hosting(const char* name) {
        auto s = std::make_unique<PlaySession>();
        Choose(*s, "0");
        s->SetPlayerName("host");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; the session is returned even if hosting failed.
        EXPECT_EQ(s->HostSession(4, name), 1);
        return s;
    }
    static std::string AddressOf(const PlaySession& host) { return "127.0.0.1:" + std::to_string(host.ListenPort()); }

    HWND dialog_ = nullptr;
    HWND list_ = nullptr;
    HWND search_ = nullptr;
    HWND join_ = nullptr;
};

TEST(CutDbcsSafe, NeverSplitsADoubleByteCharacter) {
    const std::string kan = Sj("漢");
    struct Case {
        std::string text;
        size_t limit;
        size_t kept;
    };
    // Limits and kept lengths count bytes, not characters. Three double-byte characters take 6
    // bytes; a cut at 5 would leave the third one's lead byte alone, so 4 stay.
    const Case cases[] = {
        {"abcdef", 4, 4},
        {"abc", 16, 3},
        {"abc" + kan, 4, 3},                        // the lead byte would end at the limit: dropped
        {"abc" + kan, 5, 5},
        {std::string(15, 'a') + kan, 16, 15},       // a 17-byte name with its 16th byte a lead byte
        {kan + kan + kan, 5, 4},
        {"", 3, 0},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        CutDbcsSafe(&t, c.limit);
        EXPECT_EQ(t.size(), c.kept) << c.limit;
        EXPECT_EQ(t, c.text.substr(0, c.kept));
    }
}

TEST_F(PlaySessionTest, TheConnectionListHoldsOnlyTcpIpAndPreselectsTheLastChoice) {
    PlaySession s;
    // Neither Choose nor this test sets a selection, so the result 2 that Choose demands shows
    // that listing preselected the row.
    Choose(s, "0");
    ASSERT_EQ(Rows(list_), 1);
    EXPECT_EQ(RowText(list_, 0), Sj("ＴＣＰ／ＩＰ接続"));
    // A row without a connection answers 1 and initialises nothing.
    SendMessage(list_, LB_SETITEMDATA, 0, 0);
    int result = 0;
    EXPECT_EQ(s.SelectConnection(&result), 1);
    EXPECT_EQ(result, 1);
    s.FreeConnectionList();
}

TEST_F(PlaySessionTest, ASearchWithoutSessionsKeepsItsWaitingRowAndJoinDisabled) {
    LobbySession s;
    s.SetNotifyTarget(nullptr, 0);
    s.SetButtons(search_, join_);
    Choose(s, "");
    // The list box still holds the connection row from Choose; the reset replaces it with the
    // prompt.
    s.ResetSessionList(list_, search_, join_);
    EXPECT_EQ(RowText(list_, 0), Sj("検索を押すとゲーム一覧が表示されます。"));
    int searching = 0;
    ASSERT_EQ(s.ToggleSearch(&searching), 1);
    EXPECT_EQ(searching, 1);
    EXPECT_EQ(Text(search_), Sj("検索中..."));
    // Refreshing twice shows that the waiting row is kept, not added again each time.
    s.RefreshSessions();
    s.RefreshSessions();
    ASSERT_EQ(Rows(list_), 1);
    EXPECT_EQ(RowText(list_, 0), Sj("ゲームを検索中..."));
    EXPECT_FALSE(IsWindowEnabled(join_));
    // Starts at 7, a value not expected back, so the 0 below proves that JoinSession wrote the
    // result.
    int joined = 7;
    EXPECT_EQ(s.JoinSession(&joined), 1) << "no session row: result 0, answer 1";
    EXPECT_EQ(joined, 0);
    ASSERT_EQ(s.ToggleSearch(&searching), 1);
    EXPECT_EQ(searching, 0);
    EXPECT_EQ(Text(search_), Sj("検索"));
}

TEST_F(PlaySessionTest, TheSelectedSessionSurvivesRefreshesAndIsJoined) {
    auto first = Hosting("north");
    auto second = Hosting("south");
    // The joiner asks the second host directly and hears the first by broadcast (or directly,
    // with a second search object, where broadcasts do not reach).
    LobbySession s;
    s.SetButtons(search_, join_);
    s.SetNotifyTarget(dialog_, 2025);
    Choose(s, AddressOf(*second));
    s.ResetSessionList(list_, search_, join_);
    int searching = 0;
    ASSERT_EQ(s.ToggleSearch(&searching), 1);
    // Each poll refreshes the list itself, because the hosts' answers arrive some time after the
    // search starts.
    ASSERT_TRUE(PumpUntil([&] {
        s.RefreshSessions();
        return s.SessionNodes().size() == 2;
    })) << "found " << s.SessionNodes().size();
    EXPECT_TRUE(IsWindowEnabled(join_));
    int south = -1;
    for (int row = 0; row < Rows(list_); ++row)
        if (RowText(list_, row).rfind("south", 0) == 0) south = row;
    ASSERT_GE(south, 0);
    EXPECT_EQ(RowText(list_, south), Sj("south (1人/4人中)"));
    // The second row is chosen (the first is where a lost selection would fall back to).
    SendMessage(list_, LB_SETCURSEL, 1, 0);
    // The row is remembered by its text, since either host may stand in the second row and an
    // index would not show a swap.
    const std::string chosen = RowText(list_, 1);
    for (int i = 0; i < 5; ++i) {
        s.RefreshSessions();
        ASSERT_EQ(RowText(list_, Selected(list_)), chosen) << "refresh " << i;
    }
    s.SetPlayerName("joiner");
    int joined = 0;
    ASSERT_EQ(s.JoinSession(&joined), 1);
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(s.IsHost(), 0);
    EXPECT_EQ(s.Player()->Id(), 2u);
    PlaySession& joined_host = chosen.rfind("south", 0) == 0 ? *second : *first;
    DPSESSIONDESC now;
    // The host learns of the joiner only after a delay, so its description is polled until it
    // counts two players, itself and the joiner.
    ASSERT_TRUE(PumpUntil([&] { return joined_host.Interface()->ReadSessionDesc(&now) == DP_OK && now.current_players == 2; }));
    s.ToggleSearch(&searching);

    // Only the host sets limits; a closed session refuses the next joiner.
    EXPECT_EQ(s.SetSessionLimits(0, 4), 0);
    // The second host has at most two of its four places taken, so the refusal below comes from
    // the closing and not from a full session.
    EXPECT_EQ(second->SetSessionLimits(0, 4), 1);
    PlaySession late;
    Choose(late, AddressOf(*second));
    // Opening through the interface directly shows the exact error code, which JoinSession's
    // answer would not.
    DirectPlay* play = late.Play();
    DPSESSIONDESC desc;
    desc.application = kApp;
    EXPECT_EQ(play->Open(desc, DPOPEN_JOIN), DPERR_ACCESSDENIED);
}

TEST_F(PlaySessionTest, AProgramStartedNormallyIsNotLaunchedIntoASession) {
    PlaySession s;
    s.SetApplicationGuid(kApp);
    // CheckLobby answers 1 for a normal start, 0 for a completed launch and E_FAIL when the start
    // must end.
    EXPECT_EQ(s.CheckLobby(), 1);
    EXPECT_EQ(s.Play(), nullptr);
}

TEST_F(PlaySessionTest, ALaunchHostsOrJoinsThroughTheConnectingWindow) {
    // A free port for the host of the launch.
    unsigned short port = 0;
    {
        // The probe is destroyed at the end of this block, which releases its port for the
        // launched host to listen on.
        auto probe = Hosting("probe");
        port = probe->ListenPort();
    }
    const std::string name17 = std::string(15, 'a') + Sj("漢");
    DPLCONNECTION host_launch;
    host_launch.flags = DPLCONNECTION_CREATESESSION;
    host_launch.session.session_name = "launched";
    // Six differs from the game's four on purpose: the check below can pass only if the launch's
    // own number is overridden.
    host_launch.session.max_players = 6;
    host_launch.player_name = name17;
    host_launch.connection = DPCONNECTION{DPSPGUID_TCPIP, std::to_string(port)};
    SetLobbyLaunch(host_launch);
    PlaySession host;
    host.SetApplicationGuid(kApp);
    ASSERT_EQ(host.CheckLobby(), 0);
    ASSERT_EQ(host.CreateLobbyPlayer(), 0);
    EXPECT_EQ(host.IsHost(), 1);
    EXPECT_EQ(std::string(host.PlayerName()), std::string(15, 'a')) << "cut to 16 bytes, the lead byte dropped";
    DPSESSIONDESC desc;
    ASSERT_EQ(host.Interface()->ReadSessionDesc(&desc), DP_OK);
    EXPECT_EQ(desc.max_players, 4u) << "a launched session holds the game's four slots";

    // The joiner's connecting window waits while the join goes through.
    DPLCONNECTION join_launch;
    join_launch.flags = DPLCONNECTION_JOINSESSION;
    join_launch.player_name = "anna";
    join_launch.connection = DPCONNECTION{DPSPGUID_TCPIP, "127.0.0.1:" + std::to_string(port)};
    SetLobbyLaunch(join_launch);
    SetScriptedAnswersOnly(TRUE);
    // The wait step never reports that it is done, so the window has to close through the join
    // itself. No steps left afterwards shows that the window opened and took the step.
    ScriptDialogWait([](HWND) { return false; });
    PlaySession joiner;
    joiner.SetApplicationGuid(kApp);
    ASSERT_EQ(joiner.CheckLobby(), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    ASSERT_EQ(joiner.CreateLobbyPlayer(), 0);
    EXPECT_EQ(joiner.IsHost(), 0);
    EXPECT_EQ(joiner.Player()->Id(), 2u);

    // Cancel in the connecting window ends the program's start.
    join_launch.connection.address = "127.0.0.1:1";
    SetLobbyLaunch(join_launch);
    // Nothing is expected to answer at this address, so the scripted Cancel is what closes the
    // window.
    ScriptDialogPress(IDCANCEL);
    PlaySession cancelled;
    cancelled.SetApplicationGuid(kApp);
    EXPECT_EQ(cancelled.CheckLobby(), E_FAIL);
}

TEST_F(PlaySessionTest, AJoinThatStaysPendingEndsTheConnectingWindowAfter120Ticks) {
    DPLCONNECTION join_launch;
    join_launch.flags = DPLCONNECTION_JOINSESSION;
    join_launch.connection = DPCONNECTION{DPSPGUID_TCPIP, "127.0.0.1:1"};
    SetLobbyLaunch(join_launch);
    SetScriptedAnswersOnly(TRUE);
    SetManualClock(TRUE, 1000);
    int ticks_waited = 0;
    // Each poll moves the manual clock on by 250, so 121 polls cover 30250 units without real
    // waiting. The step ends itself after 1000 polls, so a window that never gave up would fail
    // the upper bound below instead of hanging the test.
    ScriptDialogWait([&](HWND) {
        AdvanceClock(250);
        return ++ticks_waited > 1000;
    });
    PlaySession joiner;
    joiner.SetApplicationGuid(kApp);
    EXPECT_EQ(joiner.CheckLobby(), E_FAIL);
    EXPECT_GE(ticks_waited, 121);
    EXPECT_LT(ticks_waited, 1000) << "the window ended by itself";
}

} // namespace
