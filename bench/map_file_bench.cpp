// Loading a map file: read, check and install (goal at most 1 ms), and the check of an image
// alone (goal at most 200 µs); saving a game of a built scenario and opening it again (goal at
// most 5 ms each: the save is synced to the disk before it replaces the old file).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "model/game_arenas.h"
#include "scenario/file_error_box.h"
#include "scenario/image_check.h"
#include "scenario/image_install.h"
#include "scenario/map_accessor.h"
#include "scenario/map_files.h"
#include "scenario/map_image_buffer.h"

// The benchmarks show no boxes: the file routines' messages are dropped.
void ShowFileErrorBox(int, const char*) {}
void ShowFileWarningBox(const char*, int) {}

namespace {

// A new map with a site every few hexes and parties on a quarter of the slots, so that every
// loop of the check has records to look at.
MapImage* MakeBusyMap() {
    if (!AllocMapImageBuffer()) return nullptr;
    MapAccessor accessor;
    accessor.InitNewMap(1);
    MapImage* m = GetMapImageBuffer();
    m->mapHeader.turn = 1;
    m->mapHeader.nationOnMove = 1;
    for (int i = 0; i < 200; ++i) {
        const uint16_t x = static_cast<uint16_t>(i % 20 * 3);
        const uint16_t y = static_cast<uint16_t>(i / 20 * 6);
        SiteRecord& s = m->sites[i];
        s.type = static_cast<uint16_t>(27 + i % 16);
        s.owner = static_cast<uint16_t>(i % 6);
        s.x = x;
        s.y = y;
        for (uint16_t& p : s.parties) p = kNoIndex;
        CellRecord& c = m->cells[y * kMapGrid + x];
        c.terrain = s.type;
        c.siteOwner = s.owner;
        c.site = static_cast<uint16_t>(i);
    }
    for (int i = 0; i < kPartyCount; i += 4) {
        PartyRecord& p = m->parties[i];
        p.weapon = static_cast<uint16_t>(i % 600);
        p.strength = 10;
        p.x = static_cast<uint16_t>(i % 64);
        p.y = static_cast<uint16_t>(1 + i / 64 * 4);
        for (uint16_t& c : p.cargo) c = kNoIndex;
        p.carrier = kNoIndex;
        p.destX = kNoIndex;
        p.destY = kNoIndex;
        m->cells[p.y * kMapGrid + p.x].party = static_cast<uint16_t>(i);
    }
    return m;
}

void BM_CheckMapImage(benchmark::State& state) {
    const MapImage* map = MakeBusyMap();
    if (map == nullptr || !CheckMapImage(*map)) {
        state.SkipWithError("the benchmark map is not valid");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(CheckMapImage(*map));
    FreeMapImageBuffer();
}
BENCHMARK(BM_CheckMapImage)->Unit(benchmark::kMicrosecond);

void BM_ReadCheckInstallMapFile(benchmark::State& state) {
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    const MapImage* map = MakeBusyMap();
    if (map == nullptr || !AllocGameArenas() || ::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no game state or no folder for the map file");
        return;
    }
    const std::string path = std::string(folder) + "/bench.vez";
    InstallMapSections(*map, kKeepNothing);
    if (!WriteMapFile(path.c_str())) {
        state.SkipWithError("the benchmark map could not be written");
    } else {
        for (auto _ : state) {
            if (!ReadMapFile(path.c_str(), nullptr)) {
                state.SkipWithError("the benchmark map was refused");
                break;
            }
        }
    }
    ::unlink(path.c_str());
    ::rmdir(folder);
    FreeGameArenas();
    FreeMapImageBuffer();
}
BENCHMARK(BM_ReadCheckInstallMapFile)->Unit(benchmark::kMicrosecond);

// A game file of the first built scenario in a folder of its own: written once by `save`, then
// saved (0) or opened (1) in the loop.
void GameFileRound(benchmark::State& state) {
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    const std::string map = std::string(VELMORA_GAME_DIR) + "/map/第２次朝鮮戦争・ソウル奪回戦.vez";
    if (!AllocGameArenas() || ::mkdtemp(folder) == nullptr || !ReadMapFile(map.c_str(), nullptr)) {
        state.SkipWithError("no game state, no folder or no scenario map");
        FreeGameArenas();
        return;
    }
    const std::string path = std::string(folder) + "/bench.ves";
    const bool opening = state.range(0) == 1;
    if (!WriteGameFile(path.c_str())) state.SkipWithError("the game file could not be written");
    else {
        for (auto _ : state) {
            if (!(opening ? ReadGameFile(path.c_str(), nullptr) : WriteGameFile(path.c_str()))) {
                state.SkipWithError("the game file was refused");
                break;
            }
        }
    }
    ::unlink(path.c_str());
    ::rmdir(folder);
    FreeGameArenas();
}
BENCHMARK(GameFileRound)->Name("BM_SaveGameFile")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameFileRound)->Name("BM_OpenGameFile")->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
