// The tool window: icon columns, button pictures and enabling as tables, and the live window's
// presses against a frame that records the commands it is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/dib_image.h"
#include "model/game_arenas.h"
#include "platform/win_resources.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/tool_window.h"

namespace {

TEST(ToolPictures, PhaseIconColumnsAndTheirPlaceInTheStrip) {
    const int columns[][2] = {{0, 4}, {1, 0}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : columns) EXPECT_EQ(PhaseIconColumn(c[0]), c[1]) << c[0];
    RECT r{};
    ASSERT_TRUE(PhaseIconSource(3, 0, &r));
    // The strip is made of blocks 160 wide, five icons of 32 each. The first argument counts
    // blocks from 1, so 3 skips two of them, and phase 0 has column 4: 320 + 128 = 448.
    EXPECT_EQ(r.left, 2 * 160 + 4 * 32);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom, 16);
    // Block numbers 0 and 5 lie just outside the strip and are refused.
    EXPECT_FALSE(PhaseIconSource(0, 5, &r));
    EXPECT_FALSE(PhaseIconSource(5, 5, &r));
}

TEST(ToolPictures, PressedBeatsDisabledBeatsNormalAndProductionHasItsOwnPhaseEnd) {
    struct Case {
        int id;
        UINT state;
        int phase;
        int picture;
    };
    // The picture is 8200 plus the button's distance from 3100, plus 15 when pressed or 30 when
    // disabled. Button 3113 moves one picture further in phase 6: disabled there, it gives 8200 +
    // 13 + 1 + 30 = 8244. With both state bits set, pressed wins and 3100 gives 8215.
    const Case cases[] = {
        {3100, 0, 5, 8200},
        {3100, ODS_SELECTED, 5, 8215},
        {3100, ODS_DISABLED, 5, 8230},
        {3100, ODS_SELECTED | ODS_DISABLED, 5, 8215},
        {3113, 0, 5, 8213},
        {3113, 0, 6, 8214},
        {3113, ODS_SELECTED, 6, 8229},
        {3113, ODS_DISABLED, 6, 8244},
        {3112, 0, 6, 8212},
    };
    for (const Case& c : cases) EXPECT_EQ(ToolButtonPicture(c.id, c.state, c.phase), c.picture) << c.id << " " << c.state;
}

TEST(ToolEnabling, DuringAnotherMachinesTurnOnlyHqWeaponAndTerrainStayOn) {
    for (int id = 3100; id <= 3113; ++id) {
        // With both flags off these three buttons stay on; either flag alone turns on the whole
        // range from 3100 to 3113.
        const bool always = id == 3106 || id == 3111 || id == 3112;
        EXPECT_EQ(ToolButtonEnabledForTurn(id, false, false), always) << id;
        EXPECT_TRUE(ToolButtonEnabledForTurn(id, false, true));
        EXPECT_TRUE(ToolButtonEnabledForTurn(id, true, false));
    }
    // The first flag is enough even with the third set. Without it the second must be set and the
    // third clear.
    EXPECT_TRUE(PhaseEndAccepted(true, false, true));
    EXPECT_TRUE(PhaseEndAccepted(false, true, false));
    EXPECT_FALSE(PhaseEndAccepted(false, true, true));
    EXPECT_FALSE(PhaseEndAccepted(false, false, false));
}

// The window procedure and the sound player are plain functions with no object to write to, so
// their records are globals that SetUp empties.
std::vector<WPARAM> gCommands;
int gClicks = 0;
std::vector<int> gOrder; // 0 click, 1 command

LRESULT RecordingFrame(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) {
        gCommands.push_back(wparam);
        gOrder.push_back(1);
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}
void Click() {
    ++gClicks;
    gOrder.push_back(0);
}

// Makes a live tool window under a recording frame for each test. The arenas come first because
// the map header lives in them, and both window classes must be registered before their windows
// are created.
class ToolWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingFrame;
        wc.lpszClassName = "ToolTestFrame";
        RegisterClass(&wc);
        RegisterToolWindowClass(nullptr);
        frame_ = CreateWindow("ToolTestFrame", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        tool_ = CreateToolWindow(frame_);
        ASSERT_NE(tool_, nullptr);
        SetButtonSoundPlayer(Click);
        // Emptied after the windows exist, so that nothing recorded while they were being created
        // counts as a press.
        gCommands.clear();
        gOrder.clear();
        gClicks = 0;
    }
    void TearDown() override {
        // The tear-down undoes the set-up: the player is taken out first, the tool window goes
        // before its frame, and the table is reset so that no slot keeps a dead handle for the
        // next test.
        SetButtonSoundPlayer(nullptr);
        DestroyWindow(tool_);
        DestroyWindow(frame_);
        ResetChildWindowTable();
        FreeGameArenas();
    }
    // Sends the command straight to the tool window, past the button itself, so the press arrives
    // even when that button is disabled or hidden.
    void Press(int id) const { SendMessage(tool_, WM_COMMAND, static_cast<WPARAM>(id), 0); }
    bool Visible(int id) const { return IsWindowVisible(GetDlgItemOf(id)) != FALSE; }
    HWND GetDlgItemOf(int id) const;

    HWND frame_ = nullptr;
    HWND tool_ = nullptr;
};

HWND ToolWindow::GetDlgItemOf(int id) const { return GetDlgItem(tool_, id); }

TEST_F(ToolWindow, ButtonsClickFirstThenSendTheFramesCommands) {
    // Creating the tool window also enters it in the child window table, which the enabling calls
    // depend on to find it.
    EXPECT_EQ(GetChildWindow(WIN_TOOL), tool_);
    Press(3102);
    Press(3106);
    Press(3112);
    EXPECT_EQ(gCommands, (std::vector<WPARAM>{2032, 2031, 2021}));
    // Each press leaves a click and then a command, so three presses give three pairs of 0 and 1.
    EXPECT_EQ(gOrder, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

// The two zoom buttons take turns in one place. Both send 2012, so the frame learns that the zoom
// changes but not in which direction.
TEST_F(ToolWindow, ZoomButtonsSwapBeforeTheZoomCommand) {
    EXPECT_TRUE(Visible(3108));
    EXPECT_FALSE(Visible(3107));
    Press(3108);
    EXPECT_TRUE(Visible(3107));
    EXPECT_FALSE(Visible(3108));
    Press(3107);
    EXPECT_TRUE(Visible(3108));
    EXPECT_EQ(gCommands, (std::vector<WPARAM>{2012, 2012}));
}

TEST_F(ToolWindow, PhaseEndOutsideTheActionPhaseOnlyClicks) {
    // In phase 3 the press is heard but goes no further: no command is sent, no phase end is left
    // pending and the button stays enabled.
    GetMapHeader()->phase = 3;
    Press(3113);
    EXPECT_EQ(gClicks, 1);
    EXPECT_TRUE(gCommands.empty());
    EXPECT_EQ(IsPhaseEndPending(), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItemOf(3113)));
}

TEST_F(ToolWindow, DisablingAndEnablingKeepsTheRightZoomButton) {
    EnableToolButtons(0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItemOf(3100)));
    // Brings back the search button 3101 while 3102, switched off with the rest, stays off.
    EnableSearchButtons(1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItemOf(3101)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItemOf(3102)));
    // Zoom state 0 shows 3107 and hides 3108. Enabling all the buttons afterwards must not make
    // the hidden one visible again.
    ShowZoomButton(0);
    EnableToolButtons(1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItemOf(3113)));
    EXPECT_TRUE(Visible(3107));
    EXPECT_FALSE(Visible(3108));
}

} // namespace

namespace {

// The built pictures the tool window and the About box read, at the sizes they are drawn at.
TEST(ShellPictures, AreBuiltAtTheSizesTheWindowsDrawThem) {
    struct Case {
        int id;
        int width;
        int height;
    };
    std::vector<Case> cases = {{8100, 152, 176}, {136, 640, 16}, {155, 32, 32}, {9000, 32, 32}};
    for (int set : {8200, 8215, 8230}) {
        // Each set holds 15 pictures, the same step that separates the normal, pressed and
        // disabled pictures of a button. The last two, at 13 and 14, are the phase end pictures
        // and twice as wide as the others.
        for (int i = 0; i < 15; ++i) cases.push_back({set + i, i >= 13 ? 144 : 72, 20});
    }
    for (const Case& c : cases) {
        const std::string path = FindBitmapResourceFile(MAKEINTRESOURCE(c.id));
        // Stops here when no file is found, so that no image is opened from an empty path.
        ASSERT_FALSE(path.empty()) << c.id;
        DibImage image(path.c_str());
        EXPECT_EQ(image.GetWidth(), c.width) << c.id;
        EXPECT_EQ(image.GetHeight(), c.height) << c.id;
        EXPECT_EQ(image.GetColorCount(), 256) << c.id;
    }
}

} // namespace
