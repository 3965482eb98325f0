// The HQ overview map: strip columns by mode, the picture, the viewport and its drag, and the
// window in a running game moving the map view.
#include <gtest/gtest.h>

#include "display/hex_geometry.h"
#include "display/hq_map.h"
#include "display/hq_window.h"
#include "display/map_view.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "platform/win_queue.h"
#include "rules/flow_flags.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "support/map_view_game.h"

namespace {

// Checks the overview map from the inside out: the strip column chosen for one cell, the
// arithmetic of the viewport and its drag, and then the real window. The column tests need just
// the game tables, and the drag tests need no setup at all. The window tests start a game, drive
// the window by messages, and read the result back from the view geometry or from pixels. Both
// finish by pressing the first mode button, so the window is left in mode 1.
constexpr uint16_t kTank = 10;

class HqColumns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        GetWeaponTable()[kTank].targetClass = 2;
        PartyRecord& red = GetPartyTable()[201];
        red.weapon = kTank;
        SetComputerActing(0);
    }
    void TearDown() override { FreeGameArenas(); }
    // An owner of 5 stands for no site owner in the rows below. The site word is always kNoIndex,
    // which is what the last row relies on.
    static CellRecord Cell(uint16_t terrain, uint16_t owner, uint16_t party = kNoIndex, uint16_t seenBy = 0) {
        CellRecord c{};
        c.terrain = terrain;
        c.siteOwner = owner;
        c.party = party;
        c.site = kNoIndex;
        // Only word 2 is filled, the same number as the target class SetUp gives to the weapon of
        // party 201. Keep the two in step.
        c.sightMask[2] = seenBy;
        return c;
    }
};

// Full-colour terrain takes its number less one, so 26 gives 25. Owners start at 26, so Red,
// nation 2, gives 28. Subdued terrain is 30 plus its number, so 9 gives 39; terrain 0 would land
// on 30, among the owner colours, and must give -1 instead.
TEST_F(HqColumns, EachModeTakesItsColumn) {
    struct Case {
        CellRecord cell;
        int mode, viewer, column;
        const char* what;
    } cases[] = {
        {Cell(1, 5), 1, 1, 0, "terrain 1 full colour"},
        {Cell(26, 5), 1, 1, 25, "terrain 26 full colour"},
        {Cell(28, 2), 1, 1, 28, "a Red site"},
        {Cell(9, 5), 2, 1, 39, "subdued terrain"},
        {Cell(30, 0), 2, 1, 26, "a neutral site"},
        {Cell(9, 5, 201, 0x1), 3, 1, 28, "a Red party Blue sees"},
        {Cell(9, 5, 201, 0x2), 3, 1, 39, "a Red party Blue does not see: the terrain"},
        {Cell(30, 3, 201, 0x2), 3, 1, 26, "an unseen party on a site: the neutral site colour"},
        {Cell(0, 5), 1, 1, -1, "terrain 0 (and the cells beyond a small map) has no column"},
        {Cell(0, 5), 2, 1, -1, "not the Yellow site colour either"},
        {Cell(40, 5), 1, 1, -1, "a site terrain without its site word"},
    };
    for (const Case& k : cases) EXPECT_EQ(HqCellColumn(k.cell, k.mode, k.viewer), k.column) << k.what;
}

TEST(HqViewportDrag, TheRectangleFollowsTheViewAndTheDragKeepsEvenOrigins) {
    // Cells are 3 pixels wide and the map starts at 3, so column 4 gives 4 * 3 + 3 = 15 and row 6
    // gives 21. The rectangle is one cell larger than the view: 16 * 3 + 3 = 51.
    const RECT r = HqViewport(4, 6, 16, 10);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 21);
    EXPECT_EQ(r.right - r.left, 51);
    EXPECT_EQ(r.bottom - r.top, 33);
    // The point becomes a cell, half the view is taken off, and the result is made even and
    // clamped. For (52, 40) the cell is (16, 12), less (8, 5) gives (8, 7), and the row drops to
    // 6.
    struct Case {
        int x, y, column, row;
        const char* what;
    } cases[] = {
        {99, 99, 24, 26, "middle: (96 / 3) - 8 and - 5, made even"},
        {4, 4, 0, 0, "top-left clamps at 0"},
        {190, 190, 48, 54, "past the edge: the largest even origin"},
        {52, 40, 8, 6, "odd parts dropped"},
    };
    for (const Case& k : cases) {
        const POINT o = HqDragOrigin(k.x, k.y, 16, 10, 48, 54);
        EXPECT_EQ(o.x, k.column) << k.what;
        EXPECT_EQ(o.y, k.row) << k.what;
    }
    EXPECT_FALSE(IsOnHqMap(2, 50)) << "the border outside the map";
    EXPECT_FALSE(IsOnHqMap(50, 196));
    EXPECT_TRUE(IsOnHqMap(3, 195));
}

TEST(HqWindow, AClickOnTheMapMovesTheViewAndTheViewMovesTheRectangle) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    OpenChildWindow(WIN_HQ); // (the game may have opened it already)
    HWND hq = GetChildWindow(WIN_HQ);
    ASSERT_NE(hq, nullptr);
    // Starting from the corner makes the later check for a column above 0 prove that the click
    // moved the view.
    SetViewOrigin(0, 0);
    SendMessage(hq, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 120));
    SendMessage(hq, WM_LBUTTONUP, 0, MAKELPARAM(120, 120));
    // This is a reference to the live geometry, so the checks after the second press read the
    // current origin.
    const ViewGeometry& g = GetViewGeometry();
    const POINT expected = HqDragOrigin(120, 120, g.visibleColumns, g.visibleRows, g.maxOriginColumn, g.maxOriginRow);
    EXPECT_EQ(g.originColumn, expected.x);
    EXPECT_EQ(g.originRow, expected.y);
    EXPECT_GT(g.originColumn, 0);
    // A press on the border starts nothing.
    SendMessage(hq, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 120));
    SendMessage(hq, WM_LBUTTONUP, 0, MAKELPARAM(1, 120));
    EXPECT_EQ(g.originColumn, expected.x);
    // Buttons count from 0 and modes from 1, so the third button sets mode 3.
    SendMessage(hq, WM_COMMAND, kHqModeButtonFirst + 2, 0);
    EXPECT_EQ(GetHqMode(), 3);
    SendMessage(hq, WM_COMMAND, kHqModeButtonFirst, 0);
    EXPECT_EQ(GetHqMode(), 1);
}

// The colour the window shows at the middle of hex (x, y).
COLORREF HqPixel(HWND hq, int x, int y) {
    // Any pending paint has to run first, or the pixel read would be from the old picture.
    UpdateWindow(hq);
    HDC dc = GetDC(hq);
    const COLORREF c = GetPixel(dc, kHqMapLeft + x * kHqCell + 1, kHqMapTop + y * kHqCell + 1);
    ReleaseDC(hq, dc);
    return c;
}

TEST(HqWindow, UnderFogThePartiesModeShowsOnlyTheEnemiesTheViewerSees) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    // Three empty hexes of one terrain in a row: a Red party Blue sees, a Red party in the fog,
    // and bare ground.
    CellRecord* cells = GetCellTable();
    int row = -1;
    int left = -1;
    // Both loops stop once row is set. The bound x + 2 keeps all three cells in one row, since
    // c[2] would otherwise run into the next.
    for (int y = 0; y < kMapGrid && row < 0; ++y)
        for (int x = 0; x + 2 < kMapGrid && row < 0; ++x) {
            const CellRecord* c = &cells[y * kMapGrid + x];
            bool bare = c[0].terrain >= 1 && c[0].terrain <= 26;
            for (int i = 0; i < 3; ++i)
                bare = bare && c[i].terrain == c[0].terrain && c[i].party == kNoIndex && c[i].siteOwner == 5;
            if (bare) row = y, left = x;
        }
    ASSERT_GE(row, 0);
    uint16_t red[2] = {kNoIndex, kNoIndex};
    for (uint16_t i = 200, n = 0; i < 400 && n < 2; ++i) {
        PartyRecord& p = GetPartyTable()[i];
        // Skips unused records and parties that are off the map or bound to a site, as they have
        // no cell of their own to be moved from.
        if (p.weapon == kNoIndex || (p.status & (kPartyNotOnMap | kPartySiteBound)) || p.x >= kMapGrid) continue;
        CellRecord& from = cells[p.y * kMapGrid + p.x];
        // The old cell is cleared only if it names this party, so that no party is shown in two
        // places and no other party is wiped out.
        if (from.party == i) from.party = kNoIndex;
        red[n++] = i;
    }
    // The slots fill in order, so a valid second entry means the first is valid too.
    ASSERT_NE(red[1], kNoIndex);
    ASSERT_EQ(GetPartyNation(red[0]), 2);
    GetMapHeader()->fogOfWar = 1;
    for (int i = 0; i < 3; ++i) {
        CellRecord& c = cells[row * kMapGrid + left + i];
        // Every sight word is written, so the outcome does not depend on which one the party's
        // weapon uses. The fogged and the bare hex get the same mask and differ only in the party.
        for (uint16_t& word : c.sightMask) word = i == 0 ? 0xF : 0xE; // Blue's bit only on the first
        if (i < 2) {
            c.party = red[i];
            GetPartyTable()[red[i]].x = static_cast<uint16_t>(left + i);
            GetPartyTable()[red[i]].y = static_cast<uint16_t>(row);
        }
    }
    OpenChildWindow(WIN_HQ);
    HWND hq = GetChildWindow(WIN_HQ);
    ASSERT_NE(hq, nullptr);
    SendMessage(hq, WM_COMMAND, kHqModeButtonFirst + 2, 0);
    // The cells were changed directly in the table, so the window is told to refresh before its
    // pixels are read.
    SendMessage(hq, TKWM_REFRESH, 0, 0);
    const COLORREF seen = HqPixel(hq, left, row);
    const COLORREF fogged = HqPixel(hq, left + 1, row);
    const COLORREF ground = HqPixel(hq, left + 2, row);
    EXPECT_EQ(fogged, ground) << "the party in the fog is not drawn";
    EXPECT_NE(seen, ground) << "the party Blue sees is drawn";
    SendMessage(hq, WM_COMMAND, kHqModeButtonFirst, 0);
}

} // namespace
