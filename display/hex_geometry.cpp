#include "display/hex_geometry.h"

namespace {
int gCellSize = 32;
} // namespace

int GetViewCellSize() { return gCellSize; }

void SetViewCellSize(int size) { gCellSize = size == 16 ? 16 : 32; }

void HexTopLeft(int s, int c, int r, int* x, int* y) {
    *x = c * s + ((r & 1) != 0 ? s / 2 : 0);
    *y = r * (s - s / 4);
}

void HexToPixel(int c, int r, int* x, int* y) { HexTopLeft(gCellSize, c, r, x, y); }
