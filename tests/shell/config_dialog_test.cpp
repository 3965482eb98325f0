// The environment settings dialog: its enabling rules, the copy back, and OK, Apply and Cancel
// against a frame that records what it is told.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/config_dialog.h"
#include "shell/private_messages.h"
#include "support/tool_window_stand_in.h"

namespace {

// Opens the settings dialog over a small frame window whose procedure notes the wparam of each
// TKWM_SETTING_CHANGED, and checks both those notes and the option bytes afterwards. The dialog
// edits a working copy, which Apply and OK carry over to the live options and Cancel drops. Steps
// are queued before SetConfig, which is modal and returns once they have closed it. Two rule
// functions, for greying and for copying back, are also tested without a dialog. The live options
// are global, so the fixture saves and restores them.
std::vector<WPARAM> gSettingChanges;

LRESULT FakeFrameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == TKWM_SETTING_CHANGED) gSettingChanges.push_back(wparam);
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

class ConfigDialog : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = FakeFrameProc;
        wc.lpszClassName = "ConfigTestFrame";
        RegisterClass(&wc);
        frame_ = CreateWindow("ConfigTestFrame", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        saved_ = GetOptionFlags();
        // The bytes stand in the order of the option indexes, kOptionCount of them. The tests
        // count on some of these values, such as the battle scene and music switches being on
        // before a click turns them off.
        const uint8_t defaults[kOptionCount] = {1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 3, 1, 1, 1, 1, 0, 8, 0, 0, 1, 0};
        std::memcpy(GetOptionFlags().bytes, defaults, kOptionCount);
        gSettingChanges.clear();
        ClearDialogScript();
    }
    void TearDown() override {
        ClearDialogScript();
        GetOptionFlags() = saved_;
        DestroyWindow(frame_);
    }
    // The click is sent, not posted, so its effect is complete on return. The pages are looked up
    // through the open dialog, so Click and Enabled are used inside dialog steps.
    static void Click(int page, int id) { SendMessage(GetDlgItem(GetConfigPage(page), id), BM_CLICK, 0, 0); }
    static bool Enabled(int page, int id) { return IsWindowEnabled(GetDlgItem(GetConfigPage(page), id)) != FALSE; }

    HWND frame_ = nullptr;
    OptionFlags saved_{};
};

TEST(ConfigRules, GreyingFollowsTheSwitchesOfTheWorkingCopy) {
    OptionFlags work{};
    EXPECT_FALSE(GetConfigEnabling(work).sceneKind);
    EXPECT_FALSE(GetConfigEnabling(work).labelSize);
    // The first switch frees the scene kind and the other battles, the second the label size;
    // docking alignment waits for its own switch.
    work[kOptRealFightSw] = 1;
    work[kOptWinSw] = 1;
    ConfigEnabling e = GetConfigEnabling(work);
    EXPECT_TRUE(e.sceneKind && e.otherBattles && e.labelSize);
    EXPECT_FALSE(e.dockAlign);
    work[kOptWindowSw] = 2; // only exactly 1 counts
    EXPECT_FALSE(GetConfigEnabling(work).dockAlign);
}

TEST(ConfigRules, ApplyCopiesTheEditedBytesOnlyAndSaysWhetherTheyDiffered) {
    OptionFlags live{};
    live[kOptScrollWidth] = 34;
    OptionFlags work = live;
    EXPECT_EQ(ApplyOptions(work, &live), 0);
    work[kOptChimeSelect] = 3;
    // The scroll width is not among the bytes this dialog edits, so the 9 must not reach the live
    // options. The result 1 comes from the chime alone.
    work[kOptScrollWidth] = 9;
    EXPECT_EQ(ApplyOptions(work, &live), 1);
    EXPECT_EQ(live[kOptChimeSelect], 3);
    EXPECT_EQ(live[kOptScrollWidth], 34);
}

// Opened from the menu in the person's phase, the dialog is modal like every other: the tool
// window takes no press while it shows (its phase-end button ended the phase beneath it).
TEST_F(ConfigDialog, TheToolWindowTakesNoPressWhileItShows) {
    const ToolWindowStandIn tool;
    int during = -1;
    ScriptDialogStep([&](HWND) { during = ToolWindowStandIn::Buttons(); });
    ScriptDialogPress(IDCANCEL);
    SetConfig(frame_);
    EXPECT_EQ(during, 0);
    EXPECT_EQ(ToolWindowStandIn::Buttons(), 1);
}

TEST_F(ConfigDialog, CancelAfterChangesKeepsTheOptionsAndSendsNothing) {
    ScriptDialogStep([](HWND) { Click(0, 3610); });
    ScriptDialogPress(IDCANCEL);
    // SetConfig answers 2 for Cancel and 1 for OK.
    EXPECT_EQ(SetConfig(frame_), 2);
    EXPECT_EQ(GetOptionFlags()[kOptRealFightSw], 1);
    EXPECT_TRUE(gSettingChanges.empty());
}

TEST_F(ConfigDialog, ApplyThenOkSendsTheChangeOnceAndThenNoChange) {
    ScriptDialogStep([](HWND) { Click(3, 3640); });
    ScriptDialogPress(3601);
    ScriptDialogPress(IDOK);
    EXPECT_EQ(SetConfig(frame_), 1);
    EXPECT_EQ(GetOptionFlags()[kOptMusicSw], 0);
    // Apply finds the music switch changed and sends 1. By then the live options equal the working
    // copy, so OK sends 0.
    EXPECT_EQ(gSettingChanges, (std::vector<WPARAM>{1, 0}));
}

TEST_F(ConfigDialog, ClearingBattleScenesGreysTheirChoicesButKeepsTheValues) {
    GetOptionFlags()[kOptRealFightStatus] = 1;
    bool before = false;
    // These start opposite to what is expected, so the checks also fail if the step does not run.
    bool after = true;
    bool other_after = true;
    ScriptDialogStep([&](HWND) {
        before = Enabled(0, 3611);
        Click(0, 3610);
        after = Enabled(0, 3611);
        other_after = Enabled(0, 3613);
    });
    ScriptDialogPress(IDOK);
    SetConfig(frame_);
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    EXPECT_FALSE(other_after);
    EXPECT_EQ(GetOptionFlags()[kOptRealFightSw], 0);
    EXPECT_EQ(GetOptionFlags()[kOptRealFightStatus], 1);
    EXPECT_EQ(GetOptionFlags()[kOptOtherRealFightSw], 1);
}

TEST_F(ConfigDialog, TheChimeCombosShowTheOptionBytes) {
    GetOptionFlags()[kOptChimeSelect] = 4;
    LRESULT count_sel = -1;
    LRESULT select_sel = -1;
    char text[32] = {};
    ScriptDialogStep([&](HWND) {
        HWND page = GetConfigPage(3);
        count_sel = SendDlgItemMessage(page, 3643, CB_GETCURSEL, 0, 0);
        select_sel = SendDlgItemMessage(page, 3644, CB_GETCURSEL, 0, 0);
        SendDlgItemMessage(page, 3644, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(text));
    });
    ScriptDialogPress(IDCANCEL);
    SetConfig(frame_);
    EXPECT_EQ(count_sel, 0);
    // The option byte is the zero-based row, while the labels count from one: byte 4 selects the
    // row named 05.
    EXPECT_EQ(select_sel, 4);
    EXPECT_EQ(std::string(text), Utf8ToCp932("チャイム05"));
}

} // namespace
