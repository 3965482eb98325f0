// The terrain window: its list of kind columns beside the headings, every row of a column within
// the list, the columns scrolled sideways, and a phase change going back to the first kind.
#include "panels/terrain_window.h"

#include <QImage>

#include "model/game_arenas.h"
#include "model/terrain_table.h"
#include "panels/terrain_texts.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "support/info_window_fixture.h"

namespace {

class TerrainWindowTest : public InfoWindowFixture {
protected:
    void SetUp() override {
        InfoWindowFixture::SetUp();
        SetTerrainTypeTable(GetBuiltInTerrainTable());
        // The list and the headings are children of this window, so it has to be open before their
        // handles can be fetched.
        ASSERT_EQ(OpenChildWindow(WIN_TERRAIN), 1);
        window_ = GetChildWindow(WIN_TERRAIN);
        list_ = GetDlgItem(window_, kTerrainListId);
        heading_ = GetDlgItem(window_, kTerrainHeadingId);
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(heading_, nullptr);
    }
    // A child's rectangle in the window's client coordinates.
    RECT Place(HWND child) const {
        // GetWindowRect answers in screen coordinates, so each corner is converted on its own to
        // be comparable with the layout constants.
        RECT r{};
        GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(window_, &corners[0]);
        ScreenToClient(window_, &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    // UpdateWindow paints at once instead of waiting for the message loop, so the surface is
    // current when it is read. The result refers to the window's own surface and is no copy: a
    // later paint can change what it shows.
    static const QImage& Painted(HWND hwnd) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        return *GetWindowSurface(hwnd);
    }
    HWND window_ = nullptr;
    HWND list_ = nullptr;
    HWND heading_ = nullptr;
};

// All three channels must be dark, so the light blue of the selection (150, 224, 255) does not
// count as ink.
bool IsInk(QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; }

TEST_F(TerrainWindowTest, KindColumnsStandBesideTheirHeadingsWithEveryRowInTheList) {
    const RECT list = Place(list_);
    EXPECT_EQ(list.left, kTerrainListLeft);
    EXPECT_EQ(list.top, kTerrainListTop);
    RECT client{};
    GetClientRect(list_, &client);
    EXPECT_GE(client.bottom, kTerrainColumnHeight) << "the last site row fits";
    EXPECT_GE(client.right, 5 * kTerrainColumnWidth) << "several kinds shown at once";
    const RECT heading = Place(heading_);
    EXPECT_EQ(heading.right, kTerrainListLeft) << "the headings stand left of the list";
    // The column's rows are measured inside the list, whose content starts one pixel below its
    // outer top edge; hence the 1.
    EXPECT_EQ(heading.top, list.top + 1 + kTerrainValuesTop) << "level with the first movement row";
    EXPECT_EQ(heading.bottom - heading.top, kTerrainColumnHeight - kTerrainValuesTop);

    // Each item carries its terrain kind as item data, because its position in the list is not the
    // kind number.
    ASSERT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), kTerrainWindowKinds);
    for (int i = 0; i < kTerrainWindowKinds; ++i)
        EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(i), 0), TerrainWindowKinds()[static_cast<size_t>(i)]);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 0);
    // Items stand side by side at full height, so item 1 starts one column width to the right and
    // still at the top.
    RECT second{};
    SendMessage(list_, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ((std::vector<LONG>{second.left, second.top, second.right, second.bottom}),
              (std::vector<LONG>{kTerrainColumnWidth, 0, 2 * kTerrainColumnWidth, kTerrainColumnHeight}));

    const QImage& columns = Painted(list_);
    // The sample lies three pixels in, past the frame line at x = 0, so it shows the background
    // colour of the column.
    EXPECT_EQ(columns.pixelColor(3, 20), QColor(150, 224, 255)) << "the selected kind";
    EXPECT_EQ(columns.pixelColor(kTerrainColumnWidth + 3, 20), QColor(Qt::white));
    EXPECT_TRUE(IsInk(columns.pixelColor(0, 20))) << "each column framed";
    // The last entry is one less than the column height because pixel rows count from 0.
    const int lines[] = {kTerrainTileLine, kTerrainValuesTop, kTerrainValuesTop + 2 * kTerrainRowHeight,
                         kTerrainValuesTop + 16 * kTerrainRowHeight, kTerrainColumnHeight - 1};
    for (int y : lines) EXPECT_TRUE(IsInk(columns.pixelColor(kTerrainColumnWidth + 3, y))) << "a line at " << y;
    const QImage& headings = Painted(heading_);
    for (int y : lines) {
        // The heading window starts at kTerrainValuesTop and not at the column's top, so lines
        // above that have no counterpart and the others move up by that amount.
        if (y < kTerrainValuesTop) continue;
        EXPECT_TRUE(IsInk(headings.pixelColor(2, y - kTerrainValuesTop))) << "the heading's line level with " << y;
    }
}

TEST_F(TerrainWindowTest, ColumnsScrollSidewaysAndAPhaseChangeGoesBackToTheFirstKind) {
    // Each SB_LINEDOWN moves by one whole column, so two of them make item 2 the leftmost one.
    SendMessage(list_, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    SendMessage(list_, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(SendMessage(list_, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_EQ(GetScrollPos(list_, SB_HORZ), 2);
    EXPECT_EQ(Painted(list_).pixelColor(3, 20), QColor(Qt::white)) << "the selected first kind scrolled away";
    // The click falls into the second visible column. With item 2 leftmost, that is item 2 + 1 =
    // 3.
    SendMessage(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kTerrainColumnWidth + 5, 300));
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 3) << "a click picks the kind of its column";
    // With wParam 0 the window returns 0 and keeps the selection; the later message with wParam 1
    // resets it.
    EXPECT_EQ(SendMessage(window_, TKWM_PHASE_CHANGED, 0, 0), 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 3);
    // The nation on move is changed before the message is sent, as in a real change of turn.
    GetMapHeader()->nationOnMove = 2;
    EXPECT_EQ(SendMessage(window_, TKWM_PHASE_CHANGED, 1, 0), 1);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(list_, LB_GETTOPINDEX, 0, 0), 0);
    // The same pixel was white while the list was scrolled, so its colour shows that both the
    // selection and the scroll position went back.
    EXPECT_EQ(Painted(list_).pixelColor(3, 20), QColor(150, 224, 255));
}

} // namespace
