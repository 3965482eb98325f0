// Docking, restoring window points and placing popups next to a hex: the arithmetic alone.
#include <gtest/gtest.h>

#include "shell/child_window_ids.h"
#include "shell/window_docking.h"
#include "shell/window_placement.h"

namespace {

// Takes a position and a size, while RECT holds edges; the right and bottom edges lie one past the
// last pixel.
RECT Box(LONG x, LONG y, LONG w, LONG h) { return RECT{x, y, x + w, y + h}; }

// One visible target that is not the moved window, docking switched on and bounds of 1024 x 768.
// Tests change single fields of this to show what each one does.
DockInput DockCase(RECT moved, RECT target, int alignment = 0) {
    DockInput in;
    in.dockSwitch = 1;
    in.alignment = alignment;
    in.moved = moved;
    in.targets = {{target, true, false}};
    in.boundsWidth = 1024;
    in.boundsHeight = 768;
    return in;
}

TEST(DockWindow, SnapsToEachSideOfTheTarget) {
    const RECT target = Box(300, 200, 150, 100); // 300..450 x 200..300
    struct Case {
        const char* name;
        RECT moved;
        int alignment;
        POINT expected;
    } cases[] = {
        // right edge 295 near the target's left 300, top inside its span: left side; option 0
        // finds nothing above, so the left side gives no snap
        {"left side, nothing to stack on", Box(195, 210, 100, 50), 0, {-1, -1}},
        // above: bottom 190 near the top 200, left inside; y := 200 - 50
        {"above", Box(320, 140, 100, 50), 0, {320, 150}},
        // right side: left 455 near 450; nothing met, so the top aligns with the target's top
        {"right side aligns the top", Box(455, 230, 100, 50), 0, {450, 200}},
        // right side with option 1 aligns the bottoms
        {"right side aligns the bottom", Box(455, 230, 100, 50), 1, {450, 250}},
        // right side with option 2 keeps its top
        {"right side keeps its top", Box(455, 230, 100, 50), 2, {450, 230}},
        // below: top 310 near the bottom 300
        {"below", Box(320, 310, 100, 50), 0, {320, 300}},
        // far from every edge
        {"no snap", Box(600, 500, 100, 50), 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        const DockResult r = ComputeDockPosition(DockCase(c.moved, target, c.alignment));
        // A negative x in the table stands for no snap; the position is then left unchecked.
        if (c.expected.x < 0) {
            EXPECT_FALSE(r.moved) << c.name;
        } else {
            ASSERT_TRUE(r.moved) << c.name;
            EXPECT_EQ(r.position.x, c.expected.x) << c.name;
            EXPECT_EQ(r.position.y, c.expected.y) << c.name;
        }
    }
}

TEST(DockWindow, TheSnapDistanceIncludesTheLowerBoundOnly) {
    const RECT target = Box(300, 200, 150, 100);
    // w's bottom at 180 (= 200 - 20) snaps, at 220 (= 200 + 20) it does not
    EXPECT_TRUE(ComputeDockPosition(DockCase(Box(320, 130, 100, 50), target)).moved);
    // Measured from the target's top at 200, the moved bottom may lie from 180 up to 219. The
    // other edges of both boxes are kept well clear of the target's, so this distance alone
    // decides.
    EXPECT_FALSE(ComputeDockPosition(DockCase(Box(320, 170, 100, 50), target)).moved);
}

TEST(DockWindow, SideSnapsStackOnTheWindowTheScanMeets) {
    // Target T at the right; a third window S stands in the column left of T, above the moved one.
    DockInput in = DockCase(Box(195, 260, 100, 50), Box(300, 200, 150, 100), 0);
    // The moved window's right edge, 295, is near the target's left edge at 300, so it goes into
    // the column from 200 to 300. S fills that column down to 180, which gives the scan something
    // to stop at; without S this side gives no snap.
    in.targets.push_back({Box(200, 100, 100, 80), true, false}); // S: 200..300 x 100..180
    DockResult r = ComputeDockPosition(in);
    ASSERT_TRUE(r.moved);
    EXPECT_EQ(r.position.x, 200); // 300 - 100
    EXPECT_EQ(r.position.y, 180); // directly below S
    // Option 1 scans downward from the higher bottom and stacks above what it meets.
    in.alignment = 1;
    // S now stands below the moved window, because option 1 looks downward. The moved window's
    // bottom is set on the top of S.
    in.targets[1].rect = Box(200, 400, 100, 80);
    r = ComputeDockPosition(in);
    ASSERT_TRUE(r.moved);
    EXPECT_EQ(r.position.y, 350); // 400 - 50
}

// The first three cases start from a placing that snaps to 320, 150 in the test of the sides, and
// each changes one field, so that field alone stops the snap.
TEST(DockWindow, OffHiddenSelfAndOriginNeverSnap) {
    const RECT target = Box(300, 200, 150, 100);
    DockInput off = DockCase(Box(320, 140, 100, 50), target);
    off.dockSwitch = 0;
    EXPECT_FALSE(ComputeDockPosition(off).moved);
    DockInput hidden = DockCase(Box(320, 140, 100, 50), target);
    hidden.targets[0].visible = false;
    EXPECT_FALSE(ComputeDockPosition(hidden).moved);
    DockInput self = DockCase(Box(320, 140, 100, 50), target);
    self.targets[0].isMoved = true;
    EXPECT_FALSE(ComputeDockPosition(self).moved);
    // The moved window already touches the target's top, and snapping above it would give y = 50 -
    // 50 = 0 at x = 0. A result at the origin is reported as no move.
    DockInput origin = DockCase(Box(0, 0, 100, 50), Box(0, 50, 100, 50));
    EXPECT_FALSE(ComputeDockPosition(origin).moved);
}

TEST(DockWindow, TheResultStaysInsideTheBounds) {
    // Above a target at the very top: y would be negative.
    DockResult r = ComputeDockPosition(DockCase(Box(320, -30, 100, 50), Box(300, 20, 150, 100)));
    ASSERT_TRUE(r.moved);
    EXPECT_EQ(r.position.y, 0);
    // Right side of a target at the right edge: x would pass the bounds.
    r = ComputeDockPosition(DockCase(Box(1005, 230, 100, 50), Box(850, 200, 150, 100)));
    ASSERT_TRUE(r.moved);
    EXPECT_EQ(r.position.x, 1024 - 100);
}

// A window with a client area of 150 x 200, a frame of 4 and a caption of 20 on a screen of 1024 x
// 768. A stored point of -1, -1 means that none was stored, and the default size of 0 x 0 means
// the same for the size.
RestoreInput Restore(int index, POINT stored, SIZE storedSize = {0, 0}, int state = 1) {
    RestoreInput in;
    in.index = index;
    in.client = {150, 200};
    in.stored = stored;
    in.storedState = state;
    in.storedSize = storedSize;
    in.frameWidth = 4;
    in.frameHeight = 4;
    in.captionHeight = 20;
    in.screenWidth = 1024;
    in.screenHeight = 768;
    return in;
}

TEST(RestoreWindowPoint, PlacesEachKindOfWindow) {
    struct Case {
        const char* name;
        RestoreInput in;
        // Popups beyond the right edge come back by twice their width, 1024 - 300 = 724, and
        // beyond the bottom by their full height, 768 - 220 = 548. The MDI child comes back by one
        // width, to 874, and by frame and caption alone, 4 + 20, to 744.
        POINT position;
        // Most kinds get the client size plus the caption, 150 x 220. The party table and the map
        // view also get the frame on both sides: a stored 300 x 100 becomes 300 + 8 by 100 + 8 +
        // 20, or 308 x 128. A stored size with a zero in it is dropped whole, so 0 x 300 falls
        // back to the client area and gives 158 x 228. The main frame's stored size is used as it
        // is, unless it is too small, as 50 x 40 is.
        SIZE size;
        bool resize;
        // The show command for the main frame, taken from its stored state: 1 normal, 2 minimised,
        // 3 maximised. The other windows get -1, no command.
        int show;
    } cases[] = {
        {"nothing stored: the origin", Restore(WIN_HQ, {-1, -1}), {0, 0}, {150, 220}, false, -1},
        {"popup inside the screen", Restore(WIN_TOOL, {100, 50}), {100, 50}, {150, 220}, false, -1},
        {"popup beyond the right and bottom edges", Restore(WIN_PARTYINFO, {1500, 900}), {1024 - 300, 768 - 220}, {150, 220}, false, -1},
        {"MDI child beyond the edge comes back with its title bar", Restore(WIN_NATION, {1500, 900}), {1024 - 150, 768 - 24}, {150, 220}, false, -1},
        {"party table takes its stored size, the frame and the caption", Restore(WIN_PARTYTBL, {10, 20}, {300, 100}), {10, 20}, {308, 128}, true, -1},
        {"map view without a point keeps the client size", Restore(WIN_VIEW, {-1, -1}, {300, 100}), {0, 0}, {158, 228}, true, -1},
        {"main frame stored as 50 x 40 opens as 800 x 600", Restore(WIN_MAIN, {0, 0}, {50, 40}, 1), {0, 0}, {800, 600}, true, 1},
        {"main frame maximised", Restore(WIN_MAIN, {5, 5}, {1000, 700}, 3), {5, 5}, {1000, 700}, true, 3},
        {"main frame minimised", Restore(WIN_MAIN, {5, 5}, {1000, 700}, 2), {5, 5}, {1000, 700}, true, 2},
        {"party table stored without a size keeps its own", Restore(WIN_PARTYTBL, {10, 20}, {0, 300}), {10, 20}, {158, 228}, true, -1},
        // The title bar kept on the screen: the caption's middle row on it, 32 pixels across.
        {"main frame above the top", Restore(WIN_MAIN, {10, -40}, {1000, 700}, 1), {10, 0}, {1000, 700}, true, 1},
        {"main frame maximised above the top", Restore(WIN_MAIN, {10, -40}, {1000, 700}, 3), {10, 0}, {1000, 700}, true, 3},
        {"main frame's caption row just on the screen", Restore(WIN_MAIN, {0, -14}, {1000, 700}, 1), {0, -14}, {1000, 700}, true, 1},
        {"main frame's caption row just off the screen", Restore(WIN_MAIN, {0, -15}, {1000, 700}, 1), {0, 0}, {1000, 700}, true, 1},
        {"popup far left", Restore(WIN_TOOL, {-1000, 50}), {0, 50}, {150, 220}, false, -1},
        {"popup partly off the left keeps its place", Restore(WIN_TOOL, {-118, 50}), {-118, 50}, {150, 220}, false, -1},
        {"popup with too little on the screen", Restore(WIN_TOOL, {-119, 50}), {0, 50}, {150, 220}, false, -1},
        {"popup below the bottom", Restore(WIN_HQ, {100, 760}), {100, 768 - 24}, {150, 220}, false, -1},
    };
    // The caption's middle row lies 4 + 10 = 14 below the window's top. A top of -14 puts it on
    // row 0, still on the screen, while -15 puts it on row -1 and the window moves to y = 0.
    // Across, a popup 150 wide at -118 shows 32 pixels and stays; at -119 it shows 31 and moves to
    // x = 0.
    for (const Case& c : cases) {
        const RestoreResult r = ComputeRestoredPlacement(c.in);
        // Holds for every row of the table whatever its expected numbers are: the result must
        // leave a title bar that can be reached with the mouse.
        EXPECT_TRUE(TitleBarOnAScreen({r.position.x, r.position.y, r.position.x + r.size.cx, r.position.y + r.size.cy}, 4, 20,
                                      {{0, 0, 1024, 768}}))
            << c.name;
        EXPECT_EQ(r.position.x, c.position.x) << c.name;
        EXPECT_EQ(r.position.y, c.position.y) << c.name;
        EXPECT_EQ(r.size.cx, c.size.cx) << c.name;
        EXPECT_EQ(r.size.cy, c.size.cy) << c.name;
        EXPECT_EQ(r.resize, c.resize) << c.name;
        EXPECT_EQ(r.showCommand, c.show) << c.name;
    }
}

TEST(RestoreWindowPoint, AWindowOnAnotherScreenStaysThere) {
    // (the HQ map, tool and information popups come back from beyond the first screen's width)
    RestoreInput in = Restore(WIN_CHAT, {1300, 100});
    // The second screen lies to the right of the first and 200 higher, covering y from -200 to
    // 568. The point 1300, 100 is past the first screen's width but on this one, so it is kept.
    in.screens = {{0, 0, 1024, 768}, {1024, -200, 2048, 568}};
    EXPECT_EQ(ComputeRestoredPlacement(in).position.x, 1300);
    // The caption row would be at 560 + 14 = 574, past the second screen's end at 568. On the
    // first screen, which reaches down to 768, the same y is fine, so x alone changes.
    in.stored = {1300, 560}; // the caption's row below the second screen
    const POINT p = ComputeRestoredPlacement(in).position;
    EXPECT_EQ(p.x, 1024 - 150) << "brought onto the first screen";
    EXPECT_EQ(p.y, 560);
}

TEST(RestoreWindowPoint, AnInformationWindowWithoutAPointOpensBesideTheOpenOnes) {
    const RECT area{0, 0, 1000, 700};
    struct Case {
        const char* name;
        SIZE size;
        // Windows may touch: the gap from 300 to 500 takes a window exactly 200 wide. Where
        // nothing is free, the place that covers least wins: 500 x 400 at 500, 300 overlaps the
        // first window by 100 x 200 and the second not at all. A window too large for the area
        // goes to the top-left without a search.
        std::vector<RECT> open;
        POINT place;
    } cases[] = {
        {"none open: the top-left", {300, 200}, {}, {0, 0}},
        {"right of the first", {300, 200}, {Box(0, 0, 400, 300)}, {400, 0}},
        {"below when the row is full", {300, 200}, {Box(0, 0, 400, 300), Box(400, 0, 500, 300)}, {0, 300}},
        {"in a gap between two", {200, 200}, {Box(0, 0, 300, 300), Box(500, 0, 300, 300)}, {300, 0}},
        {"no free place: the one covering least", {500, 400}, {Box(0, 0, 600, 500), Box(600, 0, 400, 200)}, {500, 300}},
        {"larger than the area: the top-left", {1200, 600}, {Box(100, 100, 300, 300)}, {0, 0}},
    };
    for (const Case& c : cases) {
        const POINT p = FirstFreePlace(c.size, c.open, area);
        EXPECT_EQ(p.x, c.place.x) << c.name;
        EXPECT_EQ(p.y, c.place.y) << c.name;
    }

    // Through the restore: only an information window without a point moves aside.
    RestoreInput in = Restore(WIN_WEAPON, {-1, -1});
    // The open window ends at x = 400 and leaves room beside it, so a window without a stored
    // point starts there.
    in.taken = {Box(0, 0, 400, 300)};
    EXPECT_EQ(ComputeRestoredPlacement(in).position.x, 400);
    in.stored = {10, 20};
    EXPECT_EQ(ComputeRestoredPlacement(in).position.x, 10) << "a stored point is kept";
    in = Restore(WIN_PARTYTBL, {-1, -1}, {300, 100});
    in.taken = {Box(0, 0, 400, 300)};
    EXPECT_EQ(ComputeRestoredPlacement(in).position.x, 400) << "the party table too, with its frame";
    in = Restore(WIN_HQ, {-1, -1});
    // The same open window is in the way, but a popup without a point still goes to the origin and
    // covers it.
    in.taken = {Box(0, 0, 400, 300)};
    EXPECT_EQ(ComputeRestoredPlacement(in).position.x, 0) << "a popup is no information window";
}

// A popup of 100 x 80 beside a cell of 32. In the corner number, 2 chooses the right side and 1
// chooses below, so 0 is left above and 3 is right below.
HexPopupInput Popup(POINT hex, int corner, bool beside = true) {
    HexPopupInput in;
    in.hex = hex;
    in.cellSize = 32;
    in.popup = {100, 80};
    in.corner = corner;
    in.beside = beside;
    in.viewOffsetY = 10;
    in.screenWidth = 1024;
    in.screenHeight = 768;
    return in;
}

TEST(GetHexPopupPos, CornersAndScreenEdges) {
    struct Case {
        const char* name;
        HexPopupInput in;
        // Beside the hex the popup keeps half a cell, 16, of distance: on the left x - 100 - 16,
        // on the right x + 32 + 16. With beside off it moves another 48 to the right, and the view
        // offset of 10 is added to y, which the other rows leave out.
        POINT expected;
    } cases[] = {
        {"left above", Popup({500, 400}, 0), {500 - 100 - 16, 400 - 80}},
        {"left below", Popup({500, 400}, 1), {500 - 100 - 16, 432}},
        {"right above", Popup({500, 400}, 2), {548, 320}},
        {"right below", Popup({500, 400}, 3), {548, 432}},
        {"below the hex", Popup({500, 400}, 3, false), {548 + 48, 400 + 10 + 32}},
        {"a hex at the right edge opens on its left", Popup({1000, 400}, 3), {1048 - 164, 432}},
        {"a hex at the left edge opens on its right", Popup({60, 400}, 0), {-56 + 164, 320}},
        {"a hex at the bottom opens above", Popup({500, 700}, 3), {548, 732 - 112}},
        {"a hex at the top opens below", Popup({500, 40}, 2), {548, -40 + 112}},
    };
    // A popup that would leave the screen changes sides by its own size plus two cells across, 100
    // + 64 = 164, or one cell down, 80 + 32 = 112. This gives exactly the opposite corner: for the
    // hex at 1000, 1048 - 164 = 884, the same as 1000 - 100 - 16. For the hex at y = 700, 732 -
    // 112 = 620, the same as 700 - 80.
    for (const Case& c : cases) {
        const POINT p = ComputeHexPopupPos(c.in);
        EXPECT_EQ(p.x, c.expected.x) << c.name;
        EXPECT_EQ(p.y, c.expected.y) << c.name;
    }
}

} // namespace
