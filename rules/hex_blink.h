#pragma once
// Drawing a person's eye to one hex of the map view. Defined with the map view.

// Blinks hex (x, y) `count` times (centring the view on it first when it is out of view).
void BlinkHex(int x, int y, int count);
