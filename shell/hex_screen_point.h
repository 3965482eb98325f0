#pragma once
// Where a hex of the map stands on the screen. Defined with the map view.
#include "platform/win_types.h"

// The screen position of hex (x, y) in the map view and the view's cell size in pixels; false
// when no map view shows the map.
bool GetHexScreenPoint(int x, int y, POINT* at, int* cellSize);
