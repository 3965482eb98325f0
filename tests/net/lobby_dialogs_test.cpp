// The lobby dialogs over loopback: this machine runs the dialogs with its manager; the peer is a
// second manager on its own session service object, pumped from the dialogs' scripts.
#include "net/lobby_dialogs.h"

#include "display/text_helpers.h"
#include "net/lobby_link.h"
#include "net/net_game.h"
#include "platform/codec/cp932.h"
#include "platform/win_resources.h"
#include "platform/gdi.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "shell/private_messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

// The main frame's part in a network game: the receive pass, then one event.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Each posted event runs the receive pass before the dispatch, so that an arrived message is
    // already with the manager when its event is handled. One post handles one event, and further
    // events need posts of their own.
    if (message == TKWM_NET_EVENT) {
        ReceiveNetMessages();
        if (NetGame* game = GetNetGame()) game->DispatchNetEvent();
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

HWND MakeFrame() {
    // The static initialiser registers the class once for the whole program; a second
    // RegisterClass under the same name would fail in the next test.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &FrameProc;
        wc.lpszClassName = "LobbyTestFrame";
        return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowEx(0, "LobbyTestFrame", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// A peer machine: its own service object and manager, pumped by hand.
struct Peer {
    // Carries the peer manager's output through the peer's own service object and player id, not
    // through the lobby of the machine under test. It keeps a pointer to its Peer, so a Peer must
    // stay where it was built.
    class Link : public NetLink {
      public:
        explicit Link(Peer* peer) : peer_(peer) {}
        int Send(int32_t to, const uint8_t* data, size_t size) override {
            return peer_->play.Send(peer_->id, static_cast<DPID>(to), DPSEND_GUARANTEED, data, static_cast<DWORD>(size));
        }
        void SetPlayerSlot(int32_t player, int32_t slot) override {
            // DPSET_LOCAL keeps the slot number on this machine and sends nothing to the others.
            peer_->play.SetPlayerData(static_cast<DPID>(player), &slot, sizeof slot, DPSET_LOCAL);
        }
        void CloseAdmission() override {}
        void Close() override { peer_->play.Close(); }

      private:
        Peer* peer_;
    };
    DirectPlay play;
    // Stays 0 until a player has been created, which the tests use to join only once from a step
    // that runs many times.
    DPID id = 0;
    NetGame game;
    Link link{this};

    // Hands what arrived to the manager, as the receive pass does.
    void Pump() {
        MSG m;
        // Looks at the queue without removing anything, so the messages of the open dialog are
        // left for its own loop.
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
        char buffer[kPlayMessageMaxBytes];
        for (;;) {
            DPID from = 0, to = 0;
            // Set again on each round, because Receive takes the room available in it and gives
            // back the length of the message.
            DWORD size = sizeof buffer;
            if (play.Receive(&from, &to, DPRECEIVE_ALL, buffer, &size) != DP_OK) break;
            // Messages from players go to the manager as they are. Of the system messages only the
            // creation of a player is passed on, and the others are dropped.
            if (from != DPID_SYSMSG) {
                game.OnPlayerMessage(static_cast<int32_t>(from), reinterpret_cast<uint8_t*>(buffer), size);
                continue;
            }
            DWORD type = 0;
            std::memcpy(&type, buffer, sizeof type);
            if (type == DPSYS_CREATEPLAYERORGROUP) {
                DPMSG_CREATEPLAYERORGROUP c;
                std::memcpy(&c, buffer, sizeof c);
                game.OnPlayerCreated(static_cast<int32_t>(c.player), c.short_name);
            }
        }
    }
    // Sends a message made of 32-bit words to all players, past the peer's manager, so a test can
    // choose the moment itself.
    void SendRaw(std::initializer_list<int32_t> fields) {
        std::vector<int32_t> words(fields);
        play.Send(id, DPID_ALLPLAYERS, DPSEND_GUARANTEED, words.data(), static_cast<DWORD>(words.size() * 4));
    }
};

// A slot row whose player has reported its version (the text in brackets is the manager's).
bool Reported(const std::string& row) { return row.find(Sj("接続中")) == std::string::npos && row.back() == ')'; }
// rfind from position 0 can match only at the start, so the rest of the text is never searched.
bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

std::string DialogText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}
std::vector<std::string> ListRows(HWND dialog, int id) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(dialog, id);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

// Bounds a wait on a peer so that a fault fails the test instead of hanging it.
struct Deadline {
    // Real time from the standard library, which the manual clock of the platform does not stop.
    std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool Passed() const { return std::chrono::steady_clock::now() > end; }
};

int g_map_choices = 0;
int g_conditions = 0;

class LobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetResourceFolder(VELMORA_SOURCE_DIR "/resources");
        // A random port from 40000 to 59999 makes it unlikely that two test runs answer each
        // other's searches.
        SetPlayDiscoveryPort(static_cast<unsigned short>(40000 + std::random_device{}() % 20000));
        SetScriptedAnswersOnly(TRUE);
        SetNetGame(&game_);
        frame_ = MakeFrame();
        // The manager announces its events through the frame's queue, which leads to FrameProc.
        // frame_ is read when an event is posted, not when the poster is set.
        game_.SetEventPoster([this] { PostMessage(frame_, TKWM_NET_EVENT, 0, 0); });
        g_map_choices = g_conditions = 0;
        SetNetSetupSteps(NetSetupSteps{[](HWND) { return ++g_map_choices; }, [](HWND, int) { return ++g_conditions; }});
    }
    // The session is left while the manager and the frame still exist, as leaving may use both.
    // The script, the message boxes and the clock are global and would otherwise reach into the
    // next test.
    void TearDown() override {
        LeaveNetGame();
        SetNetSetupSteps(NetSetupSteps{});
        SetNetGame(nullptr);
        DestroyWindow(frame_);
        ClearDialogScript();
        ClearMessageBoxScript();
        SetScriptedAnswersOnly(FALSE);
        SetManualClock(FALSE);
    }

    // Hosts through 10005 and 503 (a blank name refused first) on a free port.
    void HostThroughTheDialogs() {
        // The dialogs run inside StartNetHost, so their steps must be queued beforehand, one for
        // each dialog in the order they open. The address "0" asks for a free port, which JoinPeer
        // later reads from ListenPort.
        ScriptDialogStep([](HWND dialog) {
            GetLobby()->SetConnectionAddress("0");
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        ScriptDialogStep([](HWND dialog) {
            // The name is made of a full-width and an ordinary space. The first OK brings up the
            // message box and leaves the dialog open, so the same step can enter a proper name and
            // press OK again.
            SetDlgItemText(dialog, 3610, Sj("　 ").c_str());
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            SetDlgItemText(dialog, 3610, "field");
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(StartNetHost(frame_), 1);
        ASSERT_EQ(ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(ShownMessageBoxes()[0].text, Sj("対戦場名称が認識できません"));
        EXPECT_EQ(std::string(GetSessionName()), "field");
        ASSERT_NE(GetLobby()->ListenPort(), 0);
    }
    // The order matters: the connection is needed to open the session, the session to create the
    // player, and the manager gets its link last because sending through it uses the new id. An
    // ASSERT here leaves only this helper, not the test that called it.
    void JoinPeer(Peer& peer, const char* name) {
        ASSERT_EQ(peer.play.InitializeConnection(
                      DPCONNECTION{DPSPGUID_TCPIP, "127.0.0.1:" + std::to_string(GetLobby()->ListenPort())}),
                  DP_OK);
        DPSESSIONDESC desc;
        desc.application = kGameSessionGuid;
        ASSERT_EQ(peer.play.Open(desc, DPOPEN_JOIN), DP_OK);
        ASSERT_EQ(peer.play.CreatePlayer(&peer.id, name, 0), DP_OK);
        peer.game.InitSlots(&peer.link, false, name);
    }

    NetGame game_;
    HWND frame_ = nullptr;
};

TEST(PeerLeft, ADepartureActsByPhaseRoleAndSlot) {
    struct Case {
        const char* what;
        int phase, host_lost, slot, is_host;
        int popup_slot;
        bool closes, abort, cancel, stop, release, close_game;
    };
    // Every departure shows a popup; what else happens depends on the row. Before play (phases 1
    // and 2) the set-up is aborted and its dialog cancelled. In play the computer's turn is
    // stopped and the game closed, and only the host releases the slot. A lost host is shown as
    // slot -1, while a host that said goodbye is shown as slot 0 and also aborts.
    const Case cases[] = {
        {"a joiner lost in the lobby", 1, 0, 2, 1, 2, true, true, true, false, false, false},
        {"the host lost during the map choice", 2, 1, 0, 0, -1, true, true, true, false, false, false},
        {"a joiner leaving after the game ended", 5, 0, 3, 1, 3, false, false, false, false, false, false},
        {"a joiner lost in play, on the host", 3, 0, 1, 1, 1, false, false, false, true, true, true},
        {"a joiner lost in play, on a joiner", 3, 0, 1, 0, 1, false, false, false, true, false, true},
        {"the host lost in play", 3, 1, 0, 0, -1, true, false, false, true, false, true},
        {"the host said goodbye in play", 3, 0, 0, 0, 0, true, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PeerLeftDecision d = DecidePeerLeft(c.phase, c.host_lost, c.slot, c.is_host);
        EXPECT_TRUE(d.popup);
        EXPECT_EQ(d.popupSlot, c.popup_slot);
        EXPECT_EQ(d.popupCloses, c.closes);
        EXPECT_EQ(d.abort, c.abort);
        EXPECT_EQ(d.cancelDialog, c.cancel);
        EXPECT_EQ(d.stopComputer, c.stop);
        EXPECT_EQ(d.releaseSlot, c.release);
        EXPECT_EQ(d.closeGame, c.close_game);
    }
}

TEST_F(LobbyTest, TheHostWaitsForAJoinerThenChoosesTheMapAndClosesAdmission) {
    HostThroughTheDialogs();
    Peer anna;
    // Filled while the dialog is open and checked after RunNetSetup returns, when the list no
    // longer exists.
    std::vector<std::string> rows_before, rows_after;
    bool ok_before = true;
    // Returns true at once, so it records the dialog as it is before anyone has joined.
    ScriptDialogWait([&](HWND dialog) {
        rows_before = ListRows(dialog, 3061);
        ok_before = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
        return true;
    });
    Deadline deadline;
    // Asked again and again until it returns true. The peer has no loop of its own, so it must be
    // pumped on every call, or its version would never be reported and OK would stay disabled.
    ScriptDialogWait([&](HWND dialog) {
        if (anna.id == 0) JoinPeer(anna, "anna");
        anna.Pump();
        rows_after = ListRows(dialog, 3061);
        return deadline.Passed() || (IsWindowEnabled(GetDlgItem(dialog, IDOK)) && rows_after.size() == 4 &&
                                     Reported(rows_after[1]));
    });
    ScriptDialogPress(IDOK);
    EXPECT_EQ(RunNetSetup(frame_, 1), 1);
    EXPECT_FALSE(ok_before) << "OK waits for a joiner";
    ASSERT_EQ(rows_before.size(), 4u);
    EXPECT_TRUE(StartsWith(rows_before[0], Sj("ホ－Ｎｏ．1：") + GetLobby()->PlayerName() + "("));
    ASSERT_EQ(rows_after.size(), 4u);
    EXPECT_TRUE(StartsWith(rows_after[1], Sj("｜－Ｎｏ．2：anna(")));
    EXPECT_EQ(rows_after[2], Sj("｜－Ｎｏ．3：空き"));
    EXPECT_EQ(std::string(CachedSlotName(1)), "anna");
    EXPECT_EQ(g_map_choices, 1);
    EXPECT_EQ(g_conditions, 1);
    // The condition step only counts its call here, so nothing moves the phase beyond the map
    // choice.
    EXPECT_EQ(game_.GetPhase(), kNetPhaseMapChoice);

    // Admission closed with the map choice: a late machine is refused.
    DirectPlay late;
    // The result is not checked because the refusal is expected from the session at Open, not from
    // the connection.
    late.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, "127.0.0.1:" + std::to_string(GetLobby()->ListenPort())});
    DPSESSIONDESC desc;
    desc.application = kGameSessionGuid;
    EXPECT_EQ(late.Open(desc, DPOPEN_JOIN), DPERR_ACCESSDENIED);
}

TEST_F(LobbyTest, AJoinerLostInTheLobbyEndsTheHostsSetUpWithAPopup) {
    HostThroughTheDialogs();
    // Held by pointer so that the script can destroy the whole machine in the middle of the wait.
    auto anna = std::make_unique<Peer>();
    Deadline deadline;
    bool seen = false;
    ScriptDialogWait([&](HWND dialog) {
        if (anna && anna->id == 0) JoinPeer(*anna, "anna");
        if (anna) anna->Pump();
        if (!seen && IsWindowEnabled(GetDlgItem(dialog, IDOK))) {
            seen = true;
            anna.reset(); // the machine is gone without a goodbye
        }
        // Never true before the deadline. The wait is meant to end because the departure closes
        // the dialog, which the checks below confirm.
        return deadline.Passed();
    });
    EXPECT_EQ(RunNetSetup(frame_, 1), 0);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(deadline.Passed()) << "the departure ended the wait dialog";
    EXPECT_EQ(IsNetSetupAborted(), 1);
    EXPECT_EQ(g_map_choices, 0);
    // The popup tells of it and closes the session after 3 seconds.
    HWND popup = FindWindow("#32770", GetTitleString());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    // The popup was started on the real clock, so the manual clock takes over from the current
    // tick. From there 3100 ms passes the 3 seconds of the popup, whose timer then runs in the
    // message loop below.
    SetManualClock(TRUE, GetTickCount());
    AdvanceClock(3100);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(GetLobby(), nullptr);
}

TEST_F(LobbyTest, AJoinerFindsTheHostJoinsAndIsPressedOnByTheHost) {
    // The host machine is the peer here.
    Peer host;
    // Listens on a free port, and the address typed into the joiner's dialog is built from it.
    ASSERT_EQ(host.play.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, "0"}), DP_OK);
    DPSESSIONDESC desc;
    desc.application = kGameSessionGuid;
    desc.max_players = 4;
    desc.session_name = "field";
    ASSERT_EQ(host.play.Open(desc, DPOPEN_CREATE), DP_OK);
    ASSERT_EQ(host.play.CreatePlayer(&host.id, "host", DPPLAYER_SERVERPLAYER), DP_OK);
    host.game.InitSlots(&host.link, true, "host");
    const std::string address = "127.0.0.1:" + std::to_string(host.play.ListenPort());

    ScriptDialogPress(IDOK); // 10005
    ASSERT_EQ(StartNetJoin(frame_), 1);

    Deadline deadline;
    std::vector<std::string> sessions;
    // Command 3 is the search button, which shows the running search in its own text. OK is
    // disabled until a session has been found.
    ScriptDialogStep([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        SetDlgItemText(dialog, 3070, address.c_str());
        SendMessage(dialog, WM_COMMAND, 3, 0);
        EXPECT_EQ(DialogText(dialog, 3), Sj("検索中..."));
    });
    ScriptDialogWait([&](HWND dialog) {
        // The host must be pumped during the search as well, since nothing else runs its side.
        host.Pump();
        sessions = ListRows(dialog, 3061);
        return deadline.Passed() || IsWindowEnabled(GetDlgItem(dialog, IDOK));
    });
    ScriptDialogPress(IDOK); // join
    std::string welcome;
    std::vector<std::string> rows;
    bool pressed_on = false;
    ScriptDialogWait([&](HWND dialog) {
        host.Pump();
        welcome = DialogText(dialog, 3060);
        rows = ListRows(dialog, 3061);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "a joiner's OK stays disabled";
        // Waits until the joiner's own row, index 1, shows its version, then tells it to go on.
        // The flag keeps the message from being sent again on the next call.
        if (!pressed_on && rows.size() == 4 && Reported(rows[1])) {
            pressed_on = true;
            host.SendRaw({TKCMSG_NEXTGAMESETTING});
        }
        // As long as the deadline has not passed, only the host's message can end this dialog,
        // because the joiner has no OK to press.
        return deadline.Passed();
    });
    EXPECT_EQ(RunNetSetup(frame_, 0), 1);
    EXPECT_FALSE(deadline.Passed());
    ASSERT_FALSE(sessions.empty());
    // Recorded before the join, so it counts the host alone, out of the four players set in the
    // session description.
    EXPECT_EQ(sessions[0], Sj("field (1人/4人中)"));
    EXPECT_EQ(welcome, Sj("ようこそ！接続確認できました。"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(StartsWith(rows[0], Sj("ホ－Ｎｏ．1：host(")));
    EXPECT_TRUE(pressed_on);
    EXPECT_EQ(g_conditions, 1);
    // Player numbers count from 0 and the host has 0, so the first joiner is 1.
    EXPECT_EQ(game_.GetOwnPlayerNo(), 1);
}

TEST_F(LobbyTest, ATimedPopupEndsItselfAndClosesOnlyItsOwnSession) {
    // Set before the popup opens, so that its 3000 ms run from 5000. After 2900 it must still be
    // there, and after 200 more it is past its time.
    SetManualClock(TRUE, 5000);
    // Static so that the callback can reach it without a capture, and set to 0 separately because
    // it keeps its value when the test is repeated in one run.
    static int calls = 0;
    calls = 0;
    HWND popup = ShowTimedPopup(frame_, "text", "caption", [](unsigned) { ++calls; }, 0, 3000);
    ASSERT_NE(popup, nullptr);
    MSG m;
    AdvanceClock(2900);
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_TRUE(IsWindow(popup));
    AdvanceClock(200);
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(calls, 1);

    // A popup raised for one session does not close the next one.
    PrepareNetSession(frame_, TKWM_NET_EVENT);
    // Raised in the first session with the order to close it. By the time it runs out, the second
    // session is open and must be left alone.
    ShowPeerLostPopup(-1, 1);
    CloseNetSession();
    PrepareNetSession(frame_, TKWM_NET_EVENT);
    LobbySession* next = GetLobby();
    AdvanceClock(3100);
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_EQ(GetLobby(), next);
}

// The departure texts fit the popup whole: the session-lost line, and a departure with a name of
// the full 15 bytes of a slot.
TEST_F(LobbyTest, APopupHoldsItsDepartureTextsWhole) {
    // The name in the second text is six characters of two bytes and three letters, 15 bytes in
    // all, which is the longest a slot can hold.
    const std::string texts[] = {Sj("ネットワークから切断されました。終了します。"),
                                 Sj("漢字七文字名xyzさんが終了または切断しました。")};
    HFONT font = CreateDispFont(16, 1);
    for (const std::string& text : texts) {
        // A time of 0 is passed and no callback, and the popup is destroyed by hand at the end of
        // each round.
        HWND popup = ShowTimedPopup(frame_, text.c_str(), "caption", nullptr, 0, 0);
        ASSERT_NE(popup, nullptr);
        RECT client{};
        GetClientRect(popup, &client);
        HDC dc = GetDC(popup);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        // The length is counted in bytes, as the text is CP932 and not UTF-8.
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        // The old font goes back first, because a font must not be deleted while a device context
        // still has it selected.
        SelectObject(dc, old);
        ReleaseDC(popup, dc);
        EXPECT_LE(extent.cx, client.right - client.left) << Cp932ToUtf8(text);
        DestroyWindow(popup);
    }
    DeleteObject(font);
}

} // namespace
