#pragma once
// The plain hex picture under a party icon. Defined by the shell's dialog helpers.
#include "platform/win_types.h"

// Draws the plain 32 x 32 hex (bitmap 155, black corners left out) at (x, y).
void DrawBlankHex(HDC dc, int x, int y);
