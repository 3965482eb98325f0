#pragma once
// The kinds of party icon: one row of the party sheets each ("unit32.bmp" rows 0 to 24 fill the
// 800-pixel sheet; "unit16.bmp" is 800 pixels tall as well, its rows 25 to 49 stay empty). The
// data-set builder gives every weapon the kind of its class (WeaponRecord +278 and +280), and the
// artwork builder draws each kind from the element of data/art/units.svg named by `name`.
#include <array>
#include <string_view>

struct PartyIconKind {
    std::string_view name;              // SVG element id, and the name a weapon source may give
    std::array<int, 4> classes;         // weapon class codes drawn with this icon; -1 pads
};

inline constexpr int kPartyIconKindCount = 25;
inline constexpr int kPartySheetRows32 = 25;  // 800 / 32
inline constexpr int kPartySheetRows16 = 50;  // 800 / 16

inline constexpr std::array<PartyIconKind, kPartyIconKindCount> kPartyIconKinds = {{
    {"fighter", {0, 1, 2, -1}},             // interceptors, fighters, fighter-attack aircraft
    {"attacker", {3, -1, -1, -1}},          // attack aircraft
    {"bomber", {4, -1, -1, -1}},
    {"patrol", {5, 6, 7, 8}},               // electronic warfare, early warning, reconnaissance, ASW patrol
    {"airlifter", {9, 10, -1, -1}},         // transport aircraft and tankers
    {"gunship", {11, 14, -1, -1}},          // attack and scout helicopters
    {"helicopter", {12, 13, 15, 16}},       // transport, heavy-lift, ASW and patrol helicopters
    {"tank", {17, 21, -1, -1}},             // tanks and tank destroyers
    {"ifv", {18, -1, -1, -1}},              // infantry fighting vehicles
    {"carrier", {19, 20, -1, -1}},          // armoured personnel carriers and scout cars
    {"howitzer", {22, -1, -1, -1}},         // self-propelled guns
    {"fieldgun", {23, -1, -1, -1}},         // towed field guns
    {"rocket", {24, -1, -1, -1}},           // rocket launchers
    {"airdefence", {25, 26, 27, 32}},       // air-defence guns and missiles, air-defence radar
    {"missile", {28, 29, 30, 31}},          // launched missiles and warheads
    {"supply", {33, -1, -1, -1}},           // supply trucks
    {"infantry", {34, 35, -1, -1}},         // infantry and civilians
    {"hq", {49, 50, -1, -1}},               // headquarters and positions on the move
    {"capitalship", {36, 37, -1, -1}},      // battleships and cruisers
    {"escort", {38, 39, 40, 41}},           // destroyers, frigates, corvettes, fast missile boats
    {"flattop", {42, 43, -1, -1}},          // carriers and light carriers
    {"transport", {44, 46, 47, 51}},        // landing, transport, supply and assault ships
    {"hovercraft", {45, -1, -1, -1}},
    {"submarine", {48, 52, -1, -1}},        // submarines and midget submarines
    {"fortress", {-1, -1, -1, -1}},         // the fortress's built-in battery (given by name)
}};

// The icon kind of a weapon class code; 0 for a code no kind lists (and for "no class").
constexpr int PartyIconKindOfClass(int classCode) {
    for (int k = 0; k < kPartyIconKindCount; ++k) {
        for (int c : kPartyIconKinds[static_cast<size_t>(k)].classes) {
            if (c == classCode) return k;
        }
    }
    return 0;
}
