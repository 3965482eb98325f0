// The live party table in the window table: opening and toggling, its rows after a refresh,
// sorting through header clicks, the buttons' enabling, the fitting of its size and its rows'
// painting.
#include "panels/party_table.h"

#include <QImage>
#include <vector>

#include "panels/party_rows.h"
#include "panels/party_table_layout.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "support/info_window_fixture.h"

namespace {

// Drives the real table window by messages and reads the result back through the panel's getters,
// its controls' state and its painted pixels.
class PartyTableTest : public InfoWindowFixture {
protected:
    // The sort key and direction outlive a window, so they are reset here before a table opens.
    // Nation 1 gets slots 0, 1 and 4, with gaps between them; slot 200 belongs to nation 2 and
    // must stay out of nation 1's rows. The base set-up runs first because it makes nation 1 the
    // person's nation.
    void SetUp() override {
        InfoWindowFixture::SetUp();
        SetPartySort(0, 0);
        PutWeapon(1, "戦車", 20).loadouts[0].fuel = 100;
        PutParty(0, 1, "first", 3, 4).fuel = 80;
        PutParty(1, 1, "second", 5, 6).fuel = 20;
        PutParty(4, 1, "third", 7, 8).fuel = 50;
        PutParty(200, 1, "other nation", 1, 1);
    }
    // Looked up anew on each call, because toggling closes the window and a kept handle would go
    // stale.
    HWND Table() { return GetChildWindow(WIN_PARTYTBL); }
    HWND Item(int id) { return GetDlgItem(Table(), id); }
    // Clicks the middle of a cell, at y 10 inside the band that answers. The tests pass a sort key
    // as the column, which relies on the two numberings agreeing.
    void ClickHeader(int column) {
        const PartyColumn& c = GetPartyColumn(column);
        SendMessage(Item(IDC_PARTY_HEADER), WM_LBUTTONDOWN, 0, MAKELPARAM(c.x + c.width / 2, 10));
    }
    std::vector<int> FirstSlots(int n) {
        std::vector<int> found;
        for (int i = 0; i < n; ++i) found.push_back(GetPartyTableRowSlot(i));
        return found;
    }
};

TEST_F(PartyTableTest, OpensThroughTheTableWithTheViewNationsRowsAndTogglesShut) {
    ASSERT_EQ(OpenChildWindow(WIN_PARTYTBL), 1);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(GetParent(Table()), client_);
    EXPECT_EQ(GetPartyTableRowCount(), kPartyRows);
    EXPECT_EQ(GetPartyTableShownCount(), 3);
    EXPECT_EQ(FirstSlots(5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Item(IDC_PARTY_CODEBAR), IDC_PARTY_SELECT))) << "row 0 holds a party";
    RECT before{};
    GetWindowRect(Table(), &before);
    ToggleChildWindow(WIN_PARTYTBL);
    EXPECT_EQ(IsChildWindow(WIN_PARTYTBL), 0);
    ToggleChildWindow(WIN_PARTYTBL);
    EXPECT_EQ(IsChildWindow(WIN_PARTYTBL), 1);
    RECT after{};
    GetWindowRect(Table(), &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left) << "opened again at the size it was closed";
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << "opened again at the size it was closed";
}

TEST_F(PartyTableTest, RefreshFollowsTheGameStateAndANationWithoutPartiesDisablesTheButtons) {
    OpenChildWindow(WIN_PARTYTBL);
    // 0xFFFF marks a slot as free. The refresh message then makes the table read the slots again,
    // and the count falls from 3 to 2.
    GetPartyTable()[1].weapon = 0xFFFF;
    SendMessage(Table(), TKWM_REFRESH, 1, 0);
    EXPECT_EQ(GetPartyTableShownCount(), 2);
    GetMapHeader()->nationOnMove = 2;
    // The nation on the move is viewed only if a person plays it, so both fields must change
    // before the message; otherwise the view would stay with nation 1.
    GetNationTable()[1].controller = kControllerPerson;
    SendMessage(Table(), TKWM_PHASE_CHANGED, 1, 0);
    EXPECT_EQ(GetPartyTableShownCount(), 1) << "nation 2 has the party of slot 200";
    for (auto& p : GetPartyTable()[200].name) p = 0;
    GetPartyTable()[200].weapon = 0xFFFF;
    SendMessage(Table(), TKWM_REFRESH, 1, 0);
    EXPECT_EQ(GetPartyTableShownCount(), 0);
    for (int id : {IDC_PARTY_INFO, IDC_PARTY_RENAME, IDC_PARTY_SELECT})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Item(IDC_PARTY_CODEBAR), id))) << id;
}

TEST_F(PartyTableTest, HeaderClicksSortAndTheSecondClickTurnsTheOrder) {
    OpenChildWindow(WIN_PARTYTBL);
    ClickHeader(kSortFuel);
    EXPECT_EQ(GetPartySortKey(), kSortFuel);
    EXPECT_EQ(FirstSlots(3), (std::vector<int>{0, 4, 1})); // most fuel first
    ClickHeader(kSortFuel);
    EXPECT_EQ(GetPartySortReverse(), 1);
    EXPECT_EQ(FirstSlots(3), (std::vector<int>{1, 4, 0}));
    ClickHeader(kSortName);
    EXPECT_EQ(GetPartySortReverse(), 1) << "another column keeps the direction";
    EXPECT_EQ(FirstSlots(3), (std::vector<int>{4, 1, 0})); // names descending
    // y 23 is one pixel below the last line that hits, 22, so neither key nor direction may
    // change.
    SendMessage(Item(IDC_PARTY_HEADER), WM_LBUTTONDOWN, 0, MAKELPARAM(30, 23));
    EXPECT_EQ(GetPartySortKey(), kSortName) << "below the cells nothing happens";
}

TEST_F(PartyTableTest, HeaderHitTestAndSizeRules) {
    // The band that answers runs from y 2 to 22. A column cut off by the window does not answer:
    // column 9 needs a width of 532, and at 531 the same point gives -1.
    const struct { int x, y, width, column; } hits[] = {
        {0, 2, 600, 0}, {10, 22, 600, 0}, {10, 23, 600, -1}, {10, 1, 600, -1}, {200, 10, 600, 4}, {300, 10, 600, 5},
        {520, 10, 600, 9}, {520, 10, 531, -1}, {520, 10, 532, 9},
    };
    for (const auto& h : hits) EXPECT_EQ(PartyHeaderColumnAt(h.x, h.y, h.width), h.column) << h.x << "," << h.width;
    // Widths drop to the last whole column plus 16 for the scroll bar. Heights keep 40 fixed
    // pixels plus whole rows of 18: 75 leaves 35, which holds one row with 17 over, so the result
    // is 58.
    const struct { int width, height, fitWidth, fitHeight; } fits[] = {
        {700, 400, 531 + 16, 400 - 360 % 18}, {400, 58, 276 + 16, 58}, {300, 75, 276 + 16, 75 - 35 % 18},
        {40, 40, 24 + 16, 40},
    };
    for (const auto& f : fits) {
        const PartyTableFit fit = FitPartyTableClient(f.width, f.height, 18, 16);
        EXPECT_EQ(fit.width, f.fitWidth) << f.width;
        EXPECT_EQ(fit.height, f.fitHeight) << f.height;
    }
    const PartyTableTrack track = PartyTableTrackLimits({4, 4, 19, 16}, 18, 500);
    // The frame adds 4 pixels on both sides, hence 8, and the scroll bar 16: 276 + 24 = 300. The
    // height adds the 19 of the caption to five rows, 8 and 42, which gives 159.
    EXPECT_EQ(track.minWidth, 276 + 8 + 16);
    EXPECT_EQ(track.minHeight, 5 * 18 + 8 + 19 + 42);
    EXPECT_EQ(track.maxWidth, 531 + 8 + 16);
    EXPECT_EQ(track.maxHeight, 500);
}

TEST_F(PartyTableTest, TheOpenedTableHasWholeColumnsAndRowsAndPaintsTheSelectedRow) {
    OpenChildWindow(WIN_PARTYTBL);
    RECT client{};
    GetClientRect(Table(), &client);
    EXPECT_EQ(client.right, 531 + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ((client.bottom - 2 - 40) % 18, 0);
    RECT bar{};
    GetWindowRect(Item(IDC_PARTY_CODEBAR), &bar);
    // GetWindowRect answers in screen coordinates, so the corner is converted before it is
    // compared with the client's bottom edge.
    POINT barTop{bar.left, bar.top};
    ScreenToClient(Table(), &barTop);
    EXPECT_EQ(barTop.y + (bar.bottom - bar.top), client.bottom) << "the code bar ends at the bottom edge";
    HWND list = Item(IDC_PARTY_LIST);
    RECT listRect{};
    GetClientRect(list, &listRect);
    EXPECT_EQ(listRect.bottom / 18, 16) << "no size stored: 16 rows";
    InvalidateRect(list, nullptr, TRUE);
    // UpdateWindow paints at once, without a message loop, so the surface read next holds the
    // finished rows.
    UpdateWindow(list);
    const QImage* s = GetWindowSurface(list);
    ASSERT_NE(s, nullptr);
    // QImage gives red in the high byte and COLORREF in the low one, so the expected value has its
    // bytes turned round; the mask drops alpha.
    EXPECT_EQ(s->pixel(395, 9) & 0xFFFFFF, 0x96E0FFu) << "row 0 is selected: COLORREF 0xFFE096";
    EXPECT_EQ(s->pixel(395, 18 + 9) & 0xFFFFFF, 0xFFFFFFu) << "row 1 is not";
    EXPECT_EQ(s->pixel(23 + 24 - 2, 18 + 3) & 0xFFFFFF, 0u) << "the line after column 1";
}

} // namespace
