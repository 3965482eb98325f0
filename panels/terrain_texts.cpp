/*
 * Prepares the texts for terrain kinds as ready CP932 strings, so the windows that show them need
 * no knowledge of the tables. Movement rows come from the terrain table, site rows from the site
 * type table, and a dash stands where a kind has no value.
 */
#include "panels/terrain_texts.h"

#include <cstdio>

#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "rules/site_type_row.h"

namespace {

constexpr int kNoDefenceKind = 18;
constexpr int kMissileBase = 38;
constexpr int kFortress = 41;

// The buffer holds any int, which takes at most 11 characters and the end mark.
std::string Number(int value, const char* format = "%d") {
    char text[16];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

// The list box is filled in this order, so it decides the columns' sequence from left to right.
const std::array<int, kTerrainWindowKinds>& TerrainWindowKinds() {
    static constexpr std::array<int, kTerrainWindowKinds> kinds = {1,  2,  3,  10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22,
                                                                   23, 24, 25, 26, 7,  8,  4,  5,  6,  9,  27, 28, 29, 30,
                                                                   42, 32, 31, 33, 34, 35, 38, 39, 41, 36, 37, 40, 18};
    return kinds;
}

TerrainColumn BuildTerrainColumn(int kind) {
    TerrainColumn column;
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    // A kind outside the table gives a column of empty strings, not dashes.
    if (terrain == nullptr || kind < 0 || kind >= kTerrainTypeCount) return column;
    const TerrainTypeRecord& t = terrain[kind];
    const std::string dash = Utf8ToCp932("－");
    column.name = FixedFieldToString(t.name, sizeof(t.name));
    column.name.resize(Cp932CutLength(column.name, sizeof(t.name)));
    for (int m = 0; m < kMoveTypeCount; ++m) {
        column.cost[static_cast<size_t>(m)] = t.moveCost[m] == kImpassable ? Utf8ToCp932("×") : Number(t.moveCost[m], "%3d");
        column.defence[static_cast<size_t>(m)] = kind == kNoDefenceKind ? dash : Number(2 * t.defence[m], "%3d");
    }
    SiteTypeRecord s{};
    if (!GetSiteTypeRow(static_cast<uint16_t>(kind), &s)) {
        column.site.fill(dash);
        return column;
    }
    column.site = {Number(s.sightRange[0]), Number(s.income), Number(s.capacity), Number(s.durability),
                   Number(s.occupationPoints)};
    return column;
}

uint16_t SiteArmamentWeapon(int siteType, int variant) {
    if (siteType == kFortress) return 590;
    // Both ends of the variant range are checked, so the result stays within 583..589 and never
    // reaches the fortress's 590.
    if (siteType == kMissileBase && variant >= 0 && variant <= 6) return static_cast<uint16_t>(583 + variant);
    return 0xFFFF;
}
