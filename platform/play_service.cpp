// The session service on Qt Network: the host listens on TCP and answers broadcast searches on
// UDP; joiners keep one connection to the host. Socket signals only move frames: messages for
// the caller are queued for Receive, messages for other joiners are forwarded by the host.
#include "platform/win_play.h"

#include "platform/codec/cp932.h"
#include "platform/play_wire.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/window_object.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

using namespace plat::play;

namespace {

// DirectPlay moves through a role that decides which calls are accepted: InitializeConnection
// first, then Open as host or joiner, then CreatePlayer, before Send accepts anything. Socket
// handlers decode frames, change the role and fill the queue, while Open and CreatePlayer wait by
// pumping events until a handler has changed that state. Searching is a separate path whose
// answers are kept by session instance, so that a later Open can look up the address. Handlers run
// only while Qt events are processed, so a caller that never pumps sees no progress outside those
// waits.
constexpr char kQueryMagic[] = "VLMPLAYQ";
constexpr char kAnswerMagic[] = "VLMPLAYA";
// The arrays above also hold a terminating zero, which is not sent. A search query is therefore 8
// + 16 = 24 bytes: the magic and the application GUID.
constexpr size_t kMagicBytes = 8;
constexpr int kJoinWaitMs = 5000;
constexpr int kFlushWaitMs = 2000;
// Three times the query interval: a session that answered at 0 ms may miss the rounds near 1000
// and 2000 ms and still be listed.
constexpr qint64 kSessionForgetMs = 3000;
constexpr qint64 kQueryEveryMs = 1000;
constexpr uint16_t kDefaultPlayPort = 28630;
// Read when hosting starts and again at each query. A change made while hosting moves this
// process's searches but not the socket already bound.
uint16_t g_discovery_port = 28631;

// Pumps Qt until `done` answers true or the time is up.
template <typename Pred> bool PumpUntil(Pred done, int ms) {
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so a result that came in during the last wait
    // still counts. Handlers of any kind can run in here, so callers have to read their state
    // again afterwards.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        // Without this timer WaitForMoreEvents could sleep past the deadline on a silent
        // connection. It wakes the loop after at most 10 ms, or sooner when less time remains.
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(static_cast<int>(std::min<qint64>(10, std::max<qint64>(1, deadline.remainingTime()))));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

GUID RandomGuid() {
    GUID g{};
    for (BYTE& b : g.bytes) b = static_cast<BYTE>(QRandomGenerator::global()->bounded(256));
    return g;
}

bool ParseHostPort(const std::string& text, QString* host, uint16_t* port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    bool ok = false;
    const unsigned p = QString::fromStdString(text.substr(colon + 1)).toUInt(&ok);
    if (!ok || p == 0 || p > 0xFFFF) return false;
    *host = QString::fromStdString(text.substr(0, colon));
    *port = static_cast<uint16_t>(p);
    return true;
}

// A connection whose frames are read from a buffer of what arrived.
struct Link {
    QTcpSocket* socket = nullptr;
    // Holds the bytes of an incomplete frame from one read to the next. Drop does not empty it, so
    // it has to be cleared before the link gets a new socket.
    std::string in;
    // Only hands the bytes to the socket's buffer; they leave when events are processed or Flush
    // waits for them. With no socket the frame is silently discarded.
    void Write(const Frame& f) const {
        if (socket == nullptr) return;
        const std::string bytes = EncodeFrame(f);
        socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Needed before Drop when the last frame matters, because abort throws away unsent bytes. The
    // 2000 ms limit covers the whole call, not each pass of the loop.
    void Flush() const {
        if (socket == nullptr || socket->state() != QAbstractSocket::ConnectedState) return;
        QDeadlineTimer deadline(kFlushWaitMs);
        while (socket->bytesToWrite() > 0 && !deadline.hasExpired()) {
            if (!socket->waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) break;
        }
    }
    // Cuts the connection without any more signals to its owner. The socket is closed and
    // freed from the event queue, never inside one of its own signals, and closed only while
    // it still holds a connection.
    void Drop() {
        if (socket == nullptr) return;
        QTcpSocket* s = socket;
        // Cleared first, so that a second Drop does nothing and read loops further up the stack
        // see that the link has ended.
        socket = nullptr;
        // This is QObject's disconnect: it removes the signal handlers, not the network
        // connection. The handlers capture the owner, which may be destroyed before the queued
        // call runs.
        s->disconnect();
        QMetaObject::invokeMethod(
            s,
            [s] {
                if (s->state() != QAbstractSocket::UnconnectedState) s->abort();
                s->deleteLater();
            },
            Qt::QueuedConnection);
    }
};

// A peer starts merely connected, becomes joined once its Join is accepted, and gets a nonzero
// player on CreatePlayer. Destroying the player sets it back to 0 but leaves the peer joined. Once
// gone is set the link is dead, and the record only waits for Sweep.
struct Peer {
    Link link;
    bool joined = false;
    DPID player = 0;
    DWORD flags = 0;
    std::string name;
    bool gone = false;
};

// The port is the TCP port named inside the answer, not the one the answer was sent from. The
// timer restarts with each answer, so it measures how long the session has been silent.
struct FoundSession {
    DPSESSIONDESC desc;
    QHostAddress address;
    uint16_t port = 0;
    QElapsedTimer seen;
};

// The data is either a player's message or the raw bytes of a DPMSG structure; the sender
// DPID_SYSMSG marks the latter.
struct Incoming {
    DPID from;
    DPID to;
    std::string data;
};

} // namespace

void SetPlayDiscoveryPort(unsigned short port) { g_discovery_port = port; }

struct DirectPlay::Impl {
    // A join that fails goes back to None and may be tried again, while Lost and Closed do not:
    // Open accepts only None, so a new session then needs a new DirectPlay.
    enum class Role { None, Host, Joining, Joined, Lost, Closed };
    Role role = Role::None;
    DPCONNECTION connection{};
    bool initialised = false;
    // Serves two purposes: before a session exists its application GUID is the search filter, and
    // afterwards it describes the session hosted or joined.
    DPSESSIONDESC session;
    // Outlives the return to None, so that Open can tell a host's refusal from a host that was not
    // reached.
    HRESULT join_result = DP_OK;

    // Host.
    QTcpServer* server = nullptr;
    QUdpSocket* discovery = nullptr;
    std::vector<std::unique_ptr<Peer>> peers;
    // Ids only count up, so a message still on its way to a departed player does not reach a newer
    // one. Joiners reject ids below 2.
    DPID next_player = 2;

    // Joiner.
    Link host;
    DPID asked_player = 0; // the id the host gave, 0 while waiting

    // Both.
    DPID own_player = 0;
    // Kept on this side only and never sent; it is handed back in the message that reports the
    // player destroyed.
    std::map<DPID, std::string> local_data;
    std::deque<Incoming> queue;
    HWND notify_window = nullptr;
    UINT notify_message = 0;
    bool notice_out = false;

    // The search.
    bool searching = false;
    QUdpSocket* search_socket = nullptr;
    Link direct;
    QElapsedTimer last_query;
    std::map<std::string, FoundSession> found; // by instance bytes

    // Close does nothing while the role is None, so this is what releases the sockets of a search
    // that never led to a session.
    ~Impl() { Shutdown(false); }

    // ---- the caller's queue ----
    void Deliver(DPID from, DPID to, std::string data) {
        queue.push_back(Incoming{from, to, std::move(data)});
        // One posted notice stands for everything queued until Receive finds the queue empty. The
        // caller must therefore keep receiving until DPERR_NOMESSAGES, or later messages arrive
        // without a notice.
        if (!notice_out && notify_window != nullptr) {
            notice_out = true;
            PostMessage(notify_window, notify_message, 0, 0);
        }
    }
    void DeliverCreated(DPID id, DWORD flags, const std::string& name) {
        DPMSG_CREATEPLAYERORGROUP m{};
        m.type = DPSYS_CREATEPLAYERORGROUP;
        m.player = id;
        m.flags = flags;
        CopyCp932ToBuffer(name, m.short_name, sizeof m.short_name);
        Deliver(DPID_SYSMSG, own_player, std::string(reinterpret_cast<const char*>(&m), sizeof m));
    }
    void DeliverDestroyed(DPID id, DWORD flags) {
        DPMSG_DESTROYPLAYERORGROUP m{};
        m.type = DPSYS_DESTROYPLAYERORGROUP;
        m.player = id;
        m.flags = flags;
        // The entry is erased as it is copied, so the data comes back once. SetPlayerData limits
        // its size to kPlayLocalDataMaxBytes before it can get here.
        if (auto it = local_data.find(id); it != local_data.end()) {
            m.local_data_size = static_cast<DWORD>(it->second.size());
            std::memcpy(m.local_data, it->second.data(), it->second.size());
            local_data.erase(it);
        }
        Deliver(DPID_SYSMSG, own_player, std::string(reinterpret_cast<const char*>(&m), sizeof m));
    }
    void DeliverSessionLost() {
        DPMSG_SESSIONLOST m{DPSYS_SESSIONLOST};
        Deliver(DPID_SYSMSG, own_player, std::string(reinterpret_cast<const char*>(&m), sizeof m));
    }

    // ---- host ----
    DWORD CurrentPlayers() const {
        // The host counts as one even before it creates its player, and a joined peer counts even
        // without one. A host, two joined peers and a third that has merely connected give 3.
        return 1 + static_cast<DWORD>(std::count_if(peers.begin(), peers.end(),
                                                    [](const auto& p) { return p->joined && !p->gone; }));
    }
    Peer* PeerOfPlayer(DPID id) {
        for (auto& p : peers)
            if (!p->gone && p->player == id) return p.get();
        return nullptr;
    }
    // Goes to peers that have a player, not to all that have joined: one that is joined but has
    // not created its player yet is passed over.
    void ToJoinedPeers(const Frame& f, const Peer* except) {
        for (auto& p : peers)
            if (!p->gone && p->player != 0 && p.get() != except) p->link.Write(f);
    }
    // A peer leaves: its player is destroyed for everyone else.
    void LosePeer(Peer* p) {
        if (p->gone) return;
        // Set before anything else so that a nested or repeated call returns at once and the
        // departure is announced only once. The record itself stays, since ReadPeer may still be
        // holding the pointer further up the stack.
        p->gone = true;
        p->link.Drop();
        if (p->player != 0) {
            ToJoinedPeers(Frame{FrameKind::PlayerGone, DPID_SYSMSG, 0, EncodePlayer(p->player, p->flags, p->name)}, p);
            DeliverDestroyed(p->player, p->flags);
            p->player = 0;
        }
    }
    void Sweep() {
        peers.erase(std::remove_if(peers.begin(), peers.end(), [](const auto& p) { return p->gone; }), peers.end());
    }

    bool StartHosting(const DPSESSIONDESC& desc) {
        uint16_t port = kDefaultPlayPort;
        if (!connection.address.empty()) {
            bool ok = false;
            const unsigned p = QString::fromStdString(connection.address).toUInt(&ok);
            // Port 0 is let through here, unlike in ParseHostPort: the system then picks a free
            // port, which ListenPort reports.
            if (!ok || p > 0xFFFF) return false;
            port = static_cast<uint16_t>(p);
        }
        server = new QTcpServer();
        if (!server->listen(QHostAddress::Any, port)) {
            delete server;
            server = nullptr;
            return false;
        }
        QObject::connect(server, &QTcpServer::newConnection, server, [this] { AcceptPeers(); });
        discovery = new QUdpSocket();
        // Sharing the address lets several hosts on one machine use the same discovery port. A
        // failed bind does not stop the hosting; the session can still be reached by "host:port".
        if (discovery->bind(QHostAddress::AnyIPv4, g_discovery_port,
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
            QObject::connect(discovery, &QUdpSocket::readyRead, discovery, [this] { AnswerSearches(); });
        }
        session = desc;
        // The instance passed by the caller is replaced, so each hosted session has its own
        // identity for joiners to ask for.
        session.instance = RandomGuid();
        session.session_name = desc.session_name.substr(0, Cp932CutLength(desc.session_name, kPlaySessionNameMaxBytes));
        role = Role::Host;
        return true;
    }
    void AcceptPeers() {
        Sweep();
        while (server != nullptr && server->hasPendingConnections()) {
            auto peer = std::make_unique<Peer>();
            peer->link.socket = server->nextPendingConnection();
            // Qt makes the server the parent of its sockets and would delete them along with it.
            // Without a parent the socket belongs to the Link and is freed through Drop.
            peer->link.socket->setParent(nullptr);
            Peer* p = peer.get();
            // Peers that left are swept away only here and by the caller's operations, never
            // inside a socket's signal (a handler may still be using one).
            QObject::connect(p->link.socket, &QTcpSocket::readyRead, p->link.socket, [this, p] { ReadPeer(p); });
            QObject::connect(p->link.socket, &QTcpSocket::disconnected, p->link.socket, [this, p] {
                // Takes the frames that arrived just before the connection closed, such as a last
                // message, before the player is destroyed.
                ReadPeer(p);
                LosePeer(p);
            });
            peers.push_back(std::move(peer));
        }
    }
    void AnswerSearches() {
        while (discovery != nullptr && discovery->hasPendingDatagrams()) {
            // The limit is well above the 24 bytes of a valid query, so a longer datagram cut to
            // 64 bytes still fails the size test.
            const QNetworkDatagram d = discovery->receiveDatagram(64);
            const QByteArray q = d.data();
            if (q.size() != static_cast<int>(kMagicBytes + 16) || std::memcmp(q.data(), kQueryMagic, kMagicBytes) != 0)
                continue;
            if (std::memcmp(q.data() + kMagicBytes, session.application.bytes, 16) != 0) continue;
            // The stored session does not track its player count, so each answer goes out from a
            // copy with the count filled in.
            DPSESSIONDESC now = session;
            now.current_players = CurrentPlayers();
            const std::string answer = std::string(kAnswerMagic, kMagicBytes) + EncodeSession(now, server->serverPort());
            discovery->writeDatagram(answer.data(), static_cast<qint64>(answer.size()), d.senderAddress(),
                                     static_cast<quint16>(d.senderPort()));
        }
    }
    void ReadPeer(Peer* p) {
        if (p->gone || p->link.socket == nullptr) return;
        const QByteArray bytes = p->link.socket->readAll();
        // TCP keeps no message boundaries: one read may bring half a frame or several. Whole
        // frames are taken in order and the remainder waits in the buffer for the next read.
        p->link.in.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        Frame f;
        for (;;) {
            const FrameRead r = TakeFrame(&p->link.in, &f);
            if (r == FrameRead::NeedMore) return;
            if (r == FrameRead::Malformed || !HandlePeerFrame(p, f)) {
                LosePeer(p);
                return;
            }
            // A handled frame may itself end the peer, as a Query or a refused Join does; whatever
            // follows in the buffer is then ignored.
            if (p->gone) return;
        }
    }
    // Answers false when the frame does not belong (the peer is then cut off).
    bool HandlePeerFrame(Peer* p, const Frame& f) {
        switch (f.kind) {
        case FrameKind::Query: {
            if (f.payload.size() != 16 || std::memcmp(f.payload.data(), session.application.bytes, 16) != 0) return false;
            DPSESSIONDESC now = session;
            now.current_players = CurrentPlayers();
            p->link.Write(Frame{FrameKind::SessionInfo, 0, 0, EncodeSession(now, server->serverPort())});
            // LosePeer aborts the socket, so the answer has to be written out first. The same
            // holds for a refused Join below.
            p->link.Flush();
            LosePeer(p);
            return true;
        }
        case FrameKind::Join: {
            if (p->joined || f.payload.size() != 32) return false;
            const bool app_ok = std::memcmp(f.payload.data(), session.application.bytes, 16) == 0;
            GUID instance;
            // The payload is the application GUID in bytes 0-15 and the wanted instance in bytes
            // 16-31. A null instance means whichever session is hosted here.
            std::memcpy(instance.bytes, f.payload.data() + 16, 16);
            HRESULT refusal = DP_OK;
            // The newcomer is not counted yet when the limit is tested: with max_players 4, a host
            // and three joined peers make 4 >= 4, and the next one is refused.
            if (!app_ok || (instance != GUID_NULL && instance != session.instance)) refusal = DPERR_NOSESSIONS;
            else if ((session.flags & DPSESSION_JOINDISABLED) != 0 || CurrentPlayers() >= session.max_players)
                refusal = DPERR_ACCESSDENIED;
            if (refusal != DP_OK) {
                std::string reason;
                PutU32(&reason, static_cast<uint32_t>(refusal));
                p->link.Write(Frame{FrameKind::JoinRefused, 0, 0, reason});
                p->link.Flush();
                LosePeer(p);
                return true;
            }
            // Set before counting, so the description sent back already includes the new peer.
            p->joined = true;
            DPSESSIONDESC now = session;
            now.current_players = CurrentPlayers();
            p->link.Write(Frame{FrameKind::JoinAccepted, 0, 0, EncodeSession(now, server->serverPort())});
            return true;
        }
        case FrameKind::CreatePlayer: {
            DPID unused = 0;
            DWORD flags = 0;
            std::string name;
            // A peer has to join first and can have one player at a time; the id it sends is
            // ignored, since the host hands them out.
            if (!p->joined || p->player != 0 || !DecodePlayer(f.payload, &unused, &flags, &name)) return false;
            p->player = next_player++;
            // Only the host's own player may be the server player, whatever the joiner asks for.
            p->flags = flags & ~DPPLAYER_SERVERPLAYER;
            p->name = name;
            // Sent before anything else can be addressed to this player, so the joiner knows its
            // id when the first message follows on the same connection.
            p->link.Write(Frame{FrameKind::PlayerId, 0, p->player, EncodePlayer(p->player, p->flags, name)});
            ToJoinedPeers(Frame{FrameKind::PlayerCreated, 0, 0, EncodePlayer(p->player, p->flags, name)}, p);
            DeliverCreated(p->player, p->flags, name);
            return true;
        }
        case FrameKind::DestroyPlayer: {
            // The sender named in the frame must be this connection's own player; a peer that
            // speaks for another is cut off.
            if (p->player == 0 || f.from != p->player) return false;
            ToJoinedPeers(Frame{FrameKind::PlayerGone, 0, 0, EncodePlayer(p->player, p->flags, p->name)}, p);
            DeliverDestroyed(p->player, p->flags);
            p->player = 0;
            return true;
        }
        case FrameKind::Message: {
            if (p->player == 0 || f.from != p->player) return false;
            // A broadcast goes to the host's queue and to the other players, not back to its
            // sender. A message to an unknown id is dropped but the peer is kept, because the
            // target may have left while the message was on its way.
            if (f.to == DPID_ALLPLAYERS) {
                Deliver(f.from, own_player, f.payload);
                ToJoinedPeers(f, p);
            } else if (f.to == own_player) {
                Deliver(f.from, own_player, f.payload);
            } else if (Peer* q = PeerOfPlayer(f.to)) {
                q->link.Write(f);
            }
            return true;
        }
        default:
            return false;
        }
    }

    // ---- joiner ----
    void StartJoin(const QHostAddress& address, uint16_t port, const GUID& instance) {
        host.Drop();
        host.in.clear();
        // The state is set before connecting because LoseHost records a failure only while the
        // role is Joining.
        role = Role::Joining;
        join_result = DPERR_CONNECTING;
        host.socket = new QTcpSocket();
        QTcpSocket* s = host.socket;
        QObject::connect(s, &QTcpSocket::connected, s, [this, instance] {
            std::string payload(reinterpret_cast<const char*>(session.application.bytes), 16);
            payload.append(reinterpret_cast<const char*>(instance.bytes), 16);
            host.Write(Frame{FrameKind::Join, 0, 0, payload});
        });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this] { ReadHost(); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] { LoseHost(); });
        // A broken connection can raise both this signal and disconnected. Whichever comes first
        // drops the link and with it the handlers, so the loss is handled once.
        QObject::connect(s, &QAbstractSocket::errorOccurred, s, [this](QAbstractSocket::SocketError) { LoseHost(); });
        s->connectToHost(address, port);
    }
    void ReadHost() {
        if (host.socket == nullptr) return;
        const QByteArray bytes = host.socket->readAll();
        host.in.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        Frame f;
        for (;;) {
            const FrameRead r = TakeFrame(&host.in, &f);
            if (r == FrameRead::NeedMore) return;
            if (r == FrameRead::Malformed || !HandleHostFrame(f)) {
                LoseHost();
                return;
            }
            // A refusal handled above drops the link, and reading must stop there.
            if (host.socket == nullptr) return;
        }
    }
    bool HandleHostFrame(const Frame& f) {
        switch (f.kind) {
        case FrameKind::JoinAccepted: {
            uint16_t port = 0;
            DPSESSIONDESC d;
            if (role != Role::Joining || !DecodeSession(f.payload, &d, &port)) return false;
            // Replaces the whole local description, so a join made with a null instance learns the
            // real one here.
            session = d;
            role = Role::Joined;
            join_result = DP_OK;
            return true;
        }
        case FrameKind::JoinRefused:
            if (role != Role::Joining || f.payload.size() != 4) return false;
            join_result = static_cast<HRESULT>(GetU32(f.payload.data()));
            role = Role::None;
            // Dropping the link at once keeps the host's own disconnect from replacing the refusal
            // code with DPERR_NOCONNECTION.
            host.Drop();
            return true;
        case FrameKind::PlayerId: {
            DPID id = 0;
            DWORD flags = 0;
            std::string name;
            // CreatePlayer sets asked_player to 0 before asking, so an id that was not asked for,
            // or a second one, ends the connection.
            if (role != Role::Joined || asked_player != 0 || !DecodePlayer(f.payload, &id, &flags, &name)) return false;
            if (id < 2) return false;
            // The host may write to the new player at once: its messages follow in this read.
            asked_player = id;
            own_player = id;
            return true;
        }
        case FrameKind::PlayerCreated:
        case FrameKind::PlayerGone: {
            DPID id = 0;
            DWORD flags = 0;
            std::string name;
            if (role != Role::Joined || !DecodePlayer(f.payload, &id, &flags, &name)) return false;
            if (f.kind == FrameKind::PlayerCreated) DeliverCreated(id, flags, name);
            else DeliverDestroyed(id, flags);
            return true;
        }
        case FrameKind::Message: {
            // The host may write to the new player in the same burst as its id, before
            // CreatePlayer has returned here: the id it was given is already its own.
            const DPID me = own_player != 0 ? own_player : asked_player;
            if (role != Role::Joined || me == 0) return false;
            // A broadcast is queued under this player's own id, so the caller sees itself as the
            // receiver.
            Deliver(f.from, f.to == DPID_ALLPLAYERS ? me : f.to, f.payload);
            return true;
        }
        default:
            return false;
        }
    }
    // The connection to the host ended: while joining the join fails; once joined the server
    // player is destroyed and the session is lost.
    void LoseHost() {
        host.Drop();
        if (role == Role::Joining) {
            join_result = DPERR_NOCONNECTION;
            role = Role::None;
        } else if (role == Role::Joined) {
            role = Role::Lost;
            // Without a player nothing is queued, and the loss shows only in the results of later
            // calls. Messages queued earlier can still be received.
            if (own_player != 0) {
                DeliverDestroyed(DPID_SERVERPLAYER, DPPLAYER_SERVERPLAYER);
                DeliverSessionLost();
            }
        }
    }

    // ---- the search ----
    void Remember(const DPSESSIONDESC& d, const QHostAddress& address, uint16_t port) {
        if (d.application != session.application) return;
        // Answers from the broadcast and from the direct query for the same session share one
        // entry; the latest one sets its address and port.
        FoundSession& s = found[std::string(reinterpret_cast<const char*>(d.instance.bytes), 16)];
        s.desc = d;
        s.address = address;
        s.port = port;
        s.seen.start();
    }
    void StartSearch() {
        searching = true;
        if (search_socket == nullptr) {
            search_socket = new QUdpSocket();
            // Port 0 takes any free port; hosts reply to the address and port a query came from.
            search_socket->bind(QHostAddress::AnyIPv4, 0);
            QObject::connect(search_socket, &QUdpSocket::readyRead, search_socket, [this] { ReadAnswers(); });
        }
    }
    void StopSearch() {
        searching = false;
        // The found sessions are kept, so Open can still join one of them after the search has
        // stopped.
        if (search_socket != nullptr) {
            search_socket->disconnect();
            search_socket->deleteLater();
            search_socket = nullptr;
        }
        direct.Drop();
    }
    void SendQueries() {
        // Callers are expected to ask for the list again and again; however often they do, a new
        // round starts only after 1000 ms.
        if (last_query.isValid() && last_query.elapsed() < kQueryEveryMs) return;
        last_query.start();
        const std::string q = std::string(kQueryMagic, kMagicBytes) +
                              std::string(reinterpret_cast<const char*>(session.application.bytes), 16);
        if (search_socket != nullptr) {
            search_socket->writeDatagram(q.data(), static_cast<qint64>(q.size()), QHostAddress::Broadcast, g_discovery_port);
        }
        QString host_name;
        uint16_t port = 0;
        direct.Drop(); // a query not answered within the round is given up
        // When the connection names a host, it is also asked over TCP, which works where
        // broadcasts do not reach.
        if (ParseHostPort(connection.address, &host_name, &port)) {
            direct.in.clear();
            direct.socket = new QTcpSocket();
            QTcpSocket* s = direct.socket;
            QObject::connect(s, &QTcpSocket::connected, s, [this] {
                direct.Write(Frame{FrameKind::Query, 0, 0,
                                   std::string(reinterpret_cast<const char*>(session.application.bytes), 16)});
            });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this] { ReadDirectAnswer(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this] { direct.Drop(); });
            QObject::connect(s, &QAbstractSocket::errorOccurred, s, [this](QAbstractSocket::SocketError) { direct.Drop(); });
            s->connectToHost(host_name, port);
        }
    }
    void ReadAnswers() {
        while (search_socket != nullptr && search_socket->hasPendingDatagrams()) {
            const QNetworkDatagram d = search_socket->receiveDatagram(1024);
            const QByteArray a = d.data();
            if (a.size() < static_cast<int>(kMagicBytes) || std::memcmp(a.data(), kAnswerMagic, kMagicBytes) != 0) continue;
            DPSESSIONDESC desc;
            uint16_t port = 0;
            if (DecodeSession(std::string(a.data() + kMagicBytes, static_cast<size_t>(a.size()) - kMagicBytes), &desc, &port))
                Remember(desc, d.senderAddress(), port);
        }
    }
    void ReadDirectAnswer() {
        if (direct.socket == nullptr) return;
        const QByteArray bytes = direct.socket->readAll();
        direct.in.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        Frame f;
        const FrameRead r = TakeFrame(&direct.in, &f);
        if (r == FrameRead::NeedMore) return;
        DPSESSIONDESC desc;
        uint16_t port = 0;
        // The address comes from the connection and the port from the payload, as with the
        // broadcast answers.
        if (r == FrameRead::Complete && f.kind == FrameKind::SessionInfo && DecodeSession(f.payload, &desc, &port))
            Remember(desc, direct.socket->peerAddress(), port);
        // The host closes the connection after its answer; the socket goes with that.
    }

    void Shutdown(bool flush) {
        StopSearch();
        // With flush set, the peers are waited for one after another, up to 2000 ms each, so three
        // stalled peers can hold this up for 6 seconds. Dropping a link raises no signals, so no
        // departures are queued.
        for (auto& p : peers) {
            if (flush) p->link.Flush();
            p->link.Drop();
        }
        peers.clear();
        if (flush) host.Flush();
        host.Drop();
        if (server != nullptr) {
            // The handler captures this object, while the server itself lives on until the event
            // loop deletes it.
            server->disconnect();
            server->close();
            server->deleteLater();
            server = nullptr;
        }
        if (discovery != nullptr) {
            discovery->disconnect();
            discovery->deleteLater();
            discovery = nullptr;
        }
    }
};

// The sockets and PumpUntil need a Qt application object, so it has to exist before any other
// call.
DirectPlay::DirectPlay() : impl_(std::make_unique<Impl>()) { plat::EnsureApplication(); }
DirectPlay::~DirectPlay() { Close(); }

HRESULT DirectPlay::EnumConnections(const GUID& application,
                                    const std::function<bool(const DPCONNECTION&, const std::string&)>& callback) {
    impl_->session.application = application;
    // TCP/IP is the only provider, so there is no further entry that the callback's answer could
    // stop.
    callback(DPCONNECTION{DPSPGUID_TCPIP, ""}, Utf8ToCp932("ＴＣＰ／ＩＰ接続"));
    return DP_OK;
}

HRESULT DirectPlay::InitializeConnection(const DPCONNECTION& connection) {
    if (connection.service_provider != DPSPGUID_TCPIP) return DPERR_INVALIDPARAMS;
    if (impl_->role == Impl::Role::Host || impl_->role == Impl::Role::Joined) return DPERR_ACCESSDENIED;
    // The address is stored unchecked because its form depends on what follows: a bare port for
    // hosting, "host:port" for joining. A bad one shows up only in Open.
    impl_->connection = connection;
    impl_->initialised = true;
    return DP_OK;
}

HRESULT DirectPlay::EnumSessions(const DPSESSIONDESC& filter, DWORD /*timeout_ms*/,
                                 const std::function<bool(const DPSESSIONDESC*, DWORD)>& callback, DWORD flags) {
    Impl& m = *impl_;
    if (!m.initialised) return DPERR_UNINITIALIZED;
    if ((flags & DPENUMSESSIONS_STOPASYNC) != 0) {
        m.StopSearch();
        return DP_OK;
    }
    m.session.application = filter.application;
    // Nothing here waits for answers: the call sends a query when one is due and reports what
    // earlier rounds found. The first call usually lists nothing, and the caller repeats it while
    // events are processed.
    if ((flags & DPENUMSESSIONS_ASYNC) != 0) {
        m.StartSearch();
        m.SendQueries();
    }
    for (auto it = m.found.begin(); it != m.found.end();) {
        if (it->second.seen.elapsed() > kSessionForgetMs) it = m.found.erase(it);
        else ++it;
    }
    for (const auto& [key, s] : m.found) {
        // A callback that answers false also skips the closing DPESC_TIMEDOUT call. It must not
        // call EnumSessions itself, which could erase the entry this loop stands on.
        if (!callback(&s.desc, 0)) return DP_OK;
    }
    callback(nullptr, DPESC_TIMEDOUT);
    return DP_OK;
}

HRESULT DirectPlay::Open(const DPSESSIONDESC& desc, DWORD mode) {
    Impl& m = *impl_;
    if (!m.initialised) return DPERR_UNINITIALIZED;
    const DWORD how = mode & (DPOPEN_JOIN | DPOPEN_CREATE);
    const bool status_only = (mode & DPOPEN_RETURNSTATUS) != 0;
    // With DPOPEN_RETURNSTATUS the caller polls: the first call starts the join and answers
    // DPERR_CONNECTING, and later calls report how it stands.
    if (status_only && how == DPOPEN_JOIN) {
        if (m.role == Impl::Role::Joining) return DPERR_CONNECTING;
        if (m.role == Impl::Role::Joined) return DP_OK;
        // A refusal is final; a host not reachable yet is tried again.
        if (m.role == Impl::Role::None && m.join_result != DP_OK && m.join_result != DPERR_NOCONNECTION &&
            m.join_result != DPERR_CONNECTING)
            return m.join_result;
    }
    if (m.role != Impl::Role::None) return DPERR_ACCESSDENIED;
    if (how == DPOPEN_CREATE) {
        if (desc.max_players == 0) return DPERR_INVALIDPARAMS;
        return m.StartHosting(desc) ? DP_OK : E_FAIL;
    }
    if (how != DPOPEN_JOIN) return DPERR_INVALIDPARAMS;
    QHostAddress address;
    uint16_t port = 0;
    if (desc.instance == GUID_NULL) {
        QString host_name;
        if (!ParseHostPort(m.connection.address, &host_name, &port)) return DPERR_NOSESSIONS;
        // QHostAddress reads numeric addresses and does not look up names, so "localhost" is
        // translated here and other host names end as DPERR_NOSESSIONS.
        address = QHostAddress(host_name == "localhost" ? QStringLiteral("127.0.0.1") : host_name);
        if (address.isNull()) return DPERR_NOSESSIONS;
    } else {
        const auto it = m.found.find(std::string(reinterpret_cast<const char*>(desc.instance.bytes), 16));
        if (it == m.found.end()) return DPERR_NOSESSIONS;
        address = it->second.address;
        port = it->second.port;
    }
    if (desc.application != GUID_NULL) m.session.application = desc.application;
    m.StartJoin(address, port, desc.instance);
    if (status_only) return DPERR_CONNECTING;
    PumpUntil([&m] { return m.role != Impl::Role::Joining; }, kJoinWaitMs);
    // Still Joining means that the wait ran out with neither an answer nor an error. The attempt
    // is cut so that a late acceptance cannot change the role after the failure was reported.
    if (m.role == Impl::Role::Joining) {
        m.host.Drop();
        m.role = Impl::Role::None;
        m.join_result = DPERR_NOCONNECTION;
    }
    return m.join_result;
}

HRESULT DirectPlay::Close() {
    Impl& m = *impl_;
    if (m.role == Impl::Role::None || m.role == Impl::Role::Closed) return DP_OK;
    // Runs before the state is cleared, so messages already sent get their chance to leave.
    // Whatever is still waiting in the receive queue is discarded.
    m.Shutdown(true);
    m.queue.clear();
    m.notice_out = false;
    m.own_player = 0;
    m.role = Impl::Role::Closed;
    return DP_OK;
}

HRESULT DirectPlay::CreatePlayer(DPID* id, const std::string& short_name, DWORD flags) {
    Impl& m = *impl_;
    if (id == nullptr) return DPERR_INVALIDPARAMS;
    if (m.own_player != 0) return DPERR_CANTCREATEPLAYER;
    const std::string name = short_name.substr(0, Cp932CutLength(short_name, kPlayNameMaxBytes));
    if (m.role == Impl::Role::Host) {
        if ((flags & DPPLAYER_SERVERPLAYER) == 0) return DPERR_CANTCREATEPLAYER;
        m.own_player = DPID_SERVERPLAYER;
    } else if (m.role == Impl::Role::Joined) {
        if ((flags & DPPLAYER_SERVERPLAYER) != 0) return DPERR_CANTCREATEPLAYER;
        // Cleared before the request is written, since the wait below takes a nonzero value as the
        // host's answer.
        m.asked_player = 0;
        m.host.Write(Frame{FrameKind::CreatePlayer, 0, 0, EncodePlayer(0, flags, name)});
        PumpUntil([&m] { return m.asked_player != 0 || m.role != Impl::Role::Joined; }, kJoinWaitMs);
        // The id is tested before the role: if it arrived and the connection then broke within the
        // same wait, the call still succeeds and the loss is found in the queue.
        if (m.asked_player == 0) return m.role == Impl::Role::Joined ? DPERR_CANTCREATEPLAYER : DPERR_CONNECTIONLOST;
    } else {
        return DPERR_NOCONNECTION;
    }
    *id = m.own_player;
    return DP_OK;
}

HRESULT DirectPlay::DestroyPlayer(DPID id) {
    Impl& m = *impl_;
    if (id == 0 || id != m.own_player) return DPERR_INVALIDPLAYER;
    // The id the host gave stays in asked_player, so messages already on their way are still
    // queued under it.
    if (m.role == Impl::Role::Joined) m.host.Write(Frame{FrameKind::DestroyPlayer, id, 0, {}});
    m.own_player = 0;
    return DP_OK;
}

HRESULT DirectPlay::Send(DPID from, DPID to, DWORD /*flags*/, const void* data, DWORD size) {
    Impl& m = *impl_;
    if (data == nullptr || size == 0 || size > kPlayMessageMaxBytes) return DPERR_INVALIDPARAMS;
    if (from == 0 || from != m.own_player) return DPERR_INVALIDPLAYER;
    const Frame f{FrameKind::Message, from, to, std::string(static_cast<const char*>(data), size)};
    if (m.role == Impl::Role::Host) {
        // No Peer pointer is held at this point, so departed peers can be freed before the list is
        // searched.
        m.Sweep();
        if (to == DPID_ALLPLAYERS) {
            // The host's own broadcast is not queued for itself, just as a joiner's is not sent
            // back to it.
            m.ToJoinedPeers(f, nullptr);
        } else if (to == m.own_player) {
            m.Deliver(from, to, f.payload);
        } else if (Peer* p = m.PeerOfPlayer(to)) {
            p->link.Write(f);
        } else {
            return DPERR_INVALIDPLAYER;
        }
        return DP_OK;
    }
    if (m.role != Impl::Role::Joined) return DPERR_CONNECTIONLOST;
    // DP_OK means only that the frame was handed to the connection. The joiner does not check the
    // target; the host drops a message for an unknown player.
    m.host.Write(f);
    return DP_OK;
}

HRESULT DirectPlay::Receive(DPID* from, DPID* to, DWORD /*flags*/, void* data, DWORD* size) {
    Impl& m = *impl_;
    if (size == nullptr) return DPERR_INVALIDPARAMS;
    if (m.queue.empty()) {
        // Rearms the notice: the next message delivered posts to the window again.
        m.notice_out = false;
        return DPERR_NOMESSAGES;
    }
    const Incoming& in = m.queue.front();
    // The message stays at the front of the queue. A 40-byte message with a 16-byte buffer sets
    // the size to 40, and a second call with enough room fetches it; null data asks for the size
    // in the same way.
    if (data == nullptr || *size < in.data.size()) {
        *size = static_cast<DWORD>(in.data.size());
        return DPERR_BUFFERTOOSMALL;
    }
    std::memcpy(data, in.data.data(), in.data.size());
    *size = static_cast<DWORD>(in.data.size());
    if (from != nullptr) *from = in.from;
    if (to != nullptr) *to = in.to;
    m.queue.pop_front();
    return DP_OK;
}

void DirectPlay::SetReceiveNotify(HWND window, UINT message) {
    impl_->notify_window = window;
    impl_->notify_message = message;
    // A notice posted to the earlier window no longer counts, so the new window is told at once
    // about messages already waiting.
    impl_->notice_out = false;
    if (window != nullptr && !impl_->queue.empty()) {
        impl_->notice_out = true;
        PostMessage(window, message, 0, 0);
    }
}

HRESULT DirectPlay::SetPlayerData(DPID id, const void* data, DWORD size, DWORD flags) {
    if ((flags & DPSET_LOCAL) == 0 || size > kPlayLocalDataMaxBytes || (size > 0 && data == nullptr))
        return DPERR_INVALIDPARAMS;
    Impl& m = *impl_;
    // A joiner keeps no list of the players in the session, so once joined it accepts any id
    // except 0. The host can check against its peers.
    const bool known = id == m.own_player || id == DPID_SERVERPLAYER || m.PeerOfPlayer(id) != nullptr ||
                       m.role == Impl::Role::Joined;
    if (id == 0 || !known) return DPERR_INVALIDPLAYER;
    m.local_data[id] = std::string(static_cast<const char*>(data), size);
    return DP_OK;
}

HRESULT DirectPlay::GetSessionDesc(DPSESSIONDESC* desc) {
    Impl& m = *impl_;
    if (desc == nullptr) return DPERR_INVALIDPARAMS;
    if (m.role != Impl::Role::Host && m.role != Impl::Role::Joined) return DPERR_NOCONNECTION;
    *desc = m.session;
    // The host's count is current; a joiner gets the one the host sent when it joined.
    if (m.role == Impl::Role::Host) desc->current_players = m.CurrentPlayers();
    return DP_OK;
}

HRESULT DirectPlay::SetSessionDesc(const DPSESSIONDESC& desc) {
    Impl& m = *impl_;
    if (m.role != Impl::Role::Host) return DPERR_ACCESSDENIED;
    if (desc.max_players == 0) return DPERR_INVALIDPARAMS;
    // Only the limit and the flags can change. Name and instance stay, so joiners holding the
    // instance still match. Joined peers are not told, and lowering the limit removes nobody; it
    // only refuses later joins.
    m.session.max_players = desc.max_players;
    m.session.flags = desc.flags;
    return DP_OK;
}

// Gives the port actually bound, which matters when hosting was asked for on port 0, and 0 when
// not hosting.
unsigned short DirectPlay::ListenPort() const {
    return impl_->server != nullptr ? impl_->server->serverPort() : 0;
}
