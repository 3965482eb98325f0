// Fuzzing the checks of loaded images and the installers behind them. The input is a list of
// 6-byte patches (a 32-bit offset into the image, taken modulo its size, and a 16-bit word)
// applied to a new, valid map; the patched image goes through the check, with and without the
// problem list, and, when it passes, through the installers, after which the references the
// game follows are walked as the rules walk them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/game_arenas.h"
#include "model/startup_message.h"
#include "scenario/file_error_box.h"
#include "scenario/image_check.h"
#include "scenario/map_accessor.h"
#include "scenario/map_files.h"
#include "scenario/map_image_buffer.h"

void ShowStartupMessage(const char*, const char*) { __builtin_trap(); }
void ShowFileErrorBox(int, const char*) {}
void ShowFileWarningBox(const char*, int) {}

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

const GameImage& BaseGame() {
    static const std::unique_ptr<GameImage> base = [] {
        Require(AllocGameArenas() == 1 && AllocMapImageBuffer() == 1);
        MapAccessor accessor;
        accessor.InitNewMap(1);
        auto game = std::make_unique<GameImage>();
        std::memset(game.get(), 0, sizeof *game);
        std::memcpy(&game->map, GetMapImageBuffer(), sizeof(MapImage));
        // A site, and a carrier on it with one party aboard, give the patches references to bend.
        MapImage& m = game->map;
        m.mapHeader.turn = 1;
        m.mapHeader.nationOnMove = 1;
        m.sites[0].type = 31;
        m.sites[0].owner = 1;
        m.sites[0].x = 2;
        m.sites[0].y = 3;
        for (uint16_t& p : m.sites[0].parties) p = kNoIndex;
        m.cells[3 * kMapGrid + 2] = CellRecord{31, 1, 0, 0, 0, {}};
        for (uint16_t p = 0; p < 2; ++p) {
            PartyRecord& r = m.parties[p];
            r.weapon = static_cast<uint16_t>(10 + p);
            r.x = 2;
            r.y = 3;
            for (uint16_t& c : r.cargo) c = kNoIndex;
            r.carrier = kNoIndex;
            r.destX = kNoIndex;
            r.destY = kNoIndex;
        }
        m.parties[0].cargo[0] = 1;
        m.parties[0].cargoCount = 1;
        m.parties[1].carrier = 0;
        m.parties[1].status = kPartyCarried;
        Require(CheckMapImage(m) == 1);
        return game;
    }();
    return *base;
}

// Walks a carrier's cargo the way party removal recurses through it: a checked image has no
// circle, so the walk ends.
int CargoDepth(const PartyRecord* parties, uint16_t party, int depth) {
    Require(depth <= kPartyCount);
    int deepest = depth;
    for (int j = 0; j < kMaxCargo; ++j) {
        const uint16_t cargo = parties[party].cargo[j];
        if (cargo == kNoIndex || parties[cargo].weapon == kNoIndex) continue;
        const int d = CargoDepth(parties, cargo, depth + 1);
        deepest = d > deepest ? d : deepest;
    }
    return deepest;
}

// What the rules take from the installed tables without testing it again.
void WalkInstalledTables() {
    const SiteRecord* sites = GetSiteTable();
    for (int i = 0; i < kSiteCount; ++i) {
        if (sites[i].type == kNoIndex) continue;
        const CellRecord* cell = GetCellPtr(sites[i].x, sites[i].y);
        Require(cell != nullptr && cell->terrain == sites[i].type && cell->site == i);
        for (uint16_t p : sites[i].parties) Require(p == kNoIndex || p < kPartyCount);
    }
    const PartyRecord* parties = GetPartyTable();
    for (int p = 0; p < kPartyCount; ++p) {
        if (parties[p].weapon == kNoIndex) continue;
        Require(parties[p].weapon < 623 && parties[p].loadout < 4);
        CargoDepth(parties, static_cast<uint16_t>(p), 0);
    }
    const MapHeader* header = GetMapHeader();
    Require(header->turnLimit >= 1 && header->turn <= header->turnLimit && header->turnLimit <= 100);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto game = std::make_unique<GameImage>();
    std::memcpy(game.get(), &BaseGame(), sizeof *game);
    auto* bytes = reinterpret_cast<uint8_t*>(game.get());
    for (size_t at = 0; at + 6 <= size; at += 6) {
        uint32_t offset;
        std::memcpy(&offset, data + at, 4);
        offset %= sizeof(GameImage) - 1;
        std::memcpy(bytes + offset, data + at + 4, 2);
    }

    ImageProblems problems;
    const int listed = CheckMapImage(game->map, &problems);
    const int quick = CheckMapImage(game->map);
    Require(listed == quick && (listed == 1) == problems.empty());

    // The map accessor's recount takes any site type.
    std::memcpy(GetMapImageBuffer(), &game->map, sizeof(MapImage));
    MapAccessor().RecountSiteCounts();

    const uint8_t before = reinterpret_cast<const uint8_t*>(GetMapHeader())[0];
    GetMapHeader()->title[0] = static_cast<char>(before ^ 0x5A);
    const int applied = ApplyGameImage(game.get());
    Require(applied == quick);
    if (!applied) {
        Require(GetMapHeader()->title[0] == static_cast<char>(before ^ 0x5A));  // nothing installed
        return 0;
    }
    WalkInstalledTables();
    Require(ApplyMapImage(&game->map) == 1);
    WalkInstalledTables();
    return 0;
}
