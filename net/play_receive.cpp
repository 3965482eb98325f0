/*
 * Empties a session's receive queue into a NetGame, telling system messages from players' messages
 * by the sender id. PlayMachine supplies the queue from its own DirectPlay object, then runs the
 * events the messages left pending, and carries the manager's sends, slot marks and closing calls
 * the other way. The slot stored on a player by SetPlayerSlot comes back as local data when that
 * player is destroyed.
 */
#include "net/play_receive.h"

#include <cstring>
#include <string>
#include <vector>

#include "net/net_game.h"
#include "net/play_session.h"
#include "platform/win_queue.h"

int HandPlayMessages(const PlayReceive& receive, NetGame& game) {
    std::vector<uint8_t> buffer(kPlayMessageMaxBytes);
    int taken = 0;
    for (;;) {
        DPID from = 0, to = 0;
        DWORD size = static_cast<DWORD>(buffer.size());
        const HRESULT r = receive(&from, &to, buffer.data(), &size);
        // The message is still queued and size now holds the length it needs, so the same one is
        // asked for again; the larger buffer serves the rest of the pass.
        if (r == DPERR_BUFFERTOOSMALL) {
            buffer.resize(size);
            continue;
        }
        if (r != DP_OK) break;
        ++taken;
        if (from != DPID_SYSMSG) {
            game.OnPlayerMessage(static_cast<int32_t>(from), buffer.data(), size);
            continue;
        }
        DWORD type = 0;
        if (size >= sizeof type) std::memcpy(&type, buffer.data(), sizeof type);
        if (type == DPSYS_CREATEPLAYERORGROUP && size >= sizeof(DPMSG_CREATEPLAYERORGROUP)) {
            DPMSG_CREATEPLAYERORGROUP m;
            std::memcpy(&m, buffer.data(), sizeof m);
            // The name may fill its whole array, so the last byte is forced to a terminator before
            // it is read as a string.
            m.short_name[sizeof m.short_name - 1] = '\0';
            std::string name = m.short_name;
            CutDbcsSafe(&name, 17);
            game.OnPlayerCreated(static_cast<int32_t>(m.player), name.c_str());
        } else if (type == DPSYS_DESTROYPLAYERORGROUP && size >= sizeof(DPMSG_DESTROYPLAYERORGROUP)) {
            DPMSG_DESTROYPLAYERORGROUP m;
            std::memcpy(&m, buffer.data(), sizeof m);
            int32_t slot = -1;
            // The slot stays -1 unless the local data is exactly one int32_t.
            if (m.local_data_size == sizeof slot) std::memcpy(&slot, m.local_data, sizeof slot);
            game.OnPlayerDestroyed(static_cast<int32_t>(m.player), (m.flags & DPPLAYER_SERVERPLAYER) != 0, slot);
        } else if (type == DPSYS_SESSIONLOST) {
            game.OnSessionLost();
        }
    }
    return taken;
}

int PlayMachine::Send(int32_t to, const uint8_t* data, size_t size) {
    return play.Send(id, static_cast<DPID>(to), DPSEND_GUARANTEED, data, static_cast<DWORD>(size)) == DP_OK ? 0 : -1;
}

void PlayMachine::SetPlayerSlot(int32_t playerId, int32_t slot) {
    play.SetPlayerData(static_cast<DPID>(playerId), &slot, sizeof slot, DPSET_LOCAL);
}

void PlayMachine::CloseAdmission() {
    DPSESSIONDESC desc;
    if (play.GetSessionDesc(&desc) != DP_OK) return;
    desc.max_players = kNetSlots;
    desc.flags |= DPSESSION_JOINDISABLED;
    play.SetSessionDesc(desc);
}

void PlayMachine::Close() { play.Close(); }

void PlayMachine::Receive() {
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    HandPlayMessages([this](DPID* from, DPID* to, void* buffer, DWORD* size) {
        return play.Receive(from, to, DPRECEIVE_ALL, buffer, size);
    }, game);
    while (game.PendingEvents()) game.DispatchNetEvent();
}
