#pragma once
// The tile renderer of the whole-map images: draws the hexes of the map accessor's working image
// (MapImageBuffer) into a target picture from the terrain, beach and road sheets, and works out
// the coast pieces of the water hexes. Every copy is colour-keyed with key 0 and clipped to the
// target and the sheet, so a tile number past a sheet's edge draws nothing.
#include "display/dib_image.h"

// Directions of the renderer's neighbour order: 0 south-east, 1 east, 2 north-east,
// 3 north-west, 4 west, 5 south-west.
inline constexpr int kRenderDirections = 6;

// The sheets the renderer draws from (any may be null or empty).
struct MapSheets {
    DibImage* terrain = nullptr;
    DibImage* beach = nullptr;
    DibImage* road32 = nullptr;
    DibImage* road16 = nullptr;
    DibImage* party32 = nullptr;
    DibImage* party16 = nullptr;
};

// 32 gives 32 x 32 tiles with a corner band of 8; anything else 16 x 16 with 4.
void SetRenderTileSize(int size);
int GetRenderTileSize();
// The picture drawn into and the sheets drawn from (any may be null: its copies draw nothing).
// The road sheet of the tile size is used; the party sheets are kept for the map editor's cursor.
void SetRenderSheets(DibImage* target, DibImage* terrain, DibImage* beach, DibImage* road32, DibImage* road16,
                     DibImage* party32, DibImage* party16);
// The renderer mode; the prerender sets 0, only the map editor reads it.
void SetRenderMode(int value);
int GetRenderMode();
// Top-left pixel of hex (x, y) in the whole-map image at the tile size. False for a hex outside
// 0 to 63, which is then not drawn at all.
bool HexToMapImagePoint(int x, int y, POINT* point);
// RenderMapCell for every hex, row by row; nothing without MapImageBuffer.
void RenderAllCells();
// Draws one hex: its terrain tile, at 32 pixels the overlay and coast pieces, a river's join, and
// the road pieces of its edge links.
void RenderMapCell(int x, int y);
// The map editor's cursor: tile (column, row) of the party sheet of the tile size over hex (x, y),
// key 0; nothing when row is -1 or the hex is off the grid.
void DrawEditorCursor(int x, int y, int row, int column);
// Clears the editor's overlay, cell and dirty-cell words and coast layers 0 to 5, then gives
// every water hex a coast piece on each side that touches land (any neighbour that is neither
// water nor a harbour, nor terrain 0 beyond the map's edge).
void ComputeCoasts();
// The 6-bit road-sheet column of an edge-link word (bits NE, E, SE, NW, W, SW).
int RoadColumnOfLinks(int links);
// The neighbour of (x, y) in the renderer's order; false off the 64 x 64 grid.
bool RenderNeighbour(int x, int y, int direction, int* nx, int* ny);
