#pragma once
// The hex and party the person last pointed at. Defined with the map view.
#include <cstdint>

// Empties the current hex: hex (0, 0), owner 5 (none), no party, no site.
void ResetCurrentHex();
// Makes (x, y) the current hex; with `broadcast` the information windows repaint.
void SetCurrentHex(int x, int y, int broadcast);
// Makes `party` the current party (it may stand inside a site rather than in the cell's word).
void SetCurrentParty(uint16_t party);
