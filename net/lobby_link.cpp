// The session object behind the manager and the manager's link over it.
#include "net/lobby_link.h"

#include "net/lobby_dialogs.h"
#include "net/net_game.h"
#include "net/play_receive.h"

#include <cstring>
#include <vector>

namespace {

// The manager's link: every send is guaranteed and ordered.
class SessionLink : public NetLink {
  public:
    // The pointer is borrowed from g_session, so the link must never outlive the session object.
    explicit SessionLink(PlaySession* session) : session_(session) {}
    int Send(int32_t to, const uint8_t* data, size_t size) override {
        PlayPlayer* player = session_->Player();
        // Without a local player nothing can be sent and the result is -1; otherwise it is 0, or
        // the player's last error code.
        if (player == nullptr) return -1;
        return player->Send(static_cast<DPID>(to), DPSEND_GUARANTEED, data, static_cast<DWORD>(size)) ? 0
                                                                                                   : player->LastResult();
    }
    void SetPlayerSlot(int32_t player_id, int32_t slot) override {
        // DPSET_LOCAL keeps the number on this machine; it is not passed on to the other players.
        if (session_->Interface() != nullptr)
            session_->Interface()->SetPlayerData(static_cast<DPID>(player_id), &slot, sizeof slot, DPSET_LOCAL);
    }
    void CloseAdmission() override { session_->SetSessionLimits(0, kNetSlots); }
    // Flushes and leaves; the objects stay until the session object goes (a receive pass may
    // still be reading through them).
    void Close() override {
        if (session_->Play() != nullptr) session_->Play()->Close();
    }

  private:
    PlaySession* session_;
};

std::unique_ptr<LobbySession> g_session;
std::unique_ptr<SessionLink> g_link;
// Moves on both when a session object is made and when it is destroyed, so a number remembered
// earlier no longer matches.
unsigned g_serial = 0;
bool g_receiving = false;
// Set by CloseNetSession during a receive pass; the pass then destroys the objects once it has
// stopped using them.
bool g_close_after_receiving = false;

void SetUpSlots(bool host) {
    g_link = std::make_unique<SessionLink>(g_session.get());
    if (NetGame* game = GetNetGame()) game->InitSlots(g_link.get(), host, g_session->PlayerName());
}

void DestroySession() {
    // The link goes first because it holds a raw pointer into the session.
    g_link.reset();
    g_session.reset();
    ++g_serial;
}

} // namespace

LobbySession* GetLobby() { return g_session.get(); }

unsigned NetSessionSerial() { return g_serial; }

void PrepareNetSession(HWND notify_window, UINT notify_message) {
    if (!g_session) {
        g_session = std::make_unique<LobbySession>();
        ++g_serial;
    }
    g_session->SetApplicationGuid(kGameSessionGuid);
    g_session->SetReceiveEvent(notify_window, notify_message);
}

int HostNetSession(int max_players, const char* session_name) {
    if (!g_session || !g_session->HostSession(max_players, session_name)) return 0;
    SetUpSlots(true);
    return 1;
}

int JoinNetSession(int* result) {
    *result = 0;
    if (!g_session || !g_session->JoinSession(result)) return 0;
    // The return value alone does not mean joined: it is 1 even when no player was created, and
    // the manager then gets no slots.
    if (*result == 1) SetUpSlots(false);
    return 1;
}

void CloseNetSession() {
    NetGame* game = GetNetGame();
    // The manager lets go of its link pointer here, before DestroySession frees the link.
    if (game != nullptr && game->HasSession()) game->CloseSession();
    if (g_session && g_session->Play() != nullptr) g_session->Play()->Close();
    if (g_receiving) {
        g_close_after_receiving = true;
        return;
    }
    if (g_session) DestroySession();
}

int ReceiveNetMessages() {
    NetGame* game = GetNetGame();
    // A nested call during a pass takes nothing, so the outer pass keeps the order of arrival.
    if (!g_session || g_session->Interface() == nullptr || game == nullptr || g_receiving) return 0;
    g_receiving = true;
    PlayInterface* play = g_session->Interface();
    const int taken = HandPlayMessages(
        [play](DPID* from, DPID* to, void* buffer, DWORD* size) {
            return play->Receive(from, to, DPRECEIVE_ALL, buffer, size);
        },
        *game);
    g_receiving = false;
    if (g_close_after_receiving) {
        g_close_after_receiving = false;
        DestroySession();
    }
    return taken;
}

int CheckLobbyLaunch(HWND notify_window, UINT notify_message) {
    PrepareNetSession(notify_window, notify_message);
    const HRESULT lobbied = g_session->CheckLobby();
    // E_FAIL ends the program and 1 runs it without a session; other results go on to create the
    // player.
    if (lobbied == E_FAIL) return 0;
    if (lobbied == 1) return 1;
    if (g_session->CreateLobbyPlayer() != 0) return 0;
    // SetUpSlots resets the manager and empties its queue but keeps the handlers, so they can go
    // in first.
    if (NetGame* game = GetNetGame()) InstallLobbyEventHandlers(*game);
    SetUpSlots(g_session->IsHost() != 0);
    return 1;
}
