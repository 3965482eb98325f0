// Network play on loopback: four machines in one process (a host and three joiners, each with its
// own manager over the session service's TCP star). An order a joiner requests reaches the
// host, which passes it on to the other two (goal at most 1 ms from the request to the last
// arrival); the host's game of the 64 x 64 test map coded, sent, reassembled, decoded, checked and
// installed on a joiner (goal at most 50 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/test_game_image.h"
#include "model/game_arenas.h"
#include "net/image_transfer.h"
#include "net/net_game.h"
#include "net/play_receive.h"
#include "platform/win_play.h"
#include "platform/windows.h"

namespace {

constexpr GUID kBenchGame{{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6}};

// One machine: its manager over its own session service.
struct Machine : PlayMachine {
    NetGame manager;
    Machine() : PlayMachine(manager) {}
};

struct Star {
    std::vector<std::unique_ptr<Machine>> machines;
    Star() {
        if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
        for (int i = 0; i < 4; ++i) machines.push_back(std::make_unique<Machine>());
        Machine& host = *machines[0];
        host.play.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, "0"});
        DPSESSIONDESC desc;
        desc.application = kBenchGame;
        desc.max_players = 4;
        desc.session_name = "bench";
        host.play.Open(desc, DPOPEN_CREATE);
        host.play.CreatePlayer(&host.id, "host", DPPLAYER_SERVERPLAYER);
        host.game.InitSlots(&host, true, "host");
        const std::string address = "127.0.0.1:" + std::to_string(host.play.ListenPort());
        for (int i = 1; i < 4; ++i) {
            Machine& m = *machines[i];
            m.play.InitializeConnection(DPCONNECTION{DPSPGUID_TCPIP, address});
            DPSESSIONDESC join;
            join.application = kBenchGame;
            m.play.Open(join, DPOPEN_JOIN);
            m.play.CreatePlayer(&m.id, "joiner", 0);
            m.game.InitSlots(&m, false, "joiner");
        }
        PumpUntil([&] {
            for (int i = 1; i < 4; ++i)
                if (machines[i]->game.GetOwnPlayerNo() < 1) return false;
            return true;
        });
    }
    // Pumps the sockets (as the message loop does) until `done`.
    template <typename Done>
    void PumpUntil(Done done) {
        MSG m;
        for (int spins = 0; !done() && spins < 2000000; ++spins) {
            PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
            for (auto& machine : machines) machine->Receive();
        }
    }
    Machine& operator[](int i) { return *machines[static_cast<size_t>(i)]; }
};

void BM_OrderRelayedFromAJoinerThroughTheHostToTheOthers(benchmark::State& state) {
    Star star;
    int arrived = 0;
    star[0].game.SetEventHandler(TKCMSG_ORDER_REQUEST, [&](const NetEvent& e) {
        OrderRelayRecord record;
        std::memcpy(&record, e.payload.data() + sizeof(RelayHead), sizeof record);
        star[0].game.SendOrder(TKCMSG_ORDER, record, {});
    });
    for (int i = 2; i < 4; ++i) star[i].game.SetEventHandler(TKCMSG_ORDER, [&](const NetEvent&) { ++arrived; });
    OrderRelayRecord record{};
    record.nation = 2;
    for (auto _ : state) {
        arrived = 0;
        star[1].game.SendOrder(TKCMSG_ORDER_REQUEST, record, {});
        star.PumpUntil([&] { return arrived == 2; });
        if (arrived != 2) state.SkipWithError("the order did not arrive");
    }
}
BENCHMARK(BM_OrderRelayedFromAJoinerThroughTheHostToTheOthers)->Unit(benchmark::kMicrosecond);

void BM_GameOfTheTestMapTransferredAndInstalled(benchmark::State& state) {
    const std::vector<uint8_t> image = TestGameImage();
    if (image.empty()) {
        state.SkipWithError("the test map did not load");
        return;
    }
    Star star;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("velmora-net-bench-" + std::to_string(::getpid()) + ".vez")).string();
    int installed = 0;
    star[1].game.SetEventHandler(kNetEventTransfer, [&](const NetEvent& e) {
        if (e.argument == 3) installed = InstallReceivedImage(star[1].game.ReceiveRecord(), path);
    });
    for (auto _ : state) {
        installed = 0;
        star[0].game.SendTransfer(MakeImageTransfer(0, kTransferGameImage, image));
        star.PumpUntil([&] { return installed != 0; });
        if (installed != kTransferGameImage) state.SkipWithError("the game was not installed");
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_GameOfTheTestMapTransferredAndInstalled)->Unit(benchmark::kMillisecond);

} // namespace
