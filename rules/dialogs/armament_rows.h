#pragma once
// The armament rows shared by the armament pack and armament information dialogs: a name item
// and five power items, one per shown target class ("高空" to "海中").
#include "model/weapon_records.h"
#include "platform/win_types.h"

inline constexpr int kArmamentNameItem = 3586;  // + armament slot
inline constexpr int kArmamentPowerItem = 3591; // + 5 x slot + target class
inline constexpr int kShownTargetClasses = 5;

// Writes the armament's name ("なし" when its kind is 0xFFFF) into `nameItem` and its powers
// against classes 0 to 4 with "%3d" from `firstPowerItem` on, "---" for a power of 0 or for every
// power when `noPowers` is set.
void ShowArmamentRow(HWND dialog, int nameItem, int firstPowerItem, const ArmamentRecord& armament, bool noPowers);
