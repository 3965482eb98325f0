/*
 * Turns a readable list of terrain rows into the fixed-layout records that the rest of the model
 * reads. The rows keep UTF-8 names and only three defence values; the first request converts them
 * all, and later requests get the same table.
 */
#include "model/terrain_table.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/codec/cp932.h"

namespace {

// Short name that keeps the cost columns below aligned.
constexpr uint16_t X = kImpassable;

// One row as written: name, movement cost per movement type 0..7, defence of movement types
// 2, 3 and 4 (the other movement types have no terrain defence).
struct TerrainRow {
    // UTF-8 here; BuildTable converts it to CP932.
    const char* name;
    uint16_t cost[kMoveTypeCount];
    uint16_t defence2, defence3, defence4;
};

// The position of a row is its terrain type, so rows must not be reordered or inserted: the
// capital has to stay at 27 to match the site types. A missing row would still compile and leave a
// zeroed one at the end. Row 0 has cost 0, not X, for every movement type. In row 13, {1, 2, X, X,
// 3, X, X, X} lets movement type 1 enter for 2 and type 4 for 3, while types 2 and 3 are barred.
constexpr TerrainRow kRows[kTerrainTypeCount] = {
    {"進入禁止", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
    {"平地", {1, 1, 1, 2, 1, 2, X, X}, 0, 0, 10},
    {"荒地", {1, 1, 2, 3, 2, X, X, X}, 10, 10, 25},
    {"湿地", {1, 1, 2, 3, 2, 2, X, X}, 0, 0, 0},
    {"湖", {1, 1, X, X, X, 1, X, X}, 0, 0, 0},
    {"浅瀬", {1, 1, 2, 2, 2, 1, 2, 3}, 0, 0, 0},
    {"浅い海", {1, 1, 3, 3, 2, 1, 2, 2}, 0, 0, 0},
    {"川", {1, 1, 2, 2, 2, 2, X, X}, 0, 0, 0},
    {"深い河", {1, 1, 3, 3, 2, 1, 3, X}, 0, 0, 0},
    {"海", {1, 1, X, X, X, 1, 1, 1}, 0, 0, 0},
    {"林", {1, 1, 2, 2, 1, X, X, X}, 20, 20, 35},
    {"森", {1, 1, 3, 3, 2, X, X, X}, 30, 30, 45},
    {"丘", {1, 1, 2, 3, 2, X, X, X}, 30, 30, 45},
    {"山", {1, 2, X, X, 3, X, X, X}, 35, 35, 50},
    {"山岳", {1, X, X, X, X, X, X, X}, 45, 45, 60},
    {"砂漠", {1, 1, 1, 2, 2, X, X, X}, 0, 0, 0},
    {"砂丘", {1, 1, 2, 3, 3, X, X, X}, 10, 10, 25},
    {"市街地DY", {1, 1, 2, 3, 1, X, X, X}, 20, 20, 45},
    {"道路", {1, 1, 1, 1, 1, X, X, X}, 0, 0, 0},
    {"降雪平地", {1, 1, 1, 2, 1, 3, X, X}, 0, 0, 10},
    {"降雪荒地", {1, 1, 2, 3, 2, X, X, X}, 10, 10, 25},
    {"降雪湿地", {1, 1, 3, 3, 2, 3, X, X}, 0, 0, 0},
    {"降雪林", {1, 1, 2, 3, 2, X, X, X}, 20, 20, 35},
    {"降雪森", {1, 1, 3, 3, 2, X, X, X}, 30, 30, 45},
    {"降雪丘", {1, 1, 3, 3, 2, X, X, X}, 30, 30, 45},
    {"降雪山", {1, 2, X, X, 2, X, X, X}, 35, 35, 50},
    {"降雪山岳", {1, X, X, X, X, X, X, X}, 45, 45, 60},
    {"首都", {1, 1, 1, 1, 1, X, X, X}, 60, 60, 60},
    {"大都市", {1, 1, 1, 1, 1, X, X, X}, 40, 40, 50},
    {"中都市", {1, 1, 1, 1, 1, X, X, X}, 30, 30, 40},
    {"小都市", {1, 1, 1, 1, 1, X, X, X}, 20, 20, 30},
    {"港湾", {1, 1, 1, 1, 1, 2, 2, 2}, 30, 30, 40},
    {"空港", {1, 1, 1, 1, 1, X, X, X}, 20, 20, 30},
    {"工場", {1, 1, 1, 1, 1, X, X, X}, 30, 30, 40},
    {"油田", {1, 1, 1, 1, 1, X, X, X}, 20, 20, 30},
    {"原発", {1, 1, 1, 1, 1, X, X, X}, 0, 0, 10},
    {"ダム", {1, 1, 1, 1, 1, X, X, X}, 0, 0, 10},
    {"橋", {1, 1, 1, 1, 1, 2, X, X}, 0, 0, 10},
    {"ﾐｻｲﾙ基地", {1, 1, 1, 1, 1, X, X, X}, 10, 10, 20},
    {"ﾐｻｲﾙ基地", {1, 1, 1, 1, 1, X, X, X}, 10, 10, 20},
    {"トンネル", {1, 1, 1, 1, 1, X, X, X}, 10, 10, 20},
    {"要塞", {1, 1, 2, 3, 1, X, X, X}, 60, 60, 60},
    {"市街地", {1, 1, 1, 1, 1, X, X, X}, 30, 30, 40},
};

std::array<TerrainTypeRecord, kTerrainTypeCount> BuildTable() {
    std::array<TerrainTypeRecord, kTerrainTypeCount> table{};
    for (int i = 0; i < kTerrainTypeCount; ++i) {
        TerrainTypeRecord& record = table[i];
        // Field width counts CP932 bytes, not characters: the half-width katakana in the missile
        // base name take one byte each, the kanji two.
        StringToFixedField(Utf8ToCp932(kRows[i].name), record.name, sizeof record.name);
        std::memcpy(record.moveCost, kRows[i].cost, sizeof record.moveCost);
        const TerrainRow& row = kRows[i];
        // Spreads the three values over the eight movement types. Row 1 with 0, 0, 10 gives
        // defence 10 to movement type 4 and 0 to all others.
        const uint16_t defence[kMoveTypeCount] = {0, 0, row.defence2, row.defence3, row.defence4, 0, 0, 0};
        std::memcpy(record.defence, defence, sizeof record.defence);
    }
    return table;
}

} // namespace

const TerrainTypeRecord* GetBuiltInTerrainTable() {
    // Being static, the array outlives the call, so the returned pointer stays valid while the
    // program runs.
    static const std::array<TerrainTypeRecord, kTerrainTypeCount> table = BuildTable();
    return table.data();
}
