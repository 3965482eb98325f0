#pragma once
// The weapon table ("WEAPON.PRM") built from the weapon sources.
//
// One block per weapon, "[weapon N]" with N 0 to 622; a record no source lists has an empty name,
// class code 0xFFFF and price 0 (so no list offers it) and is zero otherwise. Keys (numbers are decimal or 0x hex; a name may stand for a number where
// the key says so):
//   like            a weapon given by an earlier block (in file name order): this weapon starts
//                   as a copy of it, and only name is then required; its first armament line
//                   replaces all the copied armaments, its first loadout line all the loadouts
//   name            UTF-8, at most 16 bytes in Shift-JIS (required)
//   target_class    0 to 5 or 高空 低空 地上 海上 海中 (required)
//   move_type       0 to 7 or a movement-type name: 高空 低空 ｷｬﾀﾋﾟﾗ 車両 歩兵 水陸両用 海上 海中 (required)
//   class_code      0 to 52, a weapon-class name, or none (required)
//   category_group  0 to 10, the computer player's group
//   handling        supply flags, numbers
//   ability         occupy transform deep_river shallow_sea shoal river carrier repair bomb destroy, or numbers
//   capacity        cargo capacity in parties, 0 to 6
//   carriable_by    carrier transport_ship transport_plane landing_ship light_carrier fortress
//                   transport_heli infantry_carrier hovercraft assault_ship midget_sub hq, or numbers
//   flags           mergeable one_picture producible, or numbers
//   sight           six ranges in hexes, per target class
//   defence         six values, per attacker target class
//   replenish_max, party_value, price: numbers
//   picture         the battle-scene picture (0 to 25, or the name of a picture kind of
//                   tools/art/battle_picture_kinds.h); a block that gives none takes the kind
//                   of its class
//   icon32, icon16  the party icons (a row 0 to 24 of the party sheets, or the name of an icon
//                   kind of tools/art/party_icon_kinds.h); a block that gives none takes the
//                   kind of its class for both
//   (flags producible only for weapons 0 to 254: a production list entry is one byte; the
//   munition of a site-attack launcher, kind 11, needs the ability bomb)
//   initial_loadout 0 to 3; that loadout must have movement and fuel
//   nationality     nationality names or bit numbers 0 to 22 (a mask), or none
//   transforms_into a weapon index or none
//   formation       0 to 7
//   move_sound      0 to 7 or none
//   armament        up to four lines: "NAME; range R; power P0 P1 P2 P3 P4 P5; kind K|none;
//                   munition W; shown S" (munition and shown may be left out: 0)
//   loadout         up to four lines: "ammo A0 A1 A2 A3; move M; fuel F" (M and F at most 255)
#include <string>
#include <vector>

#include "model/weapon_records.h"

// One source file: its name for messages and its UTF-8 text.
struct SourceText {
    std::string name;
    std::string text;
};

struct WeaponTable {
    std::vector<WeaponRecord> records;  // kWeaponCount records
    std::vector<bool> listed;           // true where a source gave the record
};

// Builds the table from every weapon source; a BuildError names the first fault found.
WeaponTable BuildWeaponTable(const std::vector<SourceText>& sources);
