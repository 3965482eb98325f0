#pragma once
// What the terrain window and the selected-terrain popup say about a terrain or site kind.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kTerrainWindowKinds = 41;
// The kinds in the window's fixed order (17 is not among them).
const std::array<int, kTerrainWindowKinds>& TerrainWindowKinds();

// One kind's column below its tile and name: per movement type 0..7 the cost ("%3d", "×" when
// impassable) and the defence doubled ("%3d", "－" for kind 18); then sight, income, capacity,
// durability and occupation points for site kinds 27..42, "－" for the others (CP932).
struct TerrainColumn {
    std::string name;
    std::array<std::string, 8> cost;
    std::array<std::string, 8> defence;
    std::array<std::string, 5> site;
};
TerrainColumn BuildTerrainColumn(int kind);
// The built-in weapon whose armament a click on the popup's tile shows: 583 + variant for a
// missile base (38), 590 for a fortress (41); 0xFFFF for any other site type or a variant past 6.
uint16_t SiteArmamentWeapon(int siteType, int variant);
