// The window table: opening, closing and toggling by index, the broadcasts in their orders and
// the bracket around modal dialogs, with small stand-in windows for the table's slots.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "rules/game_over.h"
#include "rules/player_windows.h"
#include "rules/window_refresh.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "platform/win_input.h"
#include "platform/win_test_seams.h"
#include "shell/settings.h"
#include "shell/shift_key.h"
#include "shell/window_docking.h"
#include "shell/window_points.h"

namespace {

// Exercises the child window table with plain popups in place of the game's windows. Each slot
// gets a factory, and a popup made by it carries its slot index in GWL_USERDATA, so the shared
// window procedure can log which slot received a broadcast and in what order. Tests open, close or
// toggle slots by index and then look at the table, the log or the count of windows made. The
// table, log and counter are global, so the fixture clears them before each test and destroys
// leftover windows before it empties the table.
struct Received {
    int index;
    UINT msg;
    WPARAM wparam;
};
// The list is built on first use and handed out by reference, so the window procedure and the
// tests work on the same one.
std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Only the three messages that the tests broadcast are logged, which keeps creation, showing and
// painting out of the order checks. Everything, logged or not, still goes to DefWindowProc.
LRESULT CALLBACK_Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == TKWM_REFRESH || msg == TKWM_PHASE_CHANGED || msg == WM_USER + 1)
        Log().push_back({static_cast<int>(GetWindowLong(hwnd, GWL_USERDATA)), msg, wparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Counts the windows made by MakeStandIn since SetUp; MakeFramed does not add to it.
int gMade = 0;
// A table entry holds a plain function pointer that receives just a parent window, so the slot
// index has to be a template argument: each index gets a function of its own.
template <int Index>
HWND MakeStandIn(HWND) {
    ++gMade;
    HWND w = CreateWindowEx(0, "ShellTestChild", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetWindowLong(w, GWL_USERDATA, Index);
    return w;
}

// The fold expression makes one SetChildWindowPart call per index; with the sequence 0 to 12 from
// SetUp that is thirteen calls.
template <int... Indexes>
void RegisterStandIns(std::integer_sequence<int, Indexes...>) {
    (SetChildWindowPart(Indexes, ChildWindowPart{nullptr, &MakeStandIn<Indexes>}), ...);
}

class ChildWindowTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The window class stays registered for the whole process while SetUp runs before each
        // test, and registering the same name twice fails. The static flag limits it to the first
        // run.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = CALLBACK_Proc;
            wc.lpszClassName = "ShellTestChild";
            ASSERT_NE(RegisterClass(&wc), 0);
            registered = true;
        }
        ResetChildWindowTable();
        RegisterStandIns(std::make_integer_sequence<int, 13>{});
        SetComputerActing(0);
        Log().clear();
        gMade = 0;
    }
    // The windows are destroyed while the table still knows their handles; resetting the table
    // first would leave them open with no way to find them.
    void TearDown() override {
        for (int i = 0; i < kChildWindowSlots; ++i)
            if (IsChildWindow(i)) DestroyWindow(GetChildWindow(i));
        ResetChildWindowTable();
    }
    // Filters the log by message and keeps the order of arrival, so a comparison with a list
    // checks both who was reached and in what sequence.
    std::vector<int> Order(UINT msg) {
        std::vector<int> order;
        for (const Received& r : Log())
            if (r.msg == msg) order.push_back(r.index);
        return order;
    }
};

TEST_F(ChildWindowTable, ToggleHidesTheToolWindowAndClosesTheOthers) {
    OpenChildWindow(WIN_TOOL);
    HWND tool = GetChildWindow(WIN_TOOL);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(IsToolOpen(), 1);
    ToggleChildWindow(WIN_TOOL);
    EXPECT_EQ(IsToolOpen(), 0);
    EXPECT_EQ(GetChildWindow(WIN_TOOL), tool) << "the tool window is never destroyed by a toggle";
    EXPECT_FALSE(IsWindowVisible(tool));
    ToggleChildWindow(WIN_TOOL);
    EXPECT_TRUE(IsWindowVisible(tool));

    // This slot has no window yet, so the first toggle makes one and the second destroys it. The
    // open flag and the stored window state have to follow, because OpenGameWindows later decides
    // from the stored states what to open.
    ToggleChildWindow(WIN_NATION);
    EXPECT_EQ(IsChildWindow(WIN_NATION), 1);
    EXPECT_EQ(GetWindowPointState(WIN_NATION), WINSTATE_NORMAL);
    ToggleChildWindow(WIN_NATION);
    EXPECT_EQ(IsChildWindow(WIN_NATION), 0);
    EXPECT_EQ(IsChildWindowOpenFlag(WIN_NATION), 0);
    EXPECT_EQ(GetWindowPointState(WIN_NATION), WINSTATE_CLOSED);
}

TEST_F(ChildWindowTable, ToggleMakesAToolWindowThatIsNotThereYet) {
    // Before any game has opened it, the tool window's toggle makes and shows it, so the menu's
    // check mark never stands beside a window that does not exist.
    ASSERT_EQ(IsChildWindow(WIN_TOOL), 0);
    ToggleChildWindow(WIN_TOOL);
    ASSERT_EQ(IsChildWindow(WIN_TOOL), 1);
    EXPECT_EQ(IsToolOpen(), 1);
    EXPECT_TRUE(IsWindowVisible(GetChildWindow(WIN_TOOL)));
    ToggleChildWindow(WIN_TOOL);
    EXPECT_EQ(IsToolOpen(), 0);
    EXPECT_EQ(IsChildWindow(WIN_TOOL), 1);
}

TEST_F(ChildWindowTable, TheCommandWindowIsRecordedNotMadeAndTheLabelTableIsMade) {
    // Opening this slot by itself just sets its open flag; no factory runs, so the count stays 0
    // and the slot has no window.
    OpenChildWindow(WIN_COMMAND);
    EXPECT_EQ(gMade, 0);
    EXPECT_EQ(IsChildWindowOpenFlag(WIN_COMMAND), 1);
    EXPECT_EQ(IsChildWindow(WIN_COMMAND), 0);
    OpenChildWindow(WIN_LABEL);
    EXPECT_EQ(gMade, 1);
    EXPECT_EQ(IsChildWindow(WIN_LABEL), 1);
    // The map view brings its command window along; opening it twice makes nothing more.
    OpenChildWindow(WIN_VIEW);
    // Of the three windows counted below, one is the label table and two came from the first
    // opening of the map view: the view and its command window. The second opening adds none.
    OpenChildWindow(WIN_VIEW);
    EXPECT_EQ(gMade, 3);
    EXPECT_EQ(IsChildWindow(WIN_COMMAND), 1);
    EXPECT_EQ(CloseChildWindow(WIN_HQ), 1) << "closing a window that is not there";
}

TEST_F(ChildWindowTable, BroadcastsReachTheWindowsInTheirOrders) {
    for (int i = 0; i <= WIN_TERRAIN; ++i) OpenChildWindow(i);
    // The full flag travels as the wparam of the refresh: 1 in the first round, then 0, since
    // RefreshChildren clears it after use.
    SetFullRefresh();
    RefreshChildren();
    const std::vector<int> refreshed = Order(TKWM_REFRESH);
    // The three broadcasts differ in members as well as order: slot 3 gets no refresh but does get
    // the phase change, slot 7 the reverse, and the general send reaches both.
    EXPECT_EQ(refreshed, (std::vector<int>{5, 6, 7, 2, 1, 0, 8, 9, 10}));
    for (const Received& r : Log()) EXPECT_EQ(r.wparam, 1u) << "a full refresh";
    Log().clear();
    RefreshChildren();
    for (const Received& r : Log()) EXPECT_EQ(r.wparam, 0u) << "the full flag is cleared after one refresh";

    Log().clear();
    BroadcastPhaseChanged(1, 0);
    EXPECT_EQ(Order(TKWM_PHASE_CHANGED), (std::vector<int>{6, 5, 1, 0, 3, 2, 8, 10, 9}));
    Log().clear();
    SendAllChildren(WM_USER + 1, 0, 0);
    EXPECT_EQ(Order(WM_USER + 1), (std::vector<int>{5, 6, 7, 1, 0, 3, 2, 8, 10, 9}));
}

// A captioned window with sizing frames, as the map view frame and the party table are.
HWND MakeFramed(HWND) {
    // The overlapped style adds a caption and a sizing frame, so the outer size of 500 by 400 is
    // larger than the client area. Saving one and restoring it as the other would change the
    // window's size.
    return CreateWindowEx(0, "ShellTestChild", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 60, 500, 400, nullptr,
                          nullptr, nullptr, nullptr);
}

// The map view frame and the party table come back at the size they were closed at, session
// after session, not a caption lower each time.
TEST_F(ChildWindowTable, ASizedWindowComesBackAtTheSizeItWasClosedAt) {
    for (int index : {WIN_VIEW, WIN_PARTYTBL}) {
        SCOPED_TRACE(index);
        SetChildWindowPart(index, ChildWindowPart{nullptr, &MakeFramed});
        OpenChildWindow(index);
        HWND first = GetChildWindow(index);
        ASSERT_NE(first, nullptr);
        RECT closed{};
        GetWindowRect(first, &closed);
        // Each round is compared with the size before the first closing, not with the round
        // before, so a small drift adds up over three rounds instead of passing unnoticed.
        for (int session = 0; session < 3; ++session) {
            ASSERT_EQ(SaveWindowPoint(index), 1);
            CloseChildWindow(index);
            OpenChildWindow(index);
            HWND again = GetChildWindow(index);
            RestoreWindowPoint(again, index);
            RECT back{};
            GetWindowRect(again, &back);
            EXPECT_EQ(back.right - back.left, closed.right - closed.left) << "session " << session;
            EXPECT_EQ(back.bottom - back.top, closed.bottom - closed.top) << "session " << session;
        }
        CloseChildWindow(index);
    }
}

TEST_F(ChildWindowTable, GameWindowsOpenFromTheirStoredStates) {
    // Marks each slot below the main window closed first, so that just the two states set next can
    // open something besides the tool window.
    for (int i = 0; i < WIN_MAIN; ++i) SetWindowPointState(i, WINSTATE_CLOSED);
    SetWindowPointState(WIN_HQ, WINSTATE_NORMAL);
    SetWindowPointState(WIN_WEAPON, WINSTATE_ICONIC);
    OpenGameWindows();
    EXPECT_EQ(IsChildWindow(WIN_TOOL), 1) << "the tool window always opens";
    EXPECT_EQ(IsChildWindow(WIN_HQ), 1);
    EXPECT_EQ(IsChildWindow(WIN_WEAPON), 1);
    EXPECT_EQ(IsChildWindow(WIN_PARTYTBL), 0);
    // Tool, HQ and weapon window: a stored iconic state counts as open, a closed one does not.
    EXPECT_EQ(gMade, 3);
    CloseGameWindows();
    EXPECT_EQ(IsChildWindow(WIN_TOOL), 0);
    EXPECT_EQ(IsChildWindow(WIN_HQ), 0);
    EXPECT_EQ(IsChildWindow(WIN_WEAPON), 1) << "the information windows outlive a game";
}

TEST_F(ChildWindowTable, TheModalBracketHidesAndRestoresTheCommandWindow) {
    OpenChildWindow(WIN_VIEW);
    HWND command = GetChildWindow(WIN_COMMAND);
    ASSERT_TRUE(IsWindowVisible(command));
    // A first argument of 0 opens the bracket and 1 closes it. The two calls belong together,
    // because the closing one shows again only what the opening one had hidden.
    EnableToolAndCommand(0, 0);
    EXPECT_FALSE(IsWindowVisible(command));
    EnableToolAndCommand(1, 0);
    EXPECT_TRUE(IsWindowVisible(command));

    // While the computer plays a local game the bracket does nothing.
    SetComputerActing(1);
    EnableToolAndCommand(0, 0);
    EXPECT_TRUE(IsWindowVisible(command));
    SetComputerActing(0);

    // A command window that was hidden stays hidden after the bracket.
    ShowWindow(command, SW_HIDE);
    EnableToolAndCommand(0, 0);
    EnableToolAndCommand(1, 0);
    EXPECT_FALSE(IsWindowVisible(command));
}

TEST_F(ChildWindowTable, ACommandWindowClosedWhileShownAppearsAgainInTheNextGame) {
    // A game that closes with a party picked leaves its command window shown; the next game's
    // command window must still come up when a party is picked there.
    OpenChildWindow(WIN_VIEW);
    ShowCommandWindow(1);
    ASSERT_TRUE(IsWindowVisible(GetChildWindow(WIN_COMMAND)));
    CloseGameWindows();
    CloseChildWindow(WIN_VIEW);
    OpenChildWindow(WIN_VIEW);
    HWND command = GetChildWindow(WIN_COMMAND);
    // Hidden directly, behind the back of ShowCommandWindow, so the last check holds only if that
    // call really shows the new window and does not rely on a shown state remembered from the
    // closed game.
    ShowWindow(command, SW_HIDE);
    ShowCommandWindow(1);
    EXPECT_TRUE(IsWindowVisible(command));
}

int gToolButtons = 1;
void RecordToolButtons(int enable) { gToolButtons = enable; }

TEST_F(ChildWindowTable, TheModalBracketDisablesAndRestoresTheToolButtons) {
    SetChildWindowPart(WIN_TOOL, ChildWindowPart{nullptr, &MakeStandIn<WIN_TOOL>, RecordToolButtons});
    OpenChildWindow(WIN_TOOL);
    EnableToolAndCommand(0, 0);
    EXPECT_EQ(gToolButtons, 0);
    EnableToolAndCommand(1, 0);
    EXPECT_EQ(gToolButtons, 1);
    // A hidden tool window is not touched, and not switched on afterwards.
    ToggleChildWindow(WIN_TOOL);
    // The bracket passes 0 or 1, so a surviving 7 proves that the callback was not called at all.
    gToolButtons = 7;
    EnableToolAndCommand(0, 0);
    EnableToolAndCommand(1, 0);
    EXPECT_EQ(gToolButtons, 7);
}

TEST_F(ChildWindowTable, PlayerWindowsHideOnceAndShowOnce) {
    OpenChildWindow(WIN_PARTYTBL);
    OpenChildWindow(WIN_HQ);
    OpenChildWindow(WIN_WEAPON);
    ShowPlayerWindows(0);
    EXPECT_FALSE(IsWindowVisible(GetChildWindow(WIN_PARTYTBL)));
    EXPECT_FALSE(IsWindowVisible(GetChildWindow(WIN_HQ)));
    EXPECT_TRUE(IsWindowVisible(GetChildWindow(WIN_WEAPON))) << "not a player window";
    // A window the person shows again is not hidden by a repeated request.
    ShowWindow(GetChildWindow(WIN_HQ), SW_SHOW);
    // The player windows already count as hidden, so the second request changes nothing and the HQ
    // window stays visible.
    ShowPlayerWindows(0);
    EXPECT_TRUE(IsWindowVisible(GetChildWindow(WIN_HQ)));
    ShowPlayerWindows(1);
    EXPECT_TRUE(IsWindowVisible(GetChildWindow(WIN_PARTYTBL)));
}

TEST_F(ChildWindowTable, GameOverFlag) {
    // The flag is global and must be clear on entry. While it is set the send returns 1, and the
    // test leaves it cleared for those that follow.
    EXPECT_EQ(SendGameOverIfSet(), 0);
    MarkGameOver();
    EXPECT_EQ(IsGameOverSet(), 1);
    EXPECT_EQ(SendGameOverIfSet(), 1);
    ClearGameOver();
    EXPECT_EQ(SendGameOverIfSet(), 0);
}

} // namespace

namespace {

TEST_F(ChildWindowTable, AMovedPopupSnapsBelowTheToolWindow) {
    // Put into its slot by hand, since the fixture's factories are not used for the main window
    // here.
    SetChildWindow(WIN_MAIN, CreateWindowEx(0, "ShellTestChild", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr,
                                            nullptr, nullptr));
    OpenChildWindow(WIN_TOOL);
    OpenChildWindow(WIN_HQ);
    HWND tool = GetChildWindow(WIN_TOOL);
    HWND hq = GetChildWindow(WIN_HQ);
    MoveWindow(tool, 300, 100, 150, 80, TRUE);
    MoveWindow(hq, 600, 500, 120, 90, TRUE);
    const int saved = GetOptionFlags()[kOptWindowSw];
    GetOptionFlags()[kOptWindowSw] = static_cast<uint8_t>(0);
    EXPECT_EQ(DockWindow(hq, POINT{310, 190}), 0) << "docking off";
    GetOptionFlags()[kOptWindowSw] = static_cast<uint8_t>(1);
    // The tool window runs from y 100 to 180 and from x 300 to 450. The point (310, 190) lies 10
    // below its lower edge, so the popup's top snaps to 180 while its left stays at 310.
    ASSERT_EQ(DockWindow(hq, POINT{310, 190}), 1);
    RECT r{};
    GetWindowRect(hq, &r);
    EXPECT_EQ(r.left, 310);
    EXPECT_EQ(r.top, 180);
    EXPECT_EQ(r.right - r.left, 120) << "moved without resizing";
    EXPECT_EQ(DockWindow(hq, POINT{700, 600}), 0) << "far from every window";
    GetOptionFlags()[kOptWindowSw] = static_cast<uint8_t>(saved);
    DestroyWindow(GetChildWindow(WIN_MAIN));
}

} // namespace

namespace {

TEST_F(ChildWindowTable, ShiftRedrawsTheMapViewOnPressAndOnRelease) {
    OpenChildWindow(WIN_VIEW);
    HWND view = GetChildWindow(WIN_VIEW);
    RECT dirty{};
    // Reports whether the view has an area waiting to be painted and then validates it, so the
    // next call sees just what was invalidated in between.
    auto redrawn = [&] {
        const bool invalid = GetUpdateRect(view, &dirty, FALSE) != 0;
        ValidateRect(view, nullptr);
        return invalid;
    };
    // Sets the starting point: the key is up and polled, and the area left over from creating the
    // window is discarded by the unused redrawn call.
    SetTestKeyState(VK_SHIFT, FALSE);
    PollShiftKey();
    redrawn();
    SetTestKeyState(VK_SHIFT, TRUE);
    PollShiftKey();
    EXPECT_TRUE(redrawn()) << "press";
    EXPECT_EQ(IsShiftDown(), 1);
    PollShiftKey();
    EXPECT_FALSE(redrawn()) << "held: no second redraw";
    SetTestKeyState(VK_SHIFT, FALSE);
    PollShiftKey();
    EXPECT_TRUE(redrawn()) << "release";
    EXPECT_EQ(IsShiftDown(), 0);
}

} // namespace
