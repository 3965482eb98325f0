// The session object behind the manager and the manager's link over it.
#include "net/lobby_link.h"

#include "net/lobby_dialogs.h"
#include "net/net_game.h"

#include <cstring>
#include <vector>

namespace {

// The manager's link: every send is guaranteed and ordered.
class SessionLink : public NetLink {
  public:
    explicit SessionLink(PlaySession* session) : session_(session) {}
    int Send(int32_t to, const uint8_t* data, size_t size) override {
        PlayPlayer* player = session_->Player();
        if (player == nullptr) return -1;
        return player->Send(static_cast<DPID>(to), DPSEND_GUARANTEED, data, static_cast<DWORD>(size)) ? 0
                                                                                                   : player->LastResult();
    }
    void SetPlayerSlot(int32_t player_id, int32_t slot) override {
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
unsigned g_serial = 0;
bool g_receiving = false;
bool g_close_after_receiving = false;

void SetUpSlots(bool host) {
    g_link = std::make_unique<SessionLink>(g_session.get());
    if (NetGame* game = GetNetGame()) game->InitSlots(g_link.get(), host, g_session->PlayerName());
}

void DestroySession() {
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
    if (*result == 1) SetUpSlots(false);
    return 1;
}

void CloseNetSession() {
    NetGame* game = GetNetGame();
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
    if (!g_session || g_session->Interface() == nullptr || game == nullptr || g_receiving) return 0;
    g_receiving = true;
    std::vector<uint8_t> buffer(kPlayMessageMaxBytes);
    int taken = 0;
    for (;;) {
        DPID from = 0, to = 0;
        DWORD size = static_cast<DWORD>(buffer.size());
        const HRESULT r = g_session->Interface()->Receive(&from, &to, DPRECEIVE_ALL, buffer.data(), &size);
        if (r == DPERR_BUFFERTOOSMALL) {
            buffer.resize(size);
            continue;
        }
        if (r != DP_OK) break;
        ++taken;
        if (from != DPID_SYSMSG) {
            game->OnPlayerMessage(static_cast<int32_t>(from), buffer.data(), size);
            continue;
        }
        DWORD type = 0;
        if (size >= sizeof type) std::memcpy(&type, buffer.data(), sizeof type);
        if (type == DPSYS_CREATEPLAYERORGROUP && size >= sizeof(DPMSG_CREATEPLAYERORGROUP)) {
            DPMSG_CREATEPLAYERORGROUP m;
            std::memcpy(&m, buffer.data(), sizeof m);
            m.short_name[sizeof m.short_name - 1] = '\0';
            std::string name = m.short_name;
            CutDbcsSafe(&name, 17);
            game->OnPlayerCreated(static_cast<int32_t>(m.player), name.c_str());
        } else if (type == DPSYS_DESTROYPLAYERORGROUP && size >= sizeof(DPMSG_DESTROYPLAYERORGROUP)) {
            DPMSG_DESTROYPLAYERORGROUP m;
            std::memcpy(&m, buffer.data(), sizeof m);
            int32_t slot = -1;
            if (m.local_data_size == sizeof slot) std::memcpy(&slot, m.local_data, sizeof slot);
            game->OnPlayerDestroyed(static_cast<int32_t>(m.player), (m.flags & DPPLAYER_SERVERPLAYER) != 0, slot);
        } else if (type == DPSYS_SESSIONLOST) {
            game->OnSessionLost();
        }
    }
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
    if (lobbied == E_FAIL) return 0;
    if (lobbied == 1) return 1;
    if (g_session->CreateLobbyPlayer() != 0) return 0;
    if (NetGame* game = GetNetGame()) InstallLobbyEventHandlers(*game);
    SetUpSlots(g_session->IsHost() != 0);
    return 1;
}
