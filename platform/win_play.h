#pragma once
// The session service of network play: machines meet in a session that one of them hosts. The
// host is the hub of a star of TCP connections: every message of a joiner goes to the host, which
// keeps it or forwards it. Messages arrive in order and are never lost while the connection lives.
// Arriving messages are queued and handed out by Receive; nothing of the caller runs from a
// socket. The service itself works whenever Qt's events are pumped (every PeekMessage does).
//
// Joining, leaving and losing the host reach the others as system messages (sender
// DPID_SYSMSG). Sessions are found by a UDP broadcast on the local network, or by asking one
// address given as "host:port". There is no migration of the host: losing it ends the session.
#include "platform/win_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using HRESULT = int32_t;
using DPID = DWORD;

inline constexpr HRESULT DP_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DPERR_BUFFERTOOSMALL = static_cast<HRESULT>(0x8877001Eu);
inline constexpr HRESULT DPERR_NOMESSAGES = static_cast<HRESULT>(0x887700BEu);
inline constexpr HRESULT DPERR_USERCANCEL = static_cast<HRESULT>(0x88770118u);
inline constexpr HRESULT DPERR_NOTLOBBIED = static_cast<HRESULT>(0x8877043Cu);
inline constexpr HRESULT DPERR_CONNECTING = static_cast<HRESULT>(0x88770420u);
inline constexpr HRESULT DPERR_INVALIDPARAMS = static_cast<HRESULT>(0x88770057u);
inline constexpr HRESULT DPERR_INVALIDPLAYER = static_cast<HRESULT>(0x88770096u);
inline constexpr HRESULT DPERR_NOSESSIONS = static_cast<HRESULT>(0x887700C8u);
inline constexpr HRESULT DPERR_CANTCREATEPLAYER = static_cast<HRESULT>(0x8877003Cu);
inline constexpr HRESULT DPERR_NOCONNECTION = static_cast<HRESULT>(0x887700AAu);
inline constexpr HRESULT DPERR_CONNECTIONLOST = static_cast<HRESULT>(0x887700F0u);
inline constexpr HRESULT DPERR_ACCESSDENIED = static_cast<HRESULT>(0x8877000Au);
inline constexpr HRESULT DPERR_UNINITIALIZED = static_cast<HRESULT>(0x887700FAu);

// Player ids: the sender of system messages; the destination "every player but the sender";
// the player who hosts (server player). Joiners' players are numbered from 2 on, never reused
// within a session.
inline constexpr DPID DPID_SYSMSG = 0;
inline constexpr DPID DPID_ALLPLAYERS = 0;
inline constexpr DPID DPID_SERVERPLAYER = 1;

// Session flags.
inline constexpr DWORD DPSESSION_MIGRATEHOST = 0x00000004;
inline constexpr DWORD DPSESSION_JOINDISABLED = 0x00000020;
inline constexpr DWORD DPSESSION_KEEPALIVE = 0x00000040;
inline constexpr DWORD DPSESSION_DIRECTPLAYPROTOCOL = 0x00002000;
// Open modes.
inline constexpr DWORD DPOPEN_JOIN = 1;
inline constexpr DWORD DPOPEN_CREATE = 2;
// With a join: answer at once, DPERR_CONNECTING until the host has answered (ask again).
inline constexpr DWORD DPOPEN_RETURNSTATUS = 0x00000080;
// Player flags.
inline constexpr DWORD DPPLAYER_SERVERPLAYER = 0x00000100;
// Send flags (every send is guaranteed and ordered here; asynchronous sends are queued alike).
inline constexpr DWORD DPSEND_GUARANTEED = 0x00000001;
inline constexpr DWORD DPSEND_ASYNC = 0x00000200;
// Receive flags.
inline constexpr DWORD DPRECEIVE_ALL = 0x00000001;
// Enumeration flags.
inline constexpr DWORD DPENUMSESSIONS_AVAILABLE = 0x00000001;
inline constexpr DWORD DPENUMSESSIONS_ALL = 0x00000002;
inline constexpr DWORD DPENUMSESSIONS_ASYNC = 0x00000010;
inline constexpr DWORD DPENUMSESSIONS_STOPASYNC = 0x00000020;
// Enumeration callback flags.
inline constexpr DWORD DPESC_TIMEDOUT = 0x00000001;
// Player data flags.
inline constexpr DWORD DPSET_LOCAL = 0x00000001;

// The longest message a player may send (the largest message of the game: a chunk of a
// transferred file with its head).
inline constexpr DWORD kPlayMessageMaxBytes = 10256;
// The longest player name and session name (bytes, CP932).
inline constexpr size_t kPlayNameMaxBytes = 32;
inline constexpr size_t kPlaySessionNameMaxBytes = 255;

struct GUID {
    BYTE bytes[16];
    friend bool operator==(const GUID&, const GUID&) = default;
};
inline constexpr GUID GUID_NULL{};

// The one service provider: TCP/IP.
inline constexpr GUID DPSPGUID_TCPIP{{0x36, 0xE9, 0x5E, 0xE0, 0x85, 0x77, 0x11, 0xCF, 0x96, 0x0C, 0x00, 0x80,
                                      0xC7, 0x53, 0x4E, 0x82}};

// A connection that can be initialised: its provider and an address. For a host the address is
// the TCP port to listen on ("" the default port, "0" any free port); for a joiner a "host:port"
// asked directly beside the broadcast search ("" none).
struct DPCONNECTION {
    GUID service_provider;
    std::string address;
};

// A session's description.
struct DPSESSIONDESC {
    DWORD flags = 0;
    GUID instance{};
    GUID application{};
    DWORD max_players = 0;
    DWORD current_players = 0;
    std::string session_name; // CP932
};

// System messages, as Receive copies them into the caller's buffer (sender DPID_SYSMSG).
inline constexpr DWORD DPSYS_CREATEPLAYERORGROUP = 0x0003;
inline constexpr DWORD DPSYS_DESTROYPLAYERORGROUP = 0x0005;
inline constexpr DWORD DPSYS_SESSIONLOST = 0x0031;
inline constexpr size_t kPlayLocalDataMaxBytes = 16;

struct DPMSG_GENERIC {
    DWORD type;
};
struct DPMSG_CREATEPLAYERORGROUP {
    DWORD type; // DPSYS_CREATEPLAYERORGROUP
    DPID player;
    DWORD flags;                          // DPPLAYER_SERVERPLAYER for the host's player
    char short_name[kPlayNameMaxBytes + 1]; // NUL-terminated
};
struct DPMSG_DESTROYPLAYERORGROUP {
    DWORD type; // DPSYS_DESTROYPLAYERORGROUP
    DPID player;
    DWORD flags;
    DWORD local_data_size;
    BYTE local_data[kPlayLocalDataMaxBytes]; // what this machine set with DPSET_LOCAL
};
struct DPMSG_SESSIONLOST {
    DWORD type; // DPSYS_SESSIONLOST
};

// The session service's object: one machine's view of at most one session.
class DirectPlay {
  public:
    DirectPlay();
    ~DirectPlay();
    DirectPlay(const DirectPlay&) = delete;
    DirectPlay& operator=(const DirectPlay&) = delete;

    // The providers usable here, with their names (CP932): only TCP/IP ("ＴＣＰ／ＩＰ接続").
    // The callback answers false to stop.
    HRESULT EnumConnections(const GUID& application,
                            const std::function<bool(const DPCONNECTION&, const std::string& name)>& callback);
    HRESULT InitializeConnection(const DPCONNECTION& connection);

    // Sessions of the application found so far. With DPENUMSESSIONS_ASYNC the search runs on
    // (a broadcast query now and then, and the direct address of the connection) and each call
    // reports what answered lately, then a call with DPESC_TIMEDOUT; DPENUMSESSIONS_STOPASYNC
    // ends the search.
    HRESULT EnumSessions(const DPSESSIONDESC& filter, DWORD timeout_ms,
                         const std::function<bool(const DPSESSIONDESC* session, DWORD flags)>& callback,
                         DWORD flags);

    // Create (host: listens, answers searches) or join a session found by the search (by its
    // instance; a null instance joins the session at the connection's "host:port"). Joining waits,
    // pumping Qt, until the host answers or a few seconds pass (see DPOPEN_RETURNSTATUS).
    HRESULT Open(const DPSESSIONDESC& desc, DWORD mode);
    // Flushes what is still to be sent, then leaves: the others see this player destroyed, or
    // lose the session when this machine hosts. Closing twice does nothing.
    HRESULT Close();

    // The local player (one per machine): DPPLAYER_SERVERPLAYER for the host, 0 for a joiner.
    HRESULT CreatePlayer(DPID* id, const std::string& short_name, DWORD flags);
    HRESULT DestroyPlayer(DPID id);

    // Sends a message of at most kPlayMessageMaxBytes from the local player to DPID_ALLPLAYERS,
    // DPID_SERVERPLAYER or one player.
    HRESULT Send(DPID from, DPID to, DWORD flags, const void* data, DWORD size);
    // The oldest message waiting: its sender, its destination and its bytes; DPERR_NOMESSAGES
    // when none waits; DPERR_BUFFERTOOSMALL (with the size needed) keeps it waiting.
    HRESULT Receive(DPID* from, DPID* to, DWORD flags, void* data, DWORD* size);
    // Posts the message to the window whenever a message is queued while no notice is
    // outstanding; the notice is outstanding until Receive answers DPERR_NOMESSAGES.
    void SetReceiveNotify(HWND window, UINT message);

    // Data kept with a player here (DPSET_LOCAL; at most kPlayLocalDataMaxBytes), handed back in
    // that player's destroy message.
    HRESULT SetPlayerData(DPID id, const void* data, DWORD size, DWORD flags);

    // The session's description; the host may change its maximum players and JOINDISABLED.
    HRESULT GetSessionDesc(DPSESSIONDESC* desc);
    HRESULT SetSessionDesc(const DPSESSIONDESC& desc);

    // The TCP port the hosted session listens on (0 when not hosting).
    unsigned short ListenPort() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// The launch of the program into a session (the lobby stand-in), read from the command line.
struct DPLCONNECTION {
    DWORD flags = 0; // DPLCONNECTION_CREATESESSION or DPLCONNECTION_JOINSESSION
    DPSESSIONDESC session;
    std::string player_name; // CP932, at most kPlayNameMaxBytes
    DPCONNECTION connection;
};
inline constexpr DWORD DPLCONNECTION_CREATESESSION = 0x00000002;
inline constexpr DWORD DPLCONNECTION_JOINSESSION = 0x00000001;
inline constexpr DWORD DPCONNECT_RETURNSTATUS = 0x00000080;

// What the command line asked for; unset: the program was not launched into a session.
void SetLobbyLaunch(const DPLCONNECTION& settings);
void ClearLobbyLaunch();

class DirectPlayLobby {
  public:
    DirectPlayLobby();
    ~DirectPlayLobby();
    DirectPlayLobby(const DirectPlayLobby&) = delete;
    DirectPlayLobby& operator=(const DirectPlayLobby&) = delete;

    // The launch settings; DPERR_NOTLOBBIED when the program was started normally.
    HRESULT GetConnectionSettings(DPLCONNECTION* settings);
    HRESULT SetConnectionSettings(const DPLCONNECTION& settings);
    // Opens the session of the settings (create or join) on a new service object. With
    // DPCONNECT_RETURNSTATUS a join that is not through yet answers DPERR_CONNECTING and may be
    // asked again; without it the call waits.
    HRESULT ConnectEx(DWORD flags, std::unique_ptr<DirectPlay>* play);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
