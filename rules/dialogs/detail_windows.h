#pragma once
// Opening the details of a party or of a weapon over a dialog. Defined by the information windows.
#include <cstdint>

#include "platform/win_types.h"

// The modal party details of `party`; answers the dialog's result.
int ShowPartyDetails(HWND owner, uint16_t party);
// The modal weapon details of `weapon`; answers the dialog's result.
int ShowWeaponDetails(HWND owner, uint16_t weapon);
