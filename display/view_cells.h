#pragma once
// The view-cell cache: what the painter draws on every hex (party icon, tint, digit, marks), and
// whether the viewer sees a hex.
#include <cstdint>

#include "model/grid_records.h"
#include "model/map_records.h"

// The record of hex (x, y) of the 64 x 64 cache; null outside the grid.
ViewCellRecord* GetViewCell(int x, int y);
// 1 when the viewer sees the cell in target class `targetClass` (0 to 5), or in any class for
// 0xFFFF. During turn 1 the viewer is the first human nation (none: nothing is seen). A hex
// whose party is picked for moving stays visible unless the computer acts.
int IsCellVisibleToViewer(const CellRecord& cell, uint16_t targetClass);
// Rebuilds the whole cache from the game state; only the target marks survive.
void RebuildViewCells();
// The same for the one hex (x, y) (a hex redrawn alone); nothing outside the grid.
void RebuildViewCell(int x, int y);
