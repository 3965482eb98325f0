#pragma once
// The party table's geometry: its ten columns, the header hit test and sort choice, and the
// rules that fit the window to whole columns and whole rows.

inline constexpr int kPartyColumns = 10;
inline constexpr int kHeaderHeight = 24;
inline constexpr int kHeaderCellTop = 2;
inline constexpr int kHeaderCellHeight = 20;
inline constexpr int kCodeBarHeight = 16;
inline constexpr int kMinRowHeight = 18;
inline constexpr int kAllColumnsWidth = 531;  // columns 0 to 9 and the list's border
inline constexpr int kFirstColumnsWidth = 276; // columns 0 to 4

struct PartyColumn {
    int x, width;
    int align; // DT_LEFT, DT_CENTER or DT_RIGHT
};
const PartyColumn& GetPartyColumn(int column);

// The column whose header cell holds (x, y) in a header `clientWidth` wide; -1 for none (outside
// the cells' height, or a cell cut by the right edge).
int PartyHeaderColumnAt(int x, int y, int clientWidth);
// The program-wide sort choice: clicking the sort column flips the direction, another column
// becomes the key in the same direction.
void ClickPartySortColumn(int column);
int GetPartySortKey();
int GetPartySortReverse();
void SetPartySort(int key, int reverse);

// The client size a resize is cut to: whole columns plus the scroll bar across, whole rows
// below the header and code bar down.
struct PartyTableFit {
    int width, height;
};
PartyTableFit FitPartyTableClient(int width, int height, int rowHeight, int scrollBarWidth);
// The frames of the table for the tracking limits and the maximise command.
struct PartyTableFrames {
    int frameWidth, frameHeight, caption, scrollBar;
};
struct PartyTableTrack {
    int minWidth, minHeight, maxWidth, maxHeight;
};
PartyTableTrack PartyTableTrackLimits(const PartyTableFrames& f, int rowHeight, int mdiClientHeight);
