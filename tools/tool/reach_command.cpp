// velmora-tool reach FILE PARTY: the movement range of one party of a map or game file as it
// stands, as JSON: the party, its weapon, its movement points, and the mark and accumulated cost
// of every hex of the map (rows of the map size; 65535 for unreached).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/game_arenas.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/weapon_access.h"
#include "tools/tool/game_file_load.h"
#include "tools/tool/json_writer.h"
#include "tools/tool/tool_command.h"

namespace {

// The grid words of the map's n x n hexes, one array per row.
template <typename Word> void WriteGrid(JsonWriter& json, const char* key, int size, Word word) {
    const ReachCellRecord* grid = GetReachGrid();
    json.Key(key);
    json.BeginArray();
    for (int y = 0; y < size; ++y) {
        json.BeginArray();
        for (int x = 0; x < size; ++x)
            json.Number(word(grid[y * kMapGrid + x]));
        json.EndArray();
    }
    json.EndArray();
}

// A party's own move: the smaller of its fuel and its loadout's movement points, its own
// nation, no attack positions, enemies in the way.
ReachQuery PartyMoveQuery(uint16_t u, const PartyRecord& party, const WeaponRecord& weapon) {
    const LoadoutRecord* loadout = FindLoadout(&weapon, party.loadout);
    ReachQuery query{};
    query.grid = GetReachGrid();
    query.queue = GetReachQueueBuffer();
    query.startX = party.x;
    query.startY = party.y;
    query.weapon = &weapon;
    const uint16_t fuel = party.fuel;
    const uint16_t move = loadout ? loadout->move : 0;
    query.movePoints = static_cast<int16_t>(std::min(fuel, move));
    query.nation = GetPartyNation(u);
    return query;
}

int RunReach(int argc, char** argv) {
    char* end = nullptr;
    const long index = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
    if (argc != 2 || *end != '\0' || index < 0 || index >= kPartyCount) {
        std::fprintf(stderr, "usage: velmora-tool reach FILE PARTY (a party index 0 to %d)\n", kPartyCount - 1);
        return 2;
    }
    if (!LoadGameFileForTool("reach", argv[0]))
        return 2;
    const uint16_t u = static_cast<uint16_t>(index);
    const PartyRecord party = GetPartyTable()[u];
    const WeaponRecord* weapon = FindWeapon(party.weapon);
    if (!weapon || party.x >= kMapGrid || party.y >= kMapGrid) {
        std::fprintf(stderr, "velmora-tool reach: party %ld is not a used party on the map\n", index);
        FreeGameArenas();
        return 2;
    }
    const ReachQuery query = PartyMoveQuery(u, party, *weapon);
    CalcMoveRange(query);
    const int size = std::max(GetMapSize(), 1);
    JsonWriter json(stdout);
    json.BeginObject();
    json.Key("party");
    json.Number(index);
    json.Key("mover");
    json.Number(party.weapon);
    json.Key("points");
    json.Number(query.movePoints);
    WriteGrid(json, "marks", size, [](const ReachCellRecord& c) { return c.mark; });
    WriteGrid(json, "costs", size, [](const ReachCellRecord& c) { return c.cost; });
    json.EndObject();
    std::fputc('\n', stdout);
    FreeGameArenas();
    return 0;
}

const ToolCommandRegistration kRegistration({"reach", "FILE PARTY",
                                             "print the movement range of a party of a map or game file as JSON",
                                             RunReach});

} // namespace
