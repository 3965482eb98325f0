// The map view frame's arithmetic: scroll steps, the snap to whole cells, tracking limits and
// the right-drag steps.
#include <gtest/gtest.h>

#include "display/map_view_steps.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"

namespace {

struct ScrollCase {
    int code, thumb, position, max, expected;
    const char* what;
};

// A line or page step moves by 2 and is clamped to the range, so 1 - 2 gives 0 and 39 + 2 gives
// 40. A thumb move is cut to an even number toward zero: 17 - 4 = 13 becomes 12 and lands on 16,
// and 3 - 10 = -7 becomes -6 and lands on 4.
TEST(MapViewSteps, ScrollStepsMoveTwoAndKeepTheThumbEven) {
    const ScrollCase cases[] = {
        {SB_LINEDOWN, 0, 4, 40, 6, "line down"},
        {SB_PAGEDOWN, 0, 4, 40, 6, "page down moves as a line"},
        {SB_LINEUP, 0, 4, 40, 2, "line up"},
        {SB_PAGEUP, 0, 1, 40, 0, "stops at the range's start"},
        {SB_LINEDOWN, 0, 39, 40, 40, "stops at the range's end"},
        {SB_THUMBPOSITION, 17, 4, 40, 16, "thumb: the odd part of the move dropped toward the old place"},
        {SB_THUMBPOSITION, 3, 10, 40, 4, "thumb upward: -7 becomes -6"},
        {SB_THUMBPOSITION, 30, 30, 40, 30, "thumb where it was"},
        {SB_THUMBTRACK, 20, 4, 40, 4, "tracking does not scroll"},
        {SB_ENDSCROLL, 0, 4, 40, 4, "end of scroll"},
        {SB_LINEDOWN, 0, 0, 0, 0, "a map smaller than the view cannot scroll"},
    };
    for (const ScrollCase& k : cases)
        EXPECT_EQ(ScrollStepPosition(k.code, k.thumb, k.position, 0, k.max), k.expected) << k.what;
}

struct SnapCase {
    int width, height, s, usableWidth, usableHeight, columns, rows;
};

TEST(MapViewSteps, CanvasSnapsToEvenCounts) {
    // Columns are s wide and rows three quarters of s high, and both are cut down to whole pairs.
    // At s = 32 a pair of columns is 64 pixels: 500 holds 7 pairs, 448 pixels or 14 columns, and
    // half a cell is added for 464. A pair of rows is 48: 400 holds 8 pairs, 384 pixels, plus 8.
    // The added half cell can make the usable size larger than the one given, as 1024 becoming
    // 1040 shows.
    const SnapCase cases[] = {
        {500, 400, 32, 464, 392, 14, 16}, // 500 - 52 + 16; 400 - 16 + 8
        {1024, 768, 32, 1040, 776, 32, 32},
        {1023, 767, 32, 976, 728, 30, 30},
        {500, 400, 16, 488, 388, 30, 32},
        {10, 10, 32, 16, 8, 0, 0},
    };
    for (const SnapCase& k : cases) {
        const CanvasSnap snap = SnapCanvas(k.width, k.height, k.s);
        EXPECT_EQ(snap.usableWidth, k.usableWidth) << k.width << "x" << k.height << "/" << k.s;
        EXPECT_EQ(snap.usableHeight, k.usableHeight) << k.width << "x" << k.height << "/" << k.s;
        EXPECT_EQ(snap.columns, k.columns);
        EXPECT_EQ(snap.rows, k.rows);
        EXPECT_EQ(snap.columns % 2, 0);
        EXPECT_EQ(snap.rows % 2, 0);
    }
}

TEST(MapViewSteps, TrackingStaysBetweenEightCellsAndTheMapOrClient) {
    // Taken from the system at run time, so the expected sizes hold for whatever border and scroll
    // bar widths it reports.
    const int frames = 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL);
    const TrackLimits big = FrameTrackLimits(32, 64 * 32 + 16, 64 * 24 + 8, 1200, 900);
    EXPECT_EQ(big.minimum.cx, 32 * 8 + 16 + frames);
    EXPECT_EQ(big.maximum.cx, 1200) << "the client is narrower than the map";
    EXPECT_EQ(big.maximum.cy, 900);
    // Sixteen cells of 16 pixels are as wide as eight of 32, 256 pixels. This map is exactly that
    // wide, so minimum and maximum meet.
    const TrackLimits small = FrameTrackLimits(16, 16 * 16 + 8, 16 * 12 + 4, 1200, 900);
    EXPECT_EQ(small.minimum.cx, 16 * 16 + 8 + frames) << "16 cells of 16 pixels";
    EXPECT_EQ(small.maximum.cx, small.minimum.cx) << "a small map: no larger than its minimum";
    EXPECT_LE(small.maximum.cy, 900);
}

// The first argument is where the hand is now, the second where the step began. A distance of 31
// gives no step and 32 gives one. No step has to be -1, because SB_LINEUP is 0.
TEST(MapViewSteps, RightDragStepsEvery32PixelsWithTheHand) {
    EXPECT_EQ(DragScrollCode(100, 131), -1);
    EXPECT_EQ(DragScrollCode(100, 132), SB_LINEDOWN) << "hand moved left: the map follows, the view moves right";
    EXPECT_EQ(DragScrollCode(132, 100), SB_LINEUP);
    EXPECT_EQ(DragScrollCode(131, 100), -1);
}

} // namespace
