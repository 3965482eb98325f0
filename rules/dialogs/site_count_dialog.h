#pragma once
// The site-count table of the map preview ("MapSiteCountInfoDialogBox").
#include <string>

#include "platform/win_types.h"

inline constexpr int kSiteCountRows = 6;    // the four nations, neutral, total
inline constexpr int kSiteCountColumns = 7; // site types 27 to 33

// The number in row `row` and column `column` (site type 27 + column): a nation's count of that
// type, the map's count less the four nations' for the neutral row, the map's count for the total.
// 0 outside the table.
int SiteCountValue(int row, int column);
// The heading of column `column`: the name of the site type it counts (CP932); empty outside.
std::string SiteCountHeading(int column);
// Draws the table into the rectangle: its frame, the row and column lines with their labels (the
// column headings are the site types' own names) and the numbers, in 12-pixel gothic.
void DrawSiteCountTable(HDC dc, const RECT& client);
