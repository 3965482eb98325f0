// One machine of a network game on loopback, for the test of several processes: it hosts (or
// joins) a session on the session service, the host sends the 64 x 64 test map's game, every
// machine plays it with the same controllers (nation 1 the host's person, 2 the first joiner's,
// 3 the computer, 4 the third joiner's), people's nations moving scripted orders on their own
// machines and the computer's moving scripted orders on the host, each ending its action phase,
// until the turn limit ends the game; then it prints one digest of the game.
//   net_play_node --host PORT | --join HOST:PORT [--turns N] [--vanish-turn T]
// Exit codes: 0 game over (digest printed), 2 bad arguments or start, 3 the session ended first,
// 4 no progress for too long.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "net/busy_state.h"
#include "net/image_transfer.h"
#include "net/net_game.h"
#include "net/play_receive.h"
#include "net/net_idle_step.h"
#include "net/net_mode.h"
#include "net/relay_events.h"
#include "net/transfer_confirmation.h"
#include "platform/win_play.h"
#include "platform/windows.h"
#include "rules/flow_flags.h"
#include "rules/load_normalise.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/orders.h"
#include "rules/turn_flow.h"
#include "model/byte_digest.h"
#include "scenario/map_files.h"
#include "tests/rules/rule_seams.h"

namespace {

constexpr GUID kNodeGame{{0x4E, 0x4F, 0x44, 0x45, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};


uint64_t Digest() {
    return DigestBytes(LockArenaB(), arena::kSettings, DigestBytes(LockArenaA(), arena::kCellExtra));
}

// The controllers every machine gives the nations of the map.
void SetControllers(int turns) {
    const uint16_t kinds[] = {kControllerNetSlot0, kControllerNetSlot0 + 1, kControllerComputer, kControllerNetSlot0 + 3};
    for (int nation = 1; nation <= kNationCount; ++nation) {
        NationRecord* record = GetNationRecord(nation);
        if (record->controller != kControllerNone && record->controller != kControllerAbsent)
            record->controller = kinds[nation - 1];
    }
    GetMapHeader()->turnLimit = static_cast<uint16_t>(turns);
}

int gMoves = 0;  // the scripted moves this machine's people made

// A person's turn at this machine, or the computer's on the host: a few parties each step aside,
// then the phase ends (the computer's by its end-of-phase order).
void PlayScriptedTurn(bool computer) {
    const MapHeader* header = GetMapHeader();
    const int nation = header->nationOnMove;
    int moved = 0;
    for (uint16_t party = static_cast<uint16_t>((nation - 1) * 200); party < nation * 200 && moved < 3; ++party) {
        const PartyRecord& p = GetPartyTable()[party];
        if (p.weapon == kNoIndex || p.x >= kMapGrid || (p.status & kPartyActed)) continue;
        const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const int turnShift = header->turn % 4;
        for (int k = 0; k < 4; ++k) {
            const int x = p.x + steps[(k + turnShift) % 4][0];
            const int y = p.y + steps[(k + turnShift) % 4][1];
            const CellRecord* cell = GetCellPtr(x, y);
            if (!cell || cell->party != kNoIndex || cell->site < kSiteCount) continue;  // a step onto bare ground
            OrderRecord order = MakeOrder(party, kOrderMove);
            order.hasDestination = 1;
            order.destX = static_cast<uint16_t>(x);
            order.destY = static_cast<uint16_t>(y);
            if (ExecuteOrder(&order)) {
                ++moved;
                ++gMoves;
                break;
            }
        }
    }
    if (computer) EndPhaseOrder();
    else EndActionPhase();
}

} // namespace

int main(int argc, char** argv) {
    std::string host, join;
    int turns = 20, vanishTurn = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--host") host = argv[i + 1];
        else if (option == "--join") join = argv[i + 1];
        else if (option == "--turns") turns = std::atoi(argv[i + 1]);
        else if (option == "--vanish-turn") vanishTurn = std::atoi(argv[i + 1]);
        else return 2;
    }
    if (host.empty() == join.empty()) return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetNetDropLog([](int32_t, const char*) {});
    SetProgramFolder(VELMORA_GAME_DIR);
    if (!AllocGameArenas() || !LoadGameData()) return 2;
    Seams().singleGame = 0;
    Seams().startThink = 1;  // the computer's action phase waits for the host's script
    SetSingleGame(0);
    ResetBusyState();

    NetGame game;
    PlayMachine node(game);
    bool lost = false;
    SetNetGame(&node.game);
    InstallRelayHandlers(node.game);
    const bool isHost = !host.empty();
    const std::string folder = (std::filesystem::temp_directory_path() / ("net_play_node_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    bool installed = false;
    std::optional<TransferConfirmations> confirmations;
    node.game.SetEventHandler(kNetEventTransfer, [&](const NetEvent& e) {
        if (e.argument != 3) return;
        const int kind = InstallReceivedImage(node.game.ReceiveRecord(), folder + "/temp.vez");
        installed = kind != 0;
        node.game.SendReceiveOk(0xFFFF, kind);
    });
    node.game.SetEventHandler(TKCMSG_RECEIVE_OK, [&](const NetEvent& e) {
        ReceiveOkMessage m;
        std::memcpy(&m, e.payload.data(), sizeof m);
        if (confirmations) confirmations->Take(m.slot, e.payload.data(), e.payload.size());
    });
    node.game.SetEventHandler(TKCMSG_DISCCONECT, [&](const NetEvent&) { lost = true; });
    node.game.SetEventHandler(kNetEventSessionLost, [&](const NetEvent&) { lost = true; });

    node.play.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, isHost ? host : join});
    DPSESSIONDESC desc;
    desc.application = kNodeGame;
    desc.max_players = 4;
    desc.session_name = "node";
    // A joiner started before the host listens asks again for a while.
    HRESULT opened = node.play.Open(desc, isHost ? DPOPEN_CREATE : DPOPEN_JOIN);
    for (int tries = 0; opened != DP_OK && !isHost && tries < 50; ++tries) {
        ::usleep(200000);
        opened = node.play.Open(desc, DPOPEN_JOIN);
    }
    if (opened != DP_OK) return 2;
    if (node.play.CreatePlayer(&node.id, "node", isHost ? DPPLAYER_SERVERPLAYER : 0) != DP_OK) return 2;
    node.game.InitSlots(&node, isHost, "node");

    auto lastProgress = std::chrono::steady_clock::now();
    uint64_t lastDigest = 0;
    auto progressing = [&] {
        const uint64_t digest = Digest();
        if (digest != lastDigest || node.game.PendingEvents()) {
            lastDigest = digest;
            lastProgress = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - lastProgress < std::chrono::seconds(20);
    };
    // Set-up: the host waits for three joiners, then sends the game and waits for their word.
    const std::string gamePath = folder + "/start.zoz";
    if (isHost) {
        while ([&] {
            int occupied = 0;
            for (int s = 1; s < kNetSlots; ++s) occupied += (node.game.Slot(s).state & 0x0F) == 1;
            return occupied;
        }() < 3) {
            node.Receive();
            if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(30)) return 4;
        }
        node.game.SendNextMapSelect();
        if (!ReadMapFile(VELMORA_GAME_DIR "/map/test64.vez", nullptr)) return 2;
        RebuildAfterLoad();
        SetControllers(turns);
        if (!WriteGameFile(gamePath.c_str())) return 2;
        const std::optional<OutgoingTransfer> transfer = ReadImageForTransfer(gamePath.c_str(), true);
        if (!transfer) return 2;
        confirmations.emplace(kTransferGameImage);
        node.game.SendTransfer(*transfer);
        while (!confirmations->AllConfirmed(0x0E)) {
            node.Receive();
            if (lost || confirmations->Failed() || !progressing()) return 3;
        }
    } else {
        while (!installed) {
            node.Receive();
            if (lost || !progressing()) return 3;
        }
    }
    ClearNetStartBusy();
    if (isHost) SetContinuePending(1);

    // Play: the host's idle steps run the flow; a person's turn here plays its script.
    size_t continues = 0;
    int scriptedTurn = -1;
    for (;;) {
        node.Receive();
        const MapHeader* header = GetMapHeader();
        if (header->phase == kPhaseGameOver || !CallsStartingWith("game over").empty()) break;
        if (lost) return 3;
        if (vanishTurn != 0 && header->turn >= vanishTurn) _exit(9);
        const int key = header->turn * 8 + header->nationOnMove;
        const bool person = IsHumanNation(header->nationOnMove) != 0;
        const bool computer = isHost && IsComputerActing() && GetNationRecord(header->nationOnMove)->controller == kControllerComputer;
        if (header->phase == kPhaseAction && (person || computer) && !IsNetBusy() && scriptedTurn != key) {
            scriptedTurn = key;
            PlayScriptedTurn(computer);
        }
        // The flow goes on wherever the rules asked the main frame to run it on.
        const size_t asked = CallsStartingWith("continue").size();
        if (asked != continues) {
            continues = asked;
            if (isHost) SetContinuePending(1);
        }
        RunNetIdleStep();
        if (!progressing()) {
            std::fprintf(stderr, "net_play_node: stuck at turn %d nation %d phase %d (busy %u, continue %d)\n",
                         header->turn, header->nationOnMove, header->phase, GetOwnBusyMask(), IsContinuePending());
            return 4;
        }
    }
    std::fprintf(stderr, "net_play_node: slot %d made %d scripted moves\n", node.game.GetOwnPlayerNo(), gMoves);
    // Let the last messages out before leaving.
    for (int i = 0; i < 50; ++i) node.Receive();
    std::printf("digest %016llx turn %d\n", static_cast<unsigned long long>(Digest()), GetMapHeader()->turn);
    if (std::getenv("NODE_DUMP")) {
        const std::string dump = std::string(std::getenv("NODE_DUMP")) + std::to_string(node.game.GetOwnPlayerNo());
        FILE* f = std::fopen(dump.c_str(), "wb");
        std::fwrite(LockArenaA(), 1, arena::kCellExtra, f);
        std::fwrite(LockArenaB(), 1, arena::kSettings, f);
        std::fclose(f);
    }
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
    return 0;
}
