#pragma once
// Checked reads of the weapon table: an index from a party or site record is looked up only
// when it names a record of the table.
#include <cstdint>

#include "model/game_arenas.h"

// Weapon record `index`; nullptr for an index outside the table (0xFFFF included).
inline const WeaponRecord* FindWeapon(uint16_t index) {
    const WeaponRecord* weapons = GetWeaponTable();
    return weapons && index < kWeaponCount ? &weapons[index] : nullptr;
}

// Loadout `index` 0 to 3 of the weapon; nullptr for another index or no weapon.
inline const LoadoutRecord* FindLoadout(const WeaponRecord* weapon, uint16_t index) {
    return weapon && index < 4 ? &weapon->loadouts[index] : nullptr;
}
