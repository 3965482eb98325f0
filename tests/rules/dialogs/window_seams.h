#pragma once
// What the map view's seams answer in the offscreen tests of the rules' windows.
#include "platform/win_types.h"

// The screen position GetHexPopupPos answers (100, 80 unless a test sets another).
POINT& PopupPositionAnswer();
