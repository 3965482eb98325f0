#pragma once
// The session object of network play: the list of connections to choose from, the search for
// sessions of this program, hosting or joining one, the launch into a session from the command
// line, the local player, sending and receiving. It reports its progress to the host-select
// dialog by TKWM_SESSION_NOTIFY, whose handlers the lobby's subclass overrides.
#include "platform/win_play.h"
#include "platform/win_types.h"

#include <memory>
#include <string>
#include <vector>

// Cuts a CP932 text to at most limit bytes without splitting a double-byte character: a lead
// byte at position limit - 1 is dropped with its trail byte.
void CutDbcsSafe(std::string* text, size_t limit);

// The holder of the service object and the last session description read.
class PlayInterface {
  public:
    explicit PlayInterface(DirectPlay* play);
    DirectPlay* Play() const { return play_; }
    HRESULT Receive(DPID* from, DPID* to, DWORD flags, void* buffer, DWORD* size);
    HRESULT SetPlayerData(DPID player, const void* data, DWORD size, DWORD flags);
    HRESULT ReadSessionDesc(DPSESSIONDESC* desc);

  private:
    DirectPlay* play_;
    DPSESSIONDESC session_desc_;
};

// The local player: its id and the result of its last call (0 success, -1 before any call or
// without a holder, else the service's result).
class PlayPlayer {
  public:
    explicit PlayPlayer(PlayInterface* holder);
    // Creates the player: flags DPPLAYER_SERVERPLAYER for the host, 0 for a joiner. 1/0.
    int Create(const std::string& name, DWORD flags);
    // Sends guaranteed to DPID_ALLPLAYERS, DPID_SERVERPLAYER or a player. 1/0.
    int Send(DPID to, DWORD flags, const void* data, DWORD size);
    void Destroy();
    DPID Id() const { return id_; }
    HRESULT LastResult() const { return last_result_; }

  private:
    PlayInterface* holder_;
    DPID id_ = 0;
    HRESULT last_result_ = -1;
};

// The launch into a session: the lobby object, its settings and the service object it made.
struct LobbyConnection {
    std::unique_ptr<DirectPlayLobby> lobby;
    DPLCONNECTION settings;
    std::unique_ptr<DirectPlay> play;
};

// One session found by the search: its instance and its row text "%s (%d人/%d人中)".
struct SessionListNode {
    GUID instance;
    std::string text;
};

// The notifications a session object sends to its dialog (wParam of TKWM_SESSION_NOTIFY).
inline constexpr int kNotifySearchCancelled = 1;
inline constexpr int kNotifySearchStopped = 2;
inline constexpr int kNotifySearching = 3;
inline constexpr int kNotifyJoinDisabled = 4;
inline constexpr int kNotifyJoinEnabled = 5;

class PlaySession {
  public:
    PlaySession();
    virtual ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    virtual int OnSessionNotify1(const char* text);
    virtual int OnSessionNotify2(const char* text);
    virtual int OnSessionNotify3(const char* text);
    virtual int OnSessionNotify4(const char* text);
    virtual int OnSessionNotify5(const char* text);

    void SetApplicationGuid(const GUID& guid) { application_ = guid; }
    // Where arriving messages are announced (the manager's receive notice).
    void SetReceiveEvent(HWND window, UINT message);
    void SetNotifyTarget(HWND window, UINT message);

    // Provider choice (role dialog).
    int ListConnections(HWND list);
    int SelectConnection(int* result);
    void FreeConnectionList();
    void SetPlayerName(const char* name);
    const char* PlayerName() const { return player_name_; }

    // The connection's address: the port a host listens on ("" the default, "0" any), or the
    // "host:port" a joiner asks directly beside the broadcast search.
    void SetConnectionAddress(const std::string& address);

    // Session search (host-select dialog).
    void ResetSessionList(HWND list, HWND search_button, HWND join_button);
    int ToggleSearch(int* searching);
    void RefreshSessions();
    const std::vector<SessionListNode>& SessionNodes() const { return nodes_; }

    // Opening and joining.
    int HostSession(int max_players, const char* session_name);
    int JoinSession(int* result);
    int SetSessionLimits(int enable, int max_players);

    // Notifications.
    void PostNotify(int n, const char* text);
    int DispatchNotify(int n, const char* text);

    // The launch into a session: 0 launched and connected, 1 start normally, E_FAIL end the
    // program.
    HRESULT CheckLobby();
    HRESULT CreateLobbyPlayer();

    int IsHost() const { return host_; }
    PlayInterface* Interface() const { return holder_.get(); }
    PlayPlayer* Player() const { return player_.get(); }
    DirectPlay* Play() const { return play_.get(); }
    // The port a hosted session listens on (for the host's own status and for scripts).
    unsigned short ListenPort() const;

  private:
    void MakePlayer(DWORD flags);
    void StopSearchTimer();
    static void SearchTick(HWND, UINT, UINT_PTR, DWORD);

    UINT_PTR search_timer_ = 0;
    char player_name_[18] = {};
    std::string session_name_;
    std::string chosen_provider_;
    std::unique_ptr<DirectPlay> play_;
    GUID application_{};
    int searching_ = 0;
    std::unique_ptr<LobbyConnection> lobby_;
    std::unique_ptr<PlayInterface> holder_;
    std::unique_ptr<PlayPlayer> player_;
    HWND receive_window_ = nullptr;
    UINT receive_message_ = 0;
    HWND list_ = nullptr;
    HWND search_button_ = nullptr;
    HWND join_button_ = nullptr;
    UINT notify_message_ = 0;
    HWND notify_window_ = nullptr;
    int host_ = 0;
    std::string connection_address_;
    std::vector<DPCONNECTION> connections_;
    std::vector<SessionListNode> nodes_;
};

// The lobby dialogs' session object: the search button (3) and the join button (1) of the
// host-select dialog show the search state.
class LobbySession : public virtual PlaySession {
  public:
    void SetButtons(HWND search_button, HWND join_button);
    int OnSessionNotify1(const char* text) override;
    int OnSessionNotify2(const char* text) override;
    int OnSessionNotify3(const char* text) override;
    int OnSessionNotify4(const char* text) override;
    int OnSessionNotify5(const char* text) override;

  private:
    HWND search_ = nullptr;
    HWND join_ = nullptr;
};
