#pragma once
// What the turn flow asks of the map view. Defined with the map view.

// The nation whose sight the map shows becomes the nation on move when a person plays it here
// (in a network game, this machine's nation); `redraw` redraws the map.
void UpdateViewNation(int redraw);
// Scrolls the map view so that (x, y) is in the middle; without `force` only when it is out of view.
void CenterViewOnHex(int x, int y, int force);
// Brings the map view forward, centres it on (x, y) and blinks the hex.
void FlashHexOnMap(int x, int y, int force);
