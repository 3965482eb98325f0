#pragma once
// The mini-maps of the briefing screen and the lobby's dialogs: the whole map at 3 pixels a hex
// in one 192 x 192 picture with the mini-map colour table, by kind: 0 site owners, 1 terrain,
// 2 parties, 3 the table of site counts per nation.
#include <functional>

#include "display/dib_image.h"
#include "model/map_records.h"
#include "platform/win_types.h"

inline constexpr int kMiniMapKinds = 4;
// Rows of the site-count table (capital, cities, airports, factories, ports; the last two rows
// are labelled only) and its columns (nations 1 to 4, then neutral sites).
inline constexpr int kSiteCountRows = 7;
inline constexpr int kSiteCountColumns = 5;

// Draws the 3 x 3 strip cell of each of the 64 x 64 `cells` at (3x, 3y), the strip cell at
// `column` (index 0 of the strip transparent); a column of -1 or past the strip draws nothing.
void DrawMiniMapCells(DibImage& image, const CellRecord* cells, const std::function<int(const CellRecord&)>& column);
// The strip column of a cell in kind 0 to 2; -1 for none (white shows).
int MiniMapColumn(const CellRecord& cell, int kind);
// Counts of `sites` by count row and owner column: capitals (27), cities (28 to 30), airports
// (32), factories (33) and ports (31); other types and owners outside 0 to 4 are not counted.
void CountSitesByOwner(const SiteRecord* sites, int counts[kSiteCountColumns][kSiteCountRows]);

// The picture, made on the first call and redrawn for `kind` on every call; null for another
// kind. FreeMiniMapDib frees it.
DibImage* GetMiniMapDib(int kind);
HBITMAP GetMiniMapBitmap(int kind);
void FreeMiniMapDib();
