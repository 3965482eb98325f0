#pragma once
// The range checks every weapon record must pass before the rules, the computer player, the
// battle scene, the sounds and the pictures may use its fields as indices.
#include "model/weapon_records.h"

// nullptr when every index field of `weapon` is in range; otherwise the name of the first
// field that is not ("target class", "move type", "category group", "class code",
// "cargo capacity", "initial loadout", "munition", "picture", "nationality", "transforms into",
// "formation", "move sound", "icon32", "icon16").
const char* FindWeaponRecordFault(const WeaponRecord& weapon);
