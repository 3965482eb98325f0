// velmora-tool order FILE ORDER.json OUT: executes one order record on a map or game file and
// writes the resulting game file. The order is a JSON object of whole numbers with the keys
// party, has_destination, dest_x, dest_y, type, target_x, target_y, carrier, answer and seed (the
// order record without its local pointers; party and type are required). The order runs in the
// action phase of its party's nation with the computer acting, so no dialog opens; the battles of
// this game on one machine draw from the standard generator seeded with the order's seed, so a
// run repeats. A map that has not started is first prepared as a new game is. An order the rules
// refuse leaves the game unchanged: nothing is written, the reason goes to stderr, exit status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "rules/flow_flags.h"
#include "rules/game_setup.h"
#include "rules/orders.h"
#include "rules/sighting.h"
#include "rules/turn_flow.h"
#include "scenario/map_files.h"
#include "tools/tool/game_file_load.h"
#include "tools/tool/order_json.h"
#include "tools/tool/tool_command.h"

namespace {

constexpr size_t kMaxOrderFileBytes = 4096;

bool ReadOrderFile(const char* path, OrderRecord* order) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file)
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file || text.size() > kMaxOrderFileBytes) {
        std::fprintf(stderr, "velmora-tool order: %s: not a readable order file of at most %zu bytes\n", path,
                     kMaxOrderFileBytes);
        return false;
    }
    std::string error;
    if (!ParseOrderJson(text, order, &error)) {
        std::fprintf(stderr, "velmora-tool order: %s: %s\n", path, error.c_str());
        return false;
    }
    return true;
}

// The blocks an order changes: header, sites, nations, cells, parties and statistics.
std::vector<uint8_t> GameBlocks() {
    std::vector<uint8_t> bytes(LockArenaA(), LockArenaA() + arena::kCellExtra);
    bytes.insert(bytes.end(), LockArenaB(), LockArenaB() + arena::kSettings);
    return bytes;
}

int Refuse(const char* why) {
    std::fprintf(stderr, "velmora-tool order: refused: %s\n", why);
    FreeGameArenas();
    return 1;
}

int RunOrderCommand(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-tool order FILE ORDER.json OUT\n");
        return 2;
    }
    OrderRecord order{};
    if (!ReadOrderFile(argv[1], &order))
        return 2;
    if (!LoadGameFileForTool("order", argv[0]))
        return 2;
    MapHeader* header = GetMapHeader();
    if (header->gameStarted == 0) {
        InitSitesFromTypes();
        InitNations();
        BeginGame();
        ComputeSighting();
    }
    // The action phase of the party's nation, played by the computer.
    const uint16_t nation = GetPartyNation(order.party);
    if (nation >= 1 && nation <= kNationCount)
        header->nationOnMove = nation;
    header->phase = kPhaseAction;
    SetComputerActing(1);
    SeedStandardRandom(order.seed);
    if (const char* why = CheckOrder(order))
        return Refuse(why);
    const std::vector<uint8_t> before = GameBlocks();
    if (!ExecuteOrder(&order) || GameBlocks() == before)
        return Refuse("the rules did not carry the order out; nothing changed");
    if (!WriteGameFile(argv[2])) {
        std::fprintf(stderr, "velmora-tool order: %s: cannot write the game file\n", argv[2]);
        FreeGameArenas();
        return 2;
    }
    FreeGameArenas();
    return 0;
}

const ToolCommandRegistration kRegistration(
    {"order", "FILE ORDER.json OUT",
     "execute one order record (JSON: party, has_destination, dest_x, dest_y, type, target_x, target_y, "
     "carrier, answer, seed) in its nation's action phase and write the resulting game file",
     RunOrderCommand});

} // namespace
