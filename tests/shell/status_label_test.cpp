// The status label's alignment and erase rule, the label class live, and the tooltip wrapper.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi_types.h"
#include "platform/win_controls.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/control_helpers.h"
#include "shell/status_label.h"

namespace {

TEST(StatusLabel, TheLowStyleBitsChooseTheAlignment) {
    EXPECT_EQ(StatusLabelFormat(0), DT_LEFT);
    EXPECT_EQ(StatusLabelFormat(1), DT_CENTER);
    // The sunken flag shares the style word with the alignment and must not disturb it. Value 3
    // has no alignment of its own and falls back to left.
    EXPECT_EQ(StatusLabelFormat(2 | kStatusBarSunken), DT_RIGHT);
    EXPECT_EQ(StatusLabelFormat(3), DT_LEFT);
}

TEST(StatusLabel, OnlyANarrowerTextErasesWidthsComparedIn16Bits) {
    struct Case {
        int old_width;
        int new_width;
        bool erase;
    };
    // 70000 cut to 16 bits is 70000 - 65536 = 4464. That is below 5000, so going from 70000 to
    // 5000 counts as growing and erases nothing, while going from 5000 to 70000 counts as
    // shrinking.
    const Case cases[] = {{100, 40, true}, {40, 100, false}, {50, 50, false}, {70000, 5000, false}, {5000, 70000, true}};
    for (const Case& c : cases) EXPECT_EQ(StatusLabelNeedsErase(c.old_width, c.new_width), c.erase) << c.old_width;
}

TEST(StatusLabel, ALiveLabelKeepsItsTextAndIsAStaticToDialogs) {
    // The class has to be registered before CreateWindow can find it by name.
    RegisterStatusBarClass(nullptr);
    HWND label = CreateWindow(kStatusBarClass, "long text here", WS_VISIBLE | WS_POPUP | kStatusBarSunken | 2, 0, 0,
                              200, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    SetWindowText(label, "short");
    char text[32];
    GetWindowText(label, text, sizeof text);
    EXPECT_STREQ(text, "short");
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    DestroyWindow(label);
}

TEST(ToolTipWrapper, AddsToolsOnlyWhileItsTipWindowExists) {
    HWND owner = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND button = CreateTextButton(owner, 7, 0, 0, 40, 20, 0, "OK", nullptr);
    ASSERT_NE(button, nullptr);
    ToolTip tip(nullptr, owner);
    ASSERT_EQ(tip.IsValid(), 1);
    EXPECT_EQ(tip.AddTool(button, "tip"), 1);
    EXPECT_EQ(SendMessage(tip.GetTipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
    // The tip window is destroyed behind the wrapper's back. AddTool has to notice this and return
    // 0 instead of relying on the handle it was built with.
    DestroyWindow(tip.GetTipWindow());
    EXPECT_EQ(tip.AddTool(button, "tip"), 0);
    // The wrapper goes out of scope after this line, when both its tip window and its owner are
    // already gone.
    DestroyWindow(owner);
}

} // namespace
