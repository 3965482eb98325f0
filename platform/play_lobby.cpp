// The launch into a session: the command line names a port to host on or a "host:port" to join,
// and the program connects there at start-up instead of showing the lobby dialogs.
#include "platform/win_play.h"

#include <optional>

namespace {
// DirectPlayLobby copies the process-wide launch settings when it is constructed, so
// SetLobbyLaunch has to run before that; later changes do not reach an existing lobby. ConnectEx
// turns the copied settings into a hosted or joined DirectPlay. A join that is still under way
// stays in the lobby between calls, and the caller becomes the owner only on DP_OK.
std::optional<DPLCONNECTION> g_launch;
}

void SetLobbyLaunch(const DPLCONNECTION& settings) { g_launch = settings; }
void ClearLobbyLaunch() { g_launch.reset(); }

struct DirectPlayLobby::Impl {
    std::optional<DPLCONNECTION> settings;
    std::unique_ptr<DirectPlay> pending; // a join not through yet
};

DirectPlayLobby::DirectPlayLobby() : impl_(std::make_unique<Impl>()) { impl_->settings = g_launch; }
DirectPlayLobby::~DirectPlayLobby() = default;

HRESULT DirectPlayLobby::GetConnectionSettings(DPLCONNECTION* settings) {
    if (!impl_->settings) return DPERR_NOTLOBBIED;
    if (settings != nullptr) *settings = *impl_->settings;
    return DP_OK;
}

HRESULT DirectPlayLobby::SetConnectionSettings(const DPLCONNECTION& settings) {
    if (!impl_->settings) return DPERR_NOTLOBBIED;
    if (settings.session.max_players == 0) return DPERR_INVALIDPARAMS;
    impl_->settings = settings;
    return DP_OK;
}

HRESULT DirectPlayLobby::ConnectEx(DWORD flags, std::unique_ptr<DirectPlay>* play) {
    if (play == nullptr) return DPERR_INVALIDPARAMS;
    if (!impl_->settings) return DPERR_NOTLOBBIED;
    const DPLCONNECTION& s = *impl_->settings;
    // A repeated call after DPERR_CONNECTING continues the same attempt, without initialising the
    // connection again.
    if (!impl_->pending) {
        impl_->pending = std::make_unique<DirectPlay>();
        const HRESULT init = impl_->pending->InitializeConnection(s.connection);
        if (init != DP_OK) {
            impl_->pending.reset();
            return init;
        }
    }
    HRESULT r;
    if ((s.flags & DPLCONNECTION_CREATESESSION) != 0) {
        r = impl_->pending->Open(s.session, DPOPEN_CREATE);
    } else {
        DPSESSIONDESC join = s.session;
        // A null instance makes Open dial the connection's "host:port"; the list of found sessions
        // is empty in a new DirectPlay.
        join.instance = GUID_NULL;
        r = impl_->pending->Open(join, DPOPEN_JOIN | ((flags & DPCONNECT_RETURNSTATUS) != 0 ? DPOPEN_RETURNSTATUS : 0));
    }
    // Leaves before the reset below, which would cut the join short.
    if (r == DPERR_CONNECTING) return r;
    if (r == DP_OK) *play = std::move(impl_->pending);
    impl_->pending.reset();
    return r;
}
