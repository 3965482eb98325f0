/*
 * Holds the one shared view state and converts between map hexes, view hexes and pixels. Odd map
 * rows are shifted right by half a cell, and rows overlap by a quarter cell. InitViewGeometry
 * comes first, then SetVisibleCells, which derives the origin limits from the map size.
 */
#include "display/hex_geometry.h"

#include <algorithm>

namespace {
ViewGeometry gView;

int IsOdd(int row) { return (row & 1) != 0; } // -1 is odd too

// An odd origin becomes even: one up, or one down when that would pass the maximum.
int EvenOrigin(int origin, int maximum) {
    // An odd 5 becomes 6 with maximum 8, but 4 with maximum 5.
    if (!IsOdd(origin)) return origin;
    return origin + 1 > maximum ? origin - 1 : origin + 1;
}

// Has to follow each change of the origin or the visible counts, as the block is stored and not
// computed on reading.
void DeriveBlock() {
    gView.blockColumn = gView.originColumn;
    gView.blockRow = gView.originRow;
    gView.blockColumns = gView.visibleColumns + 1;
    gView.blockRows = gView.visibleRows + 1;
}
} // namespace

int GetViewCellSize() { return gView.cellSize; }

void SetViewCellSize(int size) {
    // Sizes other than 16 become 32. The row pitch is three quarters of that: 24 for 32, 12 for
    // 16.
    gView.cellSize = size == 16 ? 16 : 32;
    gView.cellWidth = gView.cellSize;
    gView.rowPitch = gView.cellSize - gView.cellSize / 4;
}

void HexTopLeft(int s, int c, int r, int* x, int* y) {
    *x = c * s + (IsOdd(r) ? s / 2 : 0);
    *y = r * (s - s / 4);
}

void HexToPixel(int c, int r, int* x, int* y) {
    const int s = gView.cellSize;
    int mx = 0;
    int my = 0;
    // Goes through map coordinates so that the map row decides the half-cell shift. With origin
    // (4, 6) and 32-pixel cells, view hex (1, 1) is map hex (5, 7) at x 176 - 128 = 48, y 168 -
    // 144 = 24.
    HexTopLeft(s, c + gView.originColumn, r + gView.originRow, &mx, &my);
    *x = mx - gView.originColumn * s;
    *y = my - gView.originRow * gView.rowPitch;
}

void HexFromMapPixel(int s, int px, int py, int* c, int* r) {
    const int p = s - s / 4;
    const int q = s / 4;
    const int half = s / 2;
    // Negative values are set to -1 explicitly, because integer division would round them to 0.
    int row = py >= 0 ? py / p : -1;
    const int shifted = IsOdd(row) ? px - half : px;
    int column = shifted < 0 ? -1 : shifted / s;
    const int dx = px - (column * s + (IsOdd(row) ? half : 0));
    const int dy = py - row * p;
    // The top quarter of a row strip also holds the lower tips of the row above. For s = 32, pixel
    // (34, 50) starts as hex (1, 2) with dx 2, dy 2; 4 < 14 moves it to (0, 1).
    if (dy < q) {
        const bool oddRow = IsOdd(row);
        if (dx < half && dy * 2 < half - dx) { // upper-left neighbour
            if (!oddRow) --column;
            --row;
        } else if (dx >= half && dy * 2 < dx - half) { // upper-right neighbour
            if (oddRow) ++column;
            --row;
        }
    }
    *c = column;
    *r = row;
}

const ViewGeometry& GetViewGeometry() { return gView; }

void InitViewGeometry(int mapSize, int cellSize) {
    gView.mapSize = std::clamp(mapSize, 0, 64);
    SetViewCellSize(cellSize);
    const int s = gView.cellSize;
    // The additions make room for the shift of odd rows and the lower tips of the last row: 64
    // cells of 32 give 2080 by 1544.
    gView.mapPixelWidth = gView.mapSize * s + s / 2;
    gView.mapPixelHeight = gView.mapSize * gView.rowPitch + s / 4;
    gView.originColumn = 0;
    gView.originRow = 0;
    DeriveBlock();
}

void SetVisibleCells(int columns, int rows) {
    gView.visibleColumns = std::max(0, columns);
    gView.visibleRows = std::max(0, rows);
    gView.maxOriginColumn = std::max(0, gView.mapSize - gView.visibleColumns);
    gView.maxOriginRow = std::max(0, gView.mapSize - gView.visibleRows);
    gView.originColumn = std::min(gView.originColumn, gView.maxOriginColumn);
    gView.originRow = std::min(gView.originRow, gView.maxOriginRow);
    DeriveBlock();
    gView.extentWidth = (gView.visibleColumns + 1) * gView.cellWidth;
    gView.extentHeight = (gView.visibleRows + 1) * gView.rowPitch;
}

// Stores the origin unchecked; keeping it within the limits is up to the caller.
void StoreViewOrigin(int column, int row) {
    gView.originColumn = column;
    gView.originRow = row;
    DeriveBlock();
}

// Replaces the extent from SetVisibleCells, which overwrites it again when next called.
void SetCanvasExtent(int width, int height) {
    gView.extentWidth = width;
    gView.extentHeight = height;
}

int HexFromViewPixel(int px, int py, int* c, int* r) {
    const int s = gView.cellSize;
    int mapX = 0;
    int mapY = 0;
    HexFromMapPixel(s, px + gView.originColumn * s, py + gView.originRow * gView.rowPitch, &mapX, &mapY);
    // Negative view pixels need their own test: in a scrolled view they can still fall on a valid
    // map hex.
    if (mapX < 0 || mapX >= gView.mapSize || mapY < 0 || mapY >= gView.mapSize || px < 0 || py < 0) {
        *c = -1;
        *r = -1;
        return 0;
    }
    *c = mapX - gView.originColumn;
    *r = mapY - gView.originRow;
    return 1;
}

void HexToViewPixel(int x, int y, int* px, int* py) { HexToPixel(x - gView.originColumn, y - gView.originRow, px, py); }

int IsHexInView(int x, int y) {
    return x >= gView.originColumn && x < gView.originColumn + gView.visibleColumns && y >= gView.originRow &&
           y < gView.originRow + gView.visibleRows;
}

void CenteredOrigin(int x, int y, int* column, int* row) {
    const int n = gView.mapSize;
    const int halfColumns = gView.visibleColumns / 2;
    const int halfRows = gView.visibleRows / 2;
    // With 64 columns, 20 of them visible, x = 31 gives 21, made even as 22; x = 60 exceeds 54 and
    // takes the maximum, 44.
    int c = x < halfColumns ? 0 : x > n - halfColumns ? gView.maxOriginColumn : x - halfColumns;
    int r = y < halfRows ? 0 : y > gView.maxOriginRow ? gView.maxOriginRow : y - halfRows;
    *column = std::clamp(EvenOrigin(c, gView.maxOriginColumn), 0, gView.maxOriginColumn);
    *row = std::clamp(EvenOrigin(r, gView.maxOriginRow), 0, gView.maxOriginRow);
}

int GetViewZoom() { return gView.cellSize == 32 ? 1 : 0; }
