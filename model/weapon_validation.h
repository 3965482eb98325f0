#pragma once
// The range checks every weapon record must pass before the rules may use its fields as indices.
#include "model/weapon_records.h"

// nullptr when every index field of `weapon` is in range; otherwise the name of the first
// field that is not ("target class", "move type", "class code", "cargo capacity",
// "initial loadout", "munition", "transforms into").
const char* FindWeaponRecordFault(const WeaponRecord& weapon);
