/*
 * Answers neighbour, distance and map-size questions on the hex grid. Neighbours come from step
 * tables chosen by the row's parity, and distances are computed directly without walking the grid.
 */
#include "rules/hex_geometry.h"

#include <cstdlib>

#include "model/game_arenas.h"

void GetHexNeighbour(int x, int y, int direction, int* outX, int* outY) {
    int nx = -1;
    int ny = -1;
    if (direction >= 0 && direction < kHexDirections) {
        nx = x + kHexColumnStep[y & 1][direction];
        ny = y + kHexRowStep[direction];
        if (nx < 0 || nx >= kMapGrid || ny < 0 || ny >= kMapGrid)
            nx = ny = -1;
    }
    *outX = nx;
    *outY = ny;
}

// Diagonal steps cross the rows and gain about half a column each; only columns beyond that cost
// extra. From (2, 2) to (4, 5), dx is 2 and dy 3, giving 2 + 2 = 4. From (3, 3) to (5, 6) the
// shift helps, giving 2 + 1 = 3.
int HexDistance(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x1 - x2);
    const int dy = std::abs(y1 - y2);
    // Moving towards the side the row is shifted to costs nothing for the first row step.
    const bool towardsShift = ((y1 & 1) && x1 < x2) || (!(y1 & 1) && x1 > x2);
    if (towardsShift)
        return dx < (dy + 1) / 2 ? dy : dx + dy / 2;
    return dx < dy / 2 ? dy : dx + (dy + 1) / 2;
}

int GetMapSize() {
    const MapHeader* header = GetMapHeader();
    if (!header)
        return 0;
    return header->mapSize < kMapGrid ? header->mapSize : kMapGrid;
}
