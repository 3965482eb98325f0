#pragma once
// Hex directions, neighbours and distances on the 64 x 64 grid. Odd rows are shifted half a hex
// to the right; direction 0 is down-left, 1 left, 2 up-left, 3 up-right, 4 right, 5 down-right.

inline constexpr int kHexDirections = 6;
// Row offset of each direction, and column offset on even rows [0] and odd rows [1].
inline constexpr int kHexRowStep[kHexDirections] = {+1, 0, -1, -1, 0, +1};
inline constexpr int kHexColumnStep[2][kHexDirections] = {{-1, -1, -1, 0, +1, 0}, {0, -1, 0, +1, +1, +1}};

// The neighbour of (x, y) in `direction` 0 to 5 into (outX, outY); (-1, -1) when either
// coordinate falls outside 0 to 63 (or the direction is not 0 to 5).
void GetHexNeighbour(int x, int y, int direction, int* outX, int* outY);
// Number of hex steps between (x1, y1) and (x2, y2).
int HexDistance(int x1, int y1, int x2, int y2);
// The map size n of the header (the map is the top-left n x n hexes), at most 64; 0 without a game.
int GetMapSize();
