#pragma once
// The HQ overview map: the whole 64 x 64 map at 3 pixels a hex from the 62 colour columns of the
// strip "HQTERA.BMP", in three modes (1 terrain, 2 sites, 3 parties), with the white rectangle of
// the part the map view shows.
#include "display/packed_dib.h"
#include "model/map_records.h"
#include "platform/win_types.h"

inline constexpr int kHqCell = 3;
inline constexpr int kHqPictureSize = 64 * kHqCell;
inline constexpr int kHqMapLeft = 3; // the picture's place in the window's client area
inline constexpr int kHqMapTop = 3;
// Palette index of the window's borders, and of cells that have no column (terrain 0, the cells
// beyond a small map).
inline constexpr int kHqBorderIndex = 235;

// The strip column of a cell in `mode` for viewing nation `viewer`: mode 1 terrain (t - 1) or
// the site owner's column (26 + owner); mode 2 the subdued terrain (t + 30) or the owner; mode 3
// the nation of a party the viewer sees (26 + nation), else the subdued terrain or the neutral
// site. -1 for terrain 0 and any terrain without a column of its own.
int HqCellColumn(const CellRecord& cell, int mode, int viewer);
// The 192 x 192 picture of `cells` in `mode`: each cell the 3 x 3 block of its column of
// `strip`, a cell without a column the border colour. Null without a strip.
PackedDibPtr DrawHqPicture(const PackedDib* strip, const CellRecord* cells, int mode, int viewer);

// The viewport in client pixels for the view's origin and visible counts.
RECT HqViewport(int originColumn, int originRow, int visibleColumns, int visibleRows);
// The origin a press or drag at client pixel (x, y) puts the viewport's centre at: clamped to the
// maxima and made even.
POINT HqDragOrigin(int x, int y, int visibleColumns, int visibleRows, int maxColumn, int maxRow);
// 1 when a press at (x, y) lies on the map picture (2 < x, y < 196).
int IsOnHqMap(int x, int y);
