#pragma once
// What the benchmarks' hand-made games share: an empty map and a plain tank weapon.
#include <cstring>

#include "model/game_arenas.h"

// Every cell of the 64 x 64 grid gets terrain `terrainOf(x, y)` and no owner, party or site;
// every site and party record is free.
template <class TerrainOf>
void ClearBenchMap(TerrainOf terrainOf) {
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord* cell = GetCellPtr(x, y);
            cell->terrain = terrainOf(x, y);
            cell->siteOwner = kNoNation;
            cell->party = kNoIndex;
            cell->site = kNoIndex;
        }
    }
    for (int s = 0; s < kSiteCount; ++s)
        GetSiteTable()[s].type = kNoIndex;
    for (int u = 0; u < kPartyCount; ++u)
        GetPartyTable()[u].weapon = kNoIndex;
}

// A ground tank of class 17 with one close-range gun of power 10 against every class, defence
// 60, sight `sight` in every class, and loadout 1 (its initial one) of 50 rounds, 8 movement
// points and 200 fuel.
inline void DefineBenchTank(WeaponRecord& tank, uint16_t sight) {
    std::memset(&tank, 0, sizeof tank);
    tank.moveType = 2;
    tank.targetClass = 2;
    tank.classCode = 17;
    tank.initialLoadout = 1;
    for (int c = 0; c < 6; ++c) {
        tank.sight[c] = sight;
        tank.defence[c] = 60;
    }
    for (int j = 0; j < 4; ++j)
        tank.armaments[j].kind = 0xFFFF;
    tank.armaments[0] = ArmamentRecord{{}, 1, 0, {10, 10, 10, 10, 10, 10}, 1, 0, 0};
    tank.loadouts[1] = LoadoutRecord{{50, 0, 0, 0}, 8, 200};
}

// Party `u` as a fresh tank of weapon `weapon` (defined by DefineBenchTank) at (x, y): full
// strength and morale, loadout 1 with its rounds and fuel, no cargo, carrier or destination;
// the cell names it.
inline void PlaceBenchTank(uint16_t u, uint16_t weapon, int x, int y) {
    PartyRecord& p = GetPartyTable()[u];
    std::memset(&p, 0, sizeof p);
    p.weapon = weapon;
    p.strength = 10;
    p.x = static_cast<uint16_t>(x);
    p.y = static_cast<uint16_t>(y);
    p.loadout = 1;
    p.ammo[0] = 50;
    p.fuel = 200;
    p.morale = 30;
    for (uint16_t& c : p.cargo)
        c = kNoIndex;
    p.carrier = kNoIndex;
    p.destX = p.destY = kNoIndex;
    GetCellPtr(x, y)->party = u;
}
