#pragma once
// Handing what a machine's session received to its network game manager: players' messages to
// the decoder, the system messages as a player joining, a player leaving (with the slot kept as
// its local data) and the session lost.
#include <functional>

#include "net/net_game.h"
#include "platform/win_play.h"


// Takes the oldest message waiting, as DirectPlay::Receive does (DPRECEIVE_ALL).
using PlayReceive = std::function<HRESULT(DPID* from, DPID* to, void* buffer, DWORD* size)>;

// Hands every message waiting to `game`; the number handed over.
int HandPlayMessages(const PlayReceive& receive, NetGame& game);

// One machine's manager over a session service object of its own (for machines the lobby's
// session object does not hold: several in one process, or a scripted machine): the link the
// manager sends through and the pass that hands it what arrived.
class PlayMachine : public NetLink {
public:
    DirectPlay play;
    DPID id = 0;  // the local player
    NetGame& game;
    explicit PlayMachine(NetGame& manager) : game(manager) {}
    int Send(int32_t to, const uint8_t* data, size_t size) override;
    void SetPlayerSlot(int32_t playerId, int32_t slot) override;
    void CloseAdmission() override;
    void Close() override;
    // Pumps the sockets, hands every message waiting to the manager and runs its events.
    void Receive();
};
