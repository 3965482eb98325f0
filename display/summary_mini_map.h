#pragma once
// The mini-maps of a map or game file being chosen, drawn from the file's own image and never
// from the running game: kind 0 the picture (the first terrains and the site owners), kind 1
// the sites (the first terrains lighter, the site owners), kind 2 the parties over the first
// terrains. 192 x 192 at 3 pixels a hex, with the mini-map colour table.
#include <memory>

#include "display/dib_image.h"
#include "scenario/map_image.h"

inline constexpr int kSummaryMiniMapKinds = 3;

// The strip column of a hex of `image` in kind 0 to 2; -1 (white shows) for terrain 0 in the
// picture, an owner past 5 and any other kind. A party word past the table is no party.
int SummaryMiniMapColumn(const MapImage& image, const CellRecord& cell, int kind);
// The picture of kind 0 to 2; null for another kind.
std::unique_ptr<DibImage> DrawSummaryMiniMap(const MapImage& image, int kind);
