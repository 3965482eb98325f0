#pragma once
// A small hand-made game for rule tests: an n x n map of one terrain inside the 64 x 64 grid,
// a few hand-written weapons, and helpers that place nations, sites and parties.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/game_arenas.h"
#include "rules/move_range.h"

// Weapons the fixture defines (index in the weapon table).
enum TestWeapon : uint16_t {
    kJet = 1,        // high air, target class 0
    kHeli = 2,       // low air, class 1
    kTank = 3,       // caterpillar, class 2
    kTruck = 4,      // vehicle, class 2
    kRifles = 5,     // infantry, class 2
    kHovercraft = 6, // amphibious, class 3
    kFrigate = 7,    // surface ship, class 3
    kSubmarine = 8,  // submarine, class 4
    kMissileBaseWeapon = 583,
    kFortressWeapon = 590,
};

class TinyMapTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // An n x n map of `terrain`; the rest of the grid holds terrain 0 as map files have it.
    // Every nation absent, no sites, no parties, fog off, turn 1 of 100, nation 1 on move.
    void MakeMap(int n, uint16_t terrain);
    // Nation 1 to 4 with a controller kind and an alliance mask (its own bit is added), market
    // rate 100.
    void SetNation(int nation, uint16_t controller, uint16_t allies = 0);
    // A site of `type` at (x, y) with the type row's values, full durability; the cell shows it.
    uint16_t AddSite(uint16_t type, int x, int y, uint16_t owner);
    // A party in the nation's first free slot at (x, y), full, from its weapon's initial loadout;
    // the cell's party word names it.
    uint16_t AddParty(int nation, uint16_t weapon, int x, int y);

    CellRecord& Cell(int x, int y) { return *GetCellPtr(x, y); }
    PartyRecord& Party(uint16_t u) { return GetPartyTable()[u]; }
    SiteRecord& Site(uint16_t s) { return GetSiteTable()[s]; }
    NationRecord& Nation(int n) { return GetNationTable()[n - 1]; }
    WeaponRecord& Weapon(uint16_t w) { return GetWeaponTable()[w]; }
    MapHeader& Header() { return *GetMapHeader(); }

    // A range search for `weapon` of `nation` from (x, y) into the game's reach grid.
    ReachQuery Query(uint16_t weapon, int x, int y, int points, int nation = 1);
    const ReachCellRecord& Reach(int x, int y) { return GetReachGrid()[y * kMapGrid + x]; }

  private:
    void DefineWeapon(uint16_t index, const char* name, uint16_t moveType, uint16_t targetClass);
};
