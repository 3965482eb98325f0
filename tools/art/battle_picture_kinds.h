#pragma once
// The kinds of weapon picture of the battle scene: every weapon of a kind shares its pictures
// "real%03dr.bmp" (seen from behind, as the attacker) and "real%03df.bmp" (seen from the front, as
// the defender), the number being the kind's index here. The data-set builder gives every weapon
// the kind of its class (WeaponRecord +262) unless its block names one; the artwork builder draws
// each kind from data/art/battle/weapons/<name>_rear.svg and <name>_front.svg at its size.
#include <array>
#include <string_view>

struct BattlePictureKind {
    std::string_view name;       // source file stem, and the name a weapon source may give
    std::array<int, 4> classes;  // weapon class codes drawn with this picture; -1 pads
    int width;                   // picture size in pixels (the formations place pictures 40 to
    int height;                  // 80 pixels apart, and one ship picture up to 240 wide)
};

inline constexpr int kBattlePictureKindCount = 26;

inline constexpr std::array<BattlePictureKind, kBattlePictureKindCount> kBattlePictureKinds = {{
    {"fighter", {0, 1, 2, -1}, 56, 36},        // interceptors, fighters, fighter-attack aircraft
    {"attacker", {3, -1, -1, -1}, 56, 36},     // attack aircraft: straight wings, engines by the tail
    {"bomber", {4, -1, -1, -1}, 64, 36},       // four engines under long swept wings
    {"patrol", {5, 6, 7, 8}, 64, 36},          // electronic warfare, early warning, reconnaissance, ASW patrol
    {"airlifter", {9, 10, -1, -1}, 64, 40},    // transports and tankers: high wing, T tail
    {"gunship", {11, 14, -1, -1}, 56, 36},     // attack and scout helicopters: narrow, stub wings
    {"helicopter", {12, 13, 15, 16}, 56, 40},  // transport, heavy-lift, ASW and patrol helicopters
    {"tank", {17, 21, -1, -1}, 72, 44},        // tanks and tank destroyers: low turret, long gun
    {"ifv", {18, -1, -1, -1}, 72, 44},         // infantry fighting vehicles: small turret, cannon
    {"apc", {19, 20, -1, -1}, 72, 44},         // personnel carriers and scout cars on wheels
    {"spg", {22, -1, -1, -1}, 72, 44},         // self-propelled guns: big box turret, heavy barrel
    {"fieldgun", {23, -1, -1, -1}, 72, 44},    // towed guns: trail legs and shield
    {"rocket", {24, -1, -1, -1}, 72, 44},      // rocket launchers: tube box on a truck
    {"airdefence", {25, 26, 27, 32}, 72, 44},  // air-defence guns and missiles, radars
    {"missile", {28, 29, 30, 31}, 56, 44},     // missiles and warheads in flight
    {"supply", {33, -1, -1, -1}, 72, 44},      // supply trucks
    {"infantry", {34, 35, -1, -1}, 36, 40},    // infantry and civilians
    {"hq", {49, 50, -1, -1}, 72, 44},          // headquarters and positions on the move
    {"battleship", {36, 37, -1, -1}, 192, 72}, // battleships and cruisers: turrets fore and aft
    {"destroyer", {38, -1, -1, -1}, 176, 64},  // destroyers: long hull, gun forward, two masts
    {"frigate", {39, -1, -1, -1}, 160, 60},    // frigates: one block of superstructure, hangar aft
    {"corvette", {40, 41, -1, -1}, 128, 52},   // corvettes and fast missile boats
    {"carrier", {42, 43, -1, -1}, 240, 80},    // carriers: flat deck, island to starboard
    {"transport", {44, 46, 47, 51}, 192, 72},  // landing, transport, supply and assault ships
    {"hovercraft", {45, -1, -1, -1}, 112, 56},
    {"submarine", {48, 52, -1, -1}, 176, 52},  // submarines and midget submarines: sail over the water
}};

// The picture kind of a weapon class code; 0 for a code no kind lists (and for "no class").
constexpr int BattlePictureKindOfClass(int classCode) {
    for (int k = 0; k < kBattlePictureKindCount; ++k) {
        for (int c : kBattlePictureKinds[static_cast<size_t>(k)].classes) {
            if (c == classCode) return k;
        }
    }
    return 0;
}
