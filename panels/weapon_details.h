#pragma once
// The weapon details page: one weapon type without a party over the page picture 8808, with a
// form button that switches to the weapon's other form.
#include <cstdint>
#include <vector>

#include "panels/party_details.h"
#include "rules/dialogs/detail_windows.h"

inline constexpr int kWeaponDetailsPicture = 8808;
inline constexpr int kFormButton = 20032;

// The texts of weapon `weapon` in page order; none for a bad index.
std::vector<DetailsText> BuildWeaponDetailsTexts(uint16_t weapon);
// The weapon the form button turns to: the shown weapon's other form (+272), or the weapon the
// dialog opened with when it has none.
uint16_t OtherWeaponForm(uint16_t shown, uint16_t opened);
// The form button's bitmap: 8969 normal, 8970 pressed, 8971 disabled while the other form shows,
// 8972-8974 otherwise; disabled wins over pressed.
int FormButtonBitmap(int formFlag, UINT itemState);
