#pragma once
// The hex grid as drawn: pointy-top hexes in horizontal rows, odd rows shifted right by half a
// cell. With cell size s (32 or 16 pixels) a row lies s - s/4 pixels below the one above, and
// hex (c, r) has its top-left pixel at (c * s + (r odd ? s / 2 : 0), r * (s - s / 4)).
//
// The view state: the map view shows the block of hexes from its origin (top-left hex) on. Hexes
// relative to the origin are "view hexes"; their pixels are back-buffer (canvas) pixels. The
// parity of a row is always that of its map row, so an odd origin row (the lowering to the
// maximum on an odd-sized map) draws and hit-tests like an even one.

// The map view's cell size: 32 (the start value) or 16.
int GetViewCellSize();
// Any size other than 16 sets 32.
void SetViewCellSize(int size);
// Top-left pixel of hex (c, r) at cell size s; a row of -1 counts as odd.
void HexTopLeft(int s, int c, int r, int* x, int* y);
// Top-left canvas pixel of view hex (c, r) at the view's cell size; a view row of -1 is the
// margin row above the block.
void HexToPixel(int c, int r, int* x, int* y);
// The hit test on map pixels at cell size s: the hex (c, r) under pixel (px, py), with the
// slanted top edges inside the top band s/4 high (a point on an edge stays in the lower hex).
// Columns and rows may come out -1; no range test.
void HexFromMapPixel(int s, int px, int py, int* c, int* r);

struct ViewGeometry {
    int mapSize = 0;            // n, at most 64
    int cellSize = 32;          // s
    int cellWidth = 32;         // w = s
    int rowPitch = 24;          // p = s - s/4
    int mapPixelWidth = 0;      // n * s + s/2
    int mapPixelHeight = 0;     // n * p + s/4
    int originColumn = 0;       // top-left hex of the view
    int originRow = 0;
    int visibleColumns = 0;     // whole cells that fit the canvas (even)
    int visibleRows = 0;
    int maxOriginColumn = 0;    // n - visible, never below 0
    int maxOriginRow = 0;
    int blockColumn = 0;        // the drawn block: origin, visible + 1
    int blockRow = 0;
    int blockColumns = 1;
    int blockRows = 1;
    int extentWidth = 0;        // (visible columns + 1) * w
    int extentHeight = 0;       // (visible rows + 1) * p
};
const ViewGeometry& GetViewGeometry();

// Map size and cell size (16 or else 32) with the widths that follow; origin (0, 0).
void InitViewGeometry(int mapSize, int cellSize);
// The visible counts of the canvas (negative counts as 0): maxima (never below 0), an origin
// above its maximum lowered to it, drawn block and canvas extent.
void SetVisibleCells(int columns, int rows);
// Stores the origin (callers clamp it) and re-derives the drawn block.
void StoreViewOrigin(int column, int row);
// The canvas extent alone (the zoom reduces it to the map's pixel size).
void SetCanvasExtent(int width, int height);

// The hit test of canvas pixel (px, py): the view hex into (c, r) and 1; 0 and (-1, -1) when the
// map hex lies outside 0..n-1.
int HexFromViewPixel(int px, int py, int* c, int* r);
// Top-left canvas pixel of map hex (x, y).
void HexToViewPixel(int x, int y, int* px, int* py);
// 1 when map hex (x, y) lies in the visible block.
int IsHexInView(int x, int y);
// The origin that centres map hex (x, y): the column against n - visible/2, the row against the
// maximum origin row, an odd result moved to the even neighbour within the maximum.
void CenteredOrigin(int x, int y, int* column, int* row);
// 1 for 32-pixel cells, 0 for 16.
int GetViewZoom();
