#pragma once
// The site-count table of the map preview ("MapSiteCountInfoDialogBox").
#include <string>

#include "model/map_records.h"
#include "platform/win_types.h"

inline constexpr int kSiteCountTableRows = 6;    // the four nations, neutral, total
inline constexpr int kSiteCountTableColumns = 7; // site types 27 to 33

// The counts the table shows, taken from a map's header and nation table (the file being
// chosen, never the running game's unless that is what is shown).
struct SiteCountTable {
    int values[kSiteCountTableRows][kSiteCountTableColumns] = {};
};

// Row `row`, column `column` (site type 27 + column): a nation's count of that type, the map's
// count less the four nations' for the neutral row, the map's count for the total.
SiteCountTable SiteCountsOf(const MapHeader& header, const NationRecord* nations);
// The number in row `row` and column `column`; 0 outside the table.
int SiteCountValue(const SiteCountTable& counts, int row, int column);
// The heading of column `column`: the name of the site type it counts (CP932); empty outside.
std::string SiteCountHeading(int column);
// Draws the table into the rectangle: its frame, the row and column lines with their labels (the
// column headings are the site types' own names) and the numbers, in 12-pixel gothic.
void DrawSiteCountTable(HDC dc, const RECT& client, const SiteCountTable& counts);
// The table the open site-count dialog shows; null while none is open.
const SiteCountTable* GetShownSiteCounts();
