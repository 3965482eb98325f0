#pragma once
// The terrain window: a reference table of the 41 terrain and site kinds, one list column per
// kind (tile, name, cost and defence per movement type, the site values), scrolled sideways,
// beside a column of headings. An MDI child of the window table.
#include "platform/win_types.h"

inline constexpr int kTerrainListId = 24006;
inline constexpr int kTerrainHeadingId = 21071;
inline constexpr int kTerrainListLeft = 120;
inline constexpr int kTerrainListTop = 10;
inline constexpr int kTerrainColumnWidth = 60;
inline constexpr int kTerrainRowHeight = 18;
// Within a kind's column: the line under the tile, the top of the first movement row (below
// the name), and the height of the whole column (8 types of two rows, then 5 site rows).
inline constexpr int kTerrainTileLine = 34;
inline constexpr int kTerrainValuesTop = 48;
inline constexpr int kTerrainColumnHeight = kTerrainValuesTop + 21 * kTerrainRowHeight;

int RegisterTerrainWinClass(HINSTANCE instance);
HWND CreateTerrainWindow(HWND mdiClient);
