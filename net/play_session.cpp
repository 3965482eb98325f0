// The session object: connections, the session search, hosting and joining, the launch into a
// session from the command line, and the notifications to the host-select dialog.
#include "net/play_session.h"

#include "platform/codec/cp932.h"
#include "platform/windows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kSearchMs = 250;
constexpr UINT kConnectTickMs = 250;
// Ticks a join may take: 120 of 250 ms are 30 seconds, and the tick after those gives up.
constexpr int kConnectTicks = 120;
constexpr DWORD kHostFlags = DPSESSION_DIRECTPLAYPROTOCOL | DPSESSION_KEEPALIVE | DPSESSION_MIGRATEHOST;
constexpr DWORD kLaunchFlags = DPSESSION_KEEPALIVE | DPSESSION_MIGRATEHOST;
// A launched session holds as many players as the game has slots.
constexpr DWORD kLaunchMaxPlayers = 4;
constexpr char kConnectingDialog[] = "108";
constexpr UINT_PTR kConnectTimer = 1;

// The one session object whose search timer runs (the timer has no window to name it).
PlaySession* g_searching = nullptr;

std::string Cp932(const char* utf8) { return Utf8ToCp932(utf8); }

void ShowLaunchError(const char* utf8) {
    MessageBox(nullptr, Cp932(utf8).c_str(), "", MB_OK | MB_SYSTEMMODAL);
}

// The connecting dialog of a launch that joins: asks every tick whether the join is through.
struct Connecting {
    LobbyConnection* lobby;
    HRESULT result;
    int ticks;
};

// Polls the join from a timer so that the dialog keeps handling input, Cancel included, while the
// connection is made. The outcome is left in Connecting::result: the service's answer,
// DPERR_USERCANCEL, or still DPERR_CONNECTING when the ticks ran out.
INT_PTR ConnectingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until WM_INITDIALOG stores the pointer, as a dialog gets messages before that one; the
    // cases that use it test for this.
    auto* c = reinterpret_cast<Connecting*>(GetWindowLong(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLong(dialog, DWLP_USER, lparam);
        SetTimer(dialog, kConnectTimer, kConnectTickMs, nullptr);
        return TRUE;
    case WM_TIMER:
        if (c == nullptr || wparam != kConnectTimer) return FALSE;
        c->result = c->lobby->lobby->ConnectEx(DPCONNECT_RETURNSTATUS, &c->lobby->play);
        if (c->result != DPERR_CONNECTING || ++c->ticks > kConnectTicks) {
            KillTimer(dialog, kConnectTimer);
            EndDialog(dialog, 0);
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL && c != nullptr) {
            KillTimer(dialog, kConnectTimer);
            c->result = DPERR_USERCANCEL;
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void CutDbcsSafe(std::string* text, size_t limit) { text->resize(Cp932CutLength(*text, limit)); }

// ---- PlayInterface ----

PlayInterface::PlayInterface(DirectPlay* play) : play_(play) {}

HRESULT PlayInterface::Receive(DPID* from, DPID* to, DWORD flags, void* buffer, DWORD* size) {
    return play_->Receive(from, to, flags, buffer, size);
}

HRESULT PlayInterface::SetPlayerData(DPID player, const void* data, DWORD size, DWORD flags) {
    return play_->SetPlayerData(player, data, size, flags);
}

HRESULT PlayInterface::ReadSessionDesc(DPSESSIONDESC* desc) {
    // Read into the member first, so a null desc still refreshes the held copy, and the caller's
    // desc is left alone on failure.
    const HRESULT r = play_->GetSessionDesc(&session_desc_);
    if (r == DP_OK && desc != nullptr) *desc = session_desc_;
    return r;
}

// ---- PlayPlayer ----

PlayPlayer::PlayPlayer(PlayInterface* holder) : holder_(holder) {}

int PlayPlayer::Create(const std::string& name, DWORD flags) {
    if (holder_ == nullptr) return 0;
    last_result_ = holder_->Play()->CreatePlayer(&id_, name, flags);
    return last_result_ == DP_OK ? 1 : 0;
}

int PlayPlayer::Send(DPID to, DWORD flags, const void* data, DWORD size) {
    if (holder_ == nullptr) {
        last_result_ = -1;
        return 0;
    }
    last_result_ = holder_->Play()->Send(id_, to, flags, data, size);
    return last_result_ == DP_OK ? 1 : 0;
}

void PlayPlayer::Destroy() {
    if (holder_ == nullptr || id_ == 0) return;
    last_result_ = holder_->Play()->DestroyPlayer(id_);
    // Cleared whatever the service answered, so a second Destroy does nothing.
    id_ = 0;
}

// ---- PlaySession ----

PlaySession::PlaySession() = default;

PlaySession::~PlaySession() {
    // The order follows the raw pointers: the player calls through the holder into the service
    // object, so it is destroyed while play_ is still open, and the owners are then released from
    // the player down to the service object.
    StopSearchTimer();
    if (player_) player_->Destroy();
    if (play_) play_->Close();
    player_.reset();
    holder_.reset();
    play_.reset();
    lobby_.reset();
}

int PlaySession::OnSessionNotify1(const char*) { return 1; }
int PlaySession::OnSessionNotify2(const char*) { return 1; }
int PlaySession::OnSessionNotify3(const char*) { return 1; }
int PlaySession::OnSessionNotify4(const char*) { return 1; }
int PlaySession::OnSessionNotify5(const char*) { return 1; }

void PlaySession::SetReceiveEvent(HWND window, UINT message) {
    receive_window_ = window;
    receive_message_ = message;
    // The pair is also kept for objects made later: SelectConnection and CheckLobby apply it to
    // each new play_.
    if (play_) play_->SetReceiveNotify(window, message);
}

void PlaySession::SetNotifyTarget(HWND window, UINT message) {
    notify_window_ = window;
    notify_message_ = message;
}

// Fills the list with the TCP/IP connections that can be initialized and selects the one chosen
// last time, or else the first. A row's item data is its connection's position in connections_
// plus one, so SelectConnection can take 0 as a row without a connection.
int PlaySession::ListConnections(HWND list) {
    list_ = list;
    connections_.clear();
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    DirectPlay lister;
    const HRESULT r = lister.EnumConnections(application_, [&](const DPCONNECTION& c, const std::string& name) {
        DirectPlay trial;
        if (c.service_provider != DPSPGUID_TCPIP || trial.InitializeConnection(c) != DP_OK) return true;
        connections_.push_back(c);
        const LRESULT row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(connections_.size()));
        return true;
    });
    if (r != DP_OK) return 0;
    SetFocus(list);
    LRESULT row = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(chosen_provider_.c_str()));
    if (chosen_provider_.empty() || row == LB_ERR) row = 0;
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    return 1;
}

// Makes a service object for the chosen row. Result 2 means play_ is ready, 1 that no usable row
// was chosen; the return value is 0 only when the connection cannot be initialized, and then play_
// is empty and result untouched.
int PlaySession::SelectConnection(int* result) {
    const LRESULT row = SendMessage(list_, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) {
        *result = 1;
        return 1;
    }
    char text[256] = {};
    // LB_GETTEXT does not know the buffer's size, so a row of 256 bytes or more is not read and
    // leaves the remembered choice empty.
    if (SendMessage(list_, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) < static_cast<LRESULT>(sizeof text))
        SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    chosen_provider_ = text;
    const LRESULT index = SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    if (index <= 0 || static_cast<size_t>(index) > connections_.size()) {
        *result = 1;
        return 1;
    }
    DPCONNECTION c = connections_[static_cast<size_t>(index) - 1];
    c.address = connection_address_;
    play_ = std::make_unique<DirectPlay>();
    play_->SetReceiveNotify(receive_window_, receive_message_);
    if (play_->InitializeConnection(c) != DP_OK) {
        play_.reset();
        return 0;
    }
    *result = 2;
    return 1;
}

void PlaySession::FreeConnectionList() {
    connections_.clear();
    list_ = nullptr;
}

void PlaySession::SetPlayerName(const char* name) {
    std::string n = name != nullptr ? name : "";
    // At most 17 bytes, which leaves one for the terminator in the 18-byte array.
    CutDbcsSafe(&n, sizeof player_name_ - 1);
    std::memcpy(player_name_, n.c_str(), n.size() + 1);
}

void PlaySession::SetConnectionAddress(const std::string& address) {
    connection_address_ = address;
    // An existing connection is set up again only before MakePlayer has created holder_;
    // afterwards the address is just kept for the next SelectConnection.
    if (play_ && !holder_) play_->InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, address});
}

// ---- the search ----

void PlaySession::ResetSessionList(HWND list, HWND search_button, HWND join_button) {
    // Null handles keep the ones from an earlier call, which lets the other methods reset the list
    // with three nulls.
    if (list != nullptr) list_ = list;
    if (search_button != nullptr) {
        search_button_ = search_button;
        SetWindowText(search_button_, Cp932("検索").c_str());
    }
    if (join_button != nullptr) join_button_ = join_button;
    nodes_.clear();
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    const std::string row = Cp932(searching_ ? "ゲームを検索中..." : "検索を押すとゲーム一覧が表示されます。");
    // This row gets no item data, so its index reads as 0 and neither JoinSession nor
    // RefreshSessions takes it for a session.
    SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    if (searching_) PostNotify(kNotifySearching, Cp932("検索中...").c_str());
    else PostNotify(kNotifySearchStopped, Cp932("検索").c_str());
    SendMessage(list_, LB_SETCURSEL, 0, 0);
    EnableWindow(join_button_, FALSE);
    PostNotify(kNotifyJoinDisabled, Cp932("参加").c_str());
}

void PlaySession::SearchTick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_searching != nullptr) g_searching->RefreshSessions();
}

void PlaySession::StopSearchTimer() {
    if (search_timer_ != 0) KillTimer(nullptr, search_timer_);
    search_timer_ = 0;
    if (g_searching == this) g_searching = nullptr;
}

// Flips the search on or off and reports the new state through searching. Starting sets the timer
// and refreshes at once rather than after the first 250 ms; stopping ends the timer before the
// asynchronous enumeration, so no tick can start it again.
int PlaySession::ToggleSearch(int* searching) {
    if (!play_) return 0;
    searching_ = searching_ ? 0 : 1;
    if (searching != nullptr) *searching = searching_;
    if (searching_) {
        SetWindowText(search_button_, Cp932("検索中...").c_str());
        PostNotify(kNotifySearching, Cp932("検索中...").c_str());
        StopSearchTimer();
        g_searching = this;
        search_timer_ = SetTimer(nullptr, 0, kSearchMs, &PlaySession::SearchTick);
        RefreshSessions();
        return 1;
    }
    StopSearchTimer();
    DPSESSIONDESC filter;
    filter.application = application_;
    const HRESULT r = play_->EnumSessions(filter, 0, [](const DPSESSIONDESC*, DWORD) { return false; },
                                          DPENUMSESSIONS_STOPASYNC);
    if (r < 0 && r != E_FAIL) return 0;
    SetWindowText(search_button_, Cp932("検索").c_str());
    PostNotify(kNotifySearchStopped, Cp932("検索").c_str());
    ResetSessionList(nullptr, nullptr, nullptr);
    return 1;
}

// Rebuilds the list from the sessions known now, keeping the selection by session instance because
// row positions may change between calls. An empty or failed search shows the single message row
// instead.
void PlaySession::RefreshSessions() {
    if (!play_) return;
    // The selected session, by its instance (rows keep the index of their node).
    const LRESULT row = SendMessage(list_, LB_GETCURSEL, 0, 0);
    GUID selected{};
    bool remembered = false;
    if (row != LB_ERR) {
        const LRESULT index = SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
        if (index > 0 && static_cast<size_t>(index) <= nodes_.size()) {
            selected = nodes_[static_cast<size_t>(index) - 1].instance;
            remembered = true;
        }
    }
    // The new nodes replace the old ones only together with the rows that name them.
    std::vector<SessionListNode> found;
    DPSESSIONDESC filter;
    filter.application = application_;
    const HRESULT r = play_->EnumSessions(filter, 0, [&](const DPSESSIONDESC* s, DWORD flags) {
        // The service signals its timeout with a null description; false ends the enumeration
        // instead of waiting another round.
        if ((flags & DPESC_TIMEDOUT) != 0 || s == nullptr) return false;
        char text[256];
        std::string name = s->session_name;
        // 200 bytes of name, two counts of up to 11 characters and 10 bytes of fixed text come to
        // 232, which fits the 256-byte buffer with its terminator.
        CutDbcsSafe(&name, 200);
        std::snprintf(text, sizeof text, Cp932("%s (%d人/%d人中)").c_str(), name.c_str(),
                      static_cast<int>(s->current_players), static_cast<int>(s->max_players));
        // Inserting in front reverses the order: sessions reported as A, B, C are listed C, B, A.
        found.insert(found.begin(), SessionListNode{s->instance, text});
        return true;
    }, DPENUMSESSIONS_ALL | DPENUMSESSIONS_ASYNC);
    if (r == DPERR_USERCANCEL) {
        if (searching_) PostNotify(kNotifySearchCancelled, Cp932("検索").c_str());
        return;
    }
    if (r != DP_OK || found.empty()) {
        ResetSessionList(nullptr, nullptr, nullptr);
        return;
    }
    nodes_ = std::move(found);
    SendMessage(list_, WM_SETREDRAW, FALSE, 0);
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    EnableWindow(join_button_, TRUE);
    PostNotify(kNotifyJoinEnabled, Cp932("参加").c_str());
    LRESULT select = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const LRESULT added = SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nodes_[i].text.c_str()));
        SendMessage(list_, LB_SETITEMDATA, static_cast<WPARAM>(added), static_cast<LPARAM>(i + 1));
        if (remembered && nodes_[i].instance == selected) select = added;
    }
    SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    SendMessage(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

// ---- opening and joining ----

void PlaySession::MakePlayer(DWORD flags) {
    // The player points to the holder and the holder to play_, so they are built in this order.
    // Callers read the outcome from player_->LastResult().
    holder_ = std::make_unique<PlayInterface>(play_.get());
    player_ = std::make_unique<PlayPlayer>(holder_.get());
    player_->Create(player_name_, flags);
}

// Without a session name the player's name is used. The check on max_players comes before the cast
// to DWORD, where -1 would turn into 4294967295.
int PlaySession::HostSession(int max_players, const char* session_name) {
    if (!play_ || max_players <= 0) return 0;
    session_name_ = session_name != nullptr ? session_name : player_name_;
    DPSESSIONDESC desc;
    desc.flags = kHostFlags;
    desc.application = application_;
    desc.max_players = static_cast<DWORD>(max_players);
    desc.session_name = session_name_;
    if (play_->Open(desc, DPOPEN_CREATE) != DP_OK) return 0;
    host_ = 1;
    MakePlayer(DPPLAYER_SERVERPLAYER);
    return player_->LastResult() == DP_OK ? 1 : 0;
}

// The return value and result say different things: a return of 0 means no service object or a
// failed open, while 1 with result 0 means that no session row was selected or the player could
// not be created. Only result 1 means joined.
int PlaySession::JoinSession(int* result) {
    *result = 0;
    if (!play_) return 0;
    const LRESULT row = SendMessage(list_, LB_GETCURSEL, 0, 0);
    const LRESULT index = row == LB_ERR ? 0 : SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    if (index <= 0 || static_cast<size_t>(index) > nodes_.size()) return 1;
    DPSESSIONDESC desc;
    desc.instance = nodes_[static_cast<size_t>(index) - 1].instance;
    desc.application = application_;
    if (play_->Open(desc, DPOPEN_JOIN) != DP_OK) return 0;
    host_ = 0;
    MakePlayer(0);
    *result = player_->LastResult() == DP_OK ? 1 : 0;
    return 1;
}

int PlaySession::SetSessionLimits(int enable, int max_players) {
    if (!host_ || !holder_) return 0;
    DPSESSIONDESC desc;
    // Starting from the current description keeps the fields not changed here; enable 0 closes the
    // session to joiners, any other value opens it.
    if (holder_->ReadSessionDesc(&desc) != DP_OK) return 0;
    desc.max_players = static_cast<DWORD>(max_players);
    if (enable == 0) desc.flags |= DPSESSION_JOINDISABLED;
    else desc.flags &= ~DPSESSION_JOINDISABLED;
    return play_->SetSessionDesc(desc) == DP_OK ? 1 : 0;
}

unsigned short PlaySession::ListenPort() const { return play_ ? play_->ListenPort() : 0; }

// ---- notifications ----

void PlaySession::PostNotify(int n, const char* text) {
    if (notify_window_ == nullptr || notify_message_ == 0) return;
    // SendMessage returns only after the window has handled the message, which the callers above
    // need: the text they pass belongs to a temporary string.
    SendMessage(notify_window_, notify_message_, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
}

int PlaySession::DispatchNotify(int n, const char* text) {
    switch (n) {
    case 1: return OnSessionNotify1(text);
    case 2: return OnSessionNotify2(text);
    case 3: return OnSessionNotify3(text);
    case 4: return OnSessionNotify4(text);
    case 5: return OnSessionNotify5(text);
    default: return 0;
    }
}

// ---- the launch into a session ----

HRESULT PlaySession::CheckLobby() {
    // lobby_ is kept after a successful launch because CreateLobbyPlayer reads the names from its
    // settings.
    lobby_ = std::make_unique<LobbyConnection>();
    lobby_->lobby = std::make_unique<DirectPlayLobby>();
    const HRESULT got = lobby_->lobby->GetConnectionSettings(&lobby_->settings);
    // Not being started by a lobby is the normal start, not an error: lobby_ is dropped, so
    // CreateLobbyPlayer then returns E_FAIL.
    if (got == DPERR_NOTLOBBIED) {
        lobby_.reset();
        return 1;
    }
    if (got != DP_OK) {
        ShowLaunchError("SESSION LAUNCH ERROR");
        return E_FAIL;
    }
    // Replaces the launcher's values before connecting, so the session is made or joined with this
    // program's own flags, size and application.
    lobby_->settings.session.flags = kLaunchFlags;
    lobby_->settings.session.max_players = kLaunchMaxPlayers;
    lobby_->settings.session.application = application_;
    if (lobby_->lobby->SetConnectionSettings(lobby_->settings) != DP_OK) {
        ShowLaunchError("SESSION LAUNCH ERROR SETCONNECTING");
        return E_FAIL;
    }
    if ((lobby_->settings.flags & DPLCONNECTION_CREATESESSION) != 0) {
        if (lobby_->lobby->ConnectEx(0, &lobby_->play) != DP_OK) return E_FAIL;
        host_ = 1;
    } else {
        // c can live on the stack because DialogBoxParam returns only once the dialog has ended.
        // If the dialog cannot be shown, result is still DPERR_CONNECTING and the launch fails.
        Connecting c{lobby_.get(), DPERR_CONNECTING, 0};
        DialogBoxParam(nullptr, kConnectingDialog, nullptr, &ConnectingProc, reinterpret_cast<LPARAM>(&c));
        if (c.result != DP_OK || !lobby_->play) return E_FAIL;
        host_ = 0;
    }
    play_ = std::move(lobby_->play);
    // The lobby made this object, so it has not yet had the receive notice that SelectConnection
    // gives to the ones it makes.
    play_->SetReceiveNotify(receive_window_, receive_message_);
    return 0;
}

HRESULT PlaySession::CreateLobbyPlayer() {
    if (!play_ || !lobby_) return E_FAIL;
    std::string name = lobby_->settings.player_name;
    // 16 bytes here, one less than SetPlayerName allows, so the second cut there changes nothing.
    CutDbcsSafe(&name, 16);
    SetPlayerName(name.c_str());
    session_name_ = lobby_->settings.session.session_name;
    MakePlayer(host_ ? DPPLAYER_SERVERPLAYER : 0);
    return player_->LastResult() == DP_OK ? 0 : E_FAIL;
}

// ---- LobbySession ----

void LobbySession::SetButtons(HWND search_button, HWND join_button) {
    search_ = search_button;
    join_ = join_button;
}

// The three search notices differ only in the text sent with them; all of them retitle the search
// button.
int LobbySession::OnSessionNotify1(const char* text) {
    SetWindowText(search_, text);
    return 1;
}
int LobbySession::OnSessionNotify2(const char* text) {
    SetWindowText(search_, text);
    return 1;
}
int LobbySession::OnSessionNotify3(const char* text) {
    SetWindowText(search_, text);
    return 1;
}
// From here the text goes to the join button, and the number decides whether it can be pressed: 4
// disables it, 5 enables it.
int LobbySession::OnSessionNotify4(const char* text) {
    SetWindowText(join_, text);
    EnableWindow(join_, FALSE);
    return 1;
}
int LobbySession::OnSessionNotify5(const char* text) {
    SetWindowText(join_, text);
    EnableWindow(join_, TRUE);
    return 1;
}
