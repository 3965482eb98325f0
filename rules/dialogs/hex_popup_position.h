#pragma once
// Where a popup of the map (the command window) opens for a hex. Defined with the map view's
// window table, which knows the hex's place on the screen and reads the option byte that chooses
// the corner.
#include "platform/win_types.h"

// The screen position of a popup of width x height for hex (x, y); with `beside` 1 the popup
// stands beside the hex rather than over it, and on the hex's left when it would leave the
// screen on the right.
POINT GetHexPopupPos(int x, int y, int width, int height, int beside);
