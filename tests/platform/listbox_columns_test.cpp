// Multi-column list boxes: where each row stands, what a click hits, scrolling by whole columns
// on the horizontal bar; and the draw actions an owner-drawn list gives as the selection, the
// caret and the focus move.
#include "platform/win_controls.h"
#include "platform/win_input.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <gtest/gtest.h>

namespace {

// Drives a multi-column, owner-drawn list box with messages and checks where rows stand, which row
// a click or key picks, and what drawing it asks of its parent. The fixture sizes the list for
// three rows per column, so row i stands in column i / 3 at height i % 3, and the expected numbers
// follow from that. ParentProc supplies the row height and logs draw requests in g_draws, which
// tests clear just before the step they judge.
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 50;
constexpr int kListId = 24006;

struct Draw {
    int item;
    UINT action;
    UINT state;
    // Lets EXPECT_EQ compare whole vectors of draws, so the order of the requests is checked as
    // well as their content.
    bool operator==(const Draw&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print readable draws when a
// comparison fails.
void PrintTo(const Draw& d, std::ostream* out) { *out << "{" << d.item << ", action " << d.action << ", state " << d.state << "}"; }
std::vector<Draw> g_draws;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // An owner-drawn list with fixed row height asks for it while being created, so the parent
    // must already exist with this procedure.
    if (msg == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)->itemHeight = kRowHeight;
        return TRUE;
    }
    if (msg == WM_DRAWITEM) {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        // An empty list reports its item as -1 in an unsigned field, hence the cast. State bits
        // other than selection and focus are masked off to keep the comparisons exact.
        g_draws.push_back({static_cast<int>(d->itemID), d->itemAction, d->itemState & (ODS_SELECTED | ODS_FOCUS)});
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

// The 2 added to the list's width and height is its border, one pixel on each side. That leaves a
// client area 170 wide, three columns of 50 and 20 pixels of a fourth, and 60 high above the
// scroll bar.
class ListBoxColumns : public ::testing::Test {
protected:
    void SetUp() override {
        g_draws.clear();
        parent_ = MakeTestWindow(TestClass("ListColumnsParent", ParentProc), WS_POPUP | WS_VISIBLE, 400, 300);
        // Three whole columns and part of a fourth, three rows high, over the horizontal bar.
        list_ = CreateWindow("listbox", "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | LBS_MULTICOLUMN | LBS_OWNERDRAWFIXED |
                                 LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                             0, 0, 2 + 3 * kColumnWidth + 20, 2 + GetSystemMetrics(SM_CYHSCROLL) + 3 * kRowHeight, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
        ASSERT_NE(list_, nullptr);
        SendMessage(list_, LB_SETCOLUMNWIDTH, kColumnWidth, 0);
        PumpWaiting();
    }
    void TearDown() override { ResetPlatformState(); }
    void Fill(int rows) {
        // The temporary string lives until SendMessage returns, and LBS_HASSTRINGS makes the list
        // keep its own copy.
        for (int i = 0; i < rows; ++i) SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    }
    RECT ItemRect(int index) const {
        RECT r{};
        SendMessage(list_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    int Top() const { return static_cast<int>(SendMessage(list_, LB_GETTOPINDEX, 0, 0)); }
    HWND parent_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(ListBoxColumns, RowsFillEachColumnTopToBottomAndClicksHitThem) {
    Fill(10);
    RECT client{};
    GetClientRect(list_, &client);
    ASSERT_EQ(client.bottom, 3 * kRowHeight) << "the bar stands below the client area";
    const struct { int index; RECT rect; } places[] = {
        {0, {0, 0, 50, 20}}, {2, {0, 40, 50, 60}}, {3, {50, 0, 100, 20}}, {4, {50, 20, 100, 40}}, {9, {150, 0, 200, 20}}};
    // Item 9 is in column 3, row 0, so its rectangle runs from 150 to 200, past the client edge at
    // 170: rectangles are not clipped.
    for (const auto& p : places) {
        const RECT r = ItemRect(p.index);
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{p.rect.left, p.rect.top, p.rect.right, p.rect.bottom}))
            << "item " << p.index;
    }
    const struct { int x, y, selected; } clicks[] = {
        {5, 5, 0}, {55, 25, 4}, {149, 59, 8}, {160, 5, 9}, {160, 25, 9} /* past the last row: nothing */, {120, 45, 8}};
    // (149, 59) is the last pixel of column 2, row 2, giving 2 * 3 + 2 = 8. (160, 25) would be
    // item 10, which does not exist, so the selection stays at 9.
    for (const auto& c : clicks) {
        SendMessage(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), c.selected) << c.x << "," << c.y;
    }
    SendMessage(list_, LB_SETCURSEL, 0, 0);
    // Left and right move by one column, that is by three items: 0 to 3, then down to 4, then left
    // to 1.
    SendMessage(list_, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 3) << "right arrow: the next column";
    SendMessage(list_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 4);
    SendMessage(list_, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxColumns, TheHorizontalBarScrollsByWholeColumns) {
    Fill(13); // five columns, three shown whole: the first column goes from 0 to 2
    int min = -1, max = -1;
    GetScrollRange(list_, SB_HORZ, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 2);
    const struct { UINT msg; WORD code; int thumb, top; } steps[] = {
        {WM_HSCROLL, SB_LINEDOWN, 0, 3},  {WM_HSCROLL, SB_LINEDOWN, 0, 6},   {WM_HSCROLL, SB_LINEDOWN, 0, 6},
        {WM_HSCROLL, SB_LINEUP, 0, 3},    {WM_HSCROLL, SB_PAGEUP, 0, 0},     {WM_HSCROLL, SB_PAGEDOWN, 0, 6},
        {WM_HSCROLL, SB_THUMBPOSITION, 1, 3}, {WM_VSCROLL, SB_LINEDOWN, 0, 3}, {WM_HSCROLL, SB_TOP, 0, 0},
        {WM_HSCROLL, SB_BOTTOM, 0, 6}};
    // The steps build on one another, each starting from the top index the last one left.
    // Positions on the bar count columns, so thumb 1 means top index 3. Moves past either end stop
    // there, and the vertical message changes nothing.
    for (const auto& s : steps) {
        SendMessage(list_, s.msg, MAKEWPARAM(s.code, s.thumb), 0);
        EXPECT_EQ(Top(), s.top) << s.msg << " " << s.code;
        EXPECT_EQ(GetScrollPos(list_, SB_HORZ), s.top / 3) << s.msg << " " << s.code;
    }
    const RECT first = ItemRect(6);
    EXPECT_EQ(first.left, 0) << "the top index's column stands at the left";
    // Item 12 is in column 4, and with column 2 at the left edge it stands two columns in.
    EXPECT_EQ(ItemRect(12).left, 2 * kColumnWidth);
    // x = 55 falls in the second visible column, which is column 3 after scrolling, so row 0 there
    // is item 9.
    SendMessage(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 5));
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 9) << "clicks hit the scrolled columns";
    SendMessage(list_, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(Top(), 0) << "a selection out of view scrolls to its column";
    // Item 4 lies in the middle of column 1, so the top index is rounded down to that column's
    // first item, 3.
    SendMessage(list_, LB_SETTOPINDEX, 4, 0);
    EXPECT_EQ(Top(), 3) << "the top index starts a column";
}

TEST_F(ListBoxColumns, OwnerDrawnRowsAreDrawnAsTheSelectionCaretAndFocusMove) {
    SetFocus(list_);
    g_draws.clear();
    InvalidateRect(list_, nullptr, TRUE);
    UpdateWindow(list_);
    EXPECT_EQ(g_draws, (std::vector<Draw>{{-1, ODA_FOCUS, ODS_FOCUS}})) << "an empty focused list shows its focus";
    Fill(10);
    SendMessage(list_, LB_SETCURSEL, 0, 0);
    PumpWaiting();
    UpdateWindow(list_);
    // Drops the draws caused by filling and selecting, leaving only those of the click.
    g_draws.clear();
    SendMessage(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 25));
    // The caret leaves row 0 while it is still selected, then row 0 loses its selection; row 4 is
    // selected next and takes the caret last.
    EXPECT_EQ(g_draws, (std::vector<Draw>{{0, ODA_FOCUS, ODS_SELECTED},
                                          {0, ODA_SELECT, 0},
                                          {4, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                                          {4, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}));
    g_draws.clear();
    SetFocus(parent_);
    EXPECT_EQ(g_draws, (std::vector<Draw>{{4, ODA_FOCUS, ODS_SELECTED}})) << "the focus leaves";
    g_draws.clear();
    SendMessage(list_, LB_SETCURSEL, 5, 0);
    // The list no longer has the focus, so the change of selection brings no ODA_FOCUS draws and
    // no ODS_FOCUS state.
    EXPECT_EQ(g_draws, (std::vector<Draw>{{4, ODA_SELECT, 0}, {5, ODA_SELECT, ODS_SELECTED}}));
    g_draws.clear();
    InvalidateRect(list_, nullptr, TRUE);
    UpdateWindow(list_);
    // Items 0 to 8 fill the three whole columns and item 9 stands in the partly visible fourth, so
    // all ten are drawn.
    ASSERT_EQ(g_draws.size(), 10u) << "a paint draws every row shown whole";
    for (const Draw& d : g_draws) EXPECT_EQ(d.action, ODA_DRAWENTIRE);
    EXPECT_EQ(g_draws[5].state, static_cast<UINT>(ODS_SELECTED));
}

} // namespace
