#pragma once
// The weapon list: every producible weapon with its number, class, name, movement and price,
// sortable by a click on a column's header; a double click opens the weapon's details. An MDI
// child of the window table.
#include <cstdint>

#include "platform/win_types.h"

inline constexpr int IDC_WEAPON_LIST = 24006;
inline constexpr int kWeaponWindowWidth = 440;
inline constexpr int kWeaponWindowHeight = 360;
inline constexpr int kWeaponTitle = 22904;

int RegisterWeaponWinClass(HINSTANCE instance);
HWND CreateWeaponWindow(HWND mdiClient);
// The weapon of list row `row` as the window shows it now; 0xFFFF past the rows.
uint16_t GetWeaponListRowWeapon(int row);
