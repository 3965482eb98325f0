/*
 * Works out the table's geometry from a fixed column list and plain numbers, without touching a
 * window. Hit testing, resizing and tracking limits share the same column edges, and the sort
 * choice is one static value that lasts as long as the program.
 */
#include "panels/party_table_layout.h"

#include <algorithm>
#include <array>

#include "platform/gdi_types.h"

namespace {

constexpr std::array<PartyColumn, kPartyColumns> kColumns = {{
    {0, 24, DT_RIGHT},    {23, 24, DT_CENTER}, {46, 48, DT_CENTER}, {93, 48, DT_CENTER}, {140, 136, DT_LEFT},
    {275, 136, DT_LEFT},  {410, 32, DT_RIGHT}, {441, 28, DT_RIGHT}, {468, 32, DT_RIGHT}, {499, 32, DT_RIGHT},
}};

struct SortChoice {
    int key = 0;
    int reverse = 0;
};
SortChoice& Sort() {
    static SortChoice choice;
    return choice;
}

int RightEdge(int column) { return kColumns[static_cast<size_t>(column)].x + kColumns[static_cast<size_t>(column)].width; }

} // namespace

const PartyColumn& GetPartyColumn(int column) { return kColumns[static_cast<size_t>(std::clamp(column, 0, kPartyColumns - 1))]; }

int PartyHeaderColumnAt(int x, int y, int clientWidth) {
    if (y < kHeaderCellTop || y > kHeaderCellTop + kHeaderCellHeight) return -1;
    // Neighbouring cells overlap, and the lower column wins: x = 23 and 24 lie in columns 0 and 1
    // and give 0.
    for (int c = 0; c < kPartyColumns; ++c)
        if (kColumns[static_cast<size_t>(c)].x <= x && x <= RightEdge(c) && RightEdge(c) < clientWidth) return c;
    return -1;
}

void ClickPartySortColumn(int column) {
    SortChoice& s = Sort();
    if (column == s.key) s.reverse = !s.reverse;
    else s.key = column;
}

int GetPartySortKey() { return Sort().key; }
int GetPartySortReverse() { return Sort().reverse; }
void SetPartySort(int key, int reverse) { Sort() = {key, reverse ? 1 : 0}; }

// With 18-pixel rows and a 16-pixel scroll bar, 300 by 200 becomes 292 by 184: column 4 ends at
// 276, and 160 pixels of rows lose the odd 16. Column 0 is kept even when it does not fit.
PartyTableFit FitPartyTableClient(int width, int height, int rowHeight, int scrollBarWidth) {
    int columns = RightEdge(0);
    for (int c = 0; c < kPartyColumns; ++c)
        if (RightEdge(c) + scrollBarWidth <= width) columns = RightEdge(c);
    const int rows = std::max(0, height - 40);
    return {columns + scrollBarWidth, height - rows % std::max(1, rowHeight)};
}

PartyTableTrack PartyTableTrackLimits(const PartyTableFrames& f, int rowHeight, int mdiClientHeight) {
    const int across = 2 * f.frameWidth + f.scrollBar;
    const int down = 2 * f.frameHeight + f.caption + 42;
    return {kFirstColumnsWidth + across, 5 * rowHeight + down, kAllColumnsWidth + across,
            std::min(40 * rowHeight + down, mdiClientHeight)};
}
