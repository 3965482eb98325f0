// The site event: its bar moves a cell a step to where the action leaves the site, and the
// dialog shows it on the map view's game, holds the outcome and ends on a click.
#include <gtest/gtest.h>

#include <string>

#include "display/site_event_steps.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/command_state.h"
#include "rules/site_event_display.h"
#include "support/map_view_game.h"

namespace {

// Each row is one SiteEventStep call: a start state and a step count k in, one frame out. The bar
// moves one point of percent per step and is clamped at its target, so a k past the end is
// allowed.
TEST(SiteEventSteps, TheBarMovesToWhereTheActionLeavesTheSite) {
    using E = SiteEvent;
    struct Case {
        const char* what;
        SiteEventStart start;
        int k;
        int bar;
        bool goOn, destroyed, done;
        const char* text;
    };
    // The start's three numbers act as full points, points left and the action's amount. Occupying
    // shows the share taken: 40, 40, 10 runs from 0 to 10/40 = 25, and 40, 20, 10 begins at 50.
    // Destroying shows the share left: 50, 50, 10 runs from 100 down to 80. With 50, 5, 10 the
    // target would be below zero, so the bar stops at 0. A full value of 0 must not be divided by.
    const Case cases[] = {
        {"occupy, nothing taken yet", {E::kOccupy, 40, 40, 10}, 0, 0, false, false, false, "占領割合：0％"},
        {"occupy on the way", {E::kOccupy, 40, 40, 10}, 10, 10, true, false, false, "占領割合：10％"},
        {"occupy stops at the target", {E::kOccupy, 40, 40, 10}, 25, 25, false, false, false, "占領割合：25％"},
        {"occupy taken before", {E::kOccupy, 40, 20, 10}, 0, 50, false, false, false, "占領割合：50％"},
        {"occupy completes", {E::kOccupy, 40, 10, 30}, 30, 100, false, false, true, "首都を占領しました"},
        {"destroy from full", {E::kDestroy, 50, 50, 10}, 0, 100, false, false, false, "耐久度：100％"},
        {"destroy on the way", {E::kDestroy, 50, 50, 10}, 5, 95, true, false, false, "耐久度：95％"},
        {"destroy stops at the target", {E::kDestroy, 50, 50, 10}, 30, 80, false, false, false, "耐久度：80％"},
        {"destroy succeeds", {E::kDestroy, 50, 5, 10}, 20, 0, false, true, true, "首都の破壊に成功"},
        {"repair starts with no bar", {E::kRepair, 50, 0, 0}, 0, -1, true, true, false, "耐久度：0％"},
        {"repair on the way", {E::kRepair, 50, 0, 0}, 60, 60, true, true, false, "耐久度：60％"},
        {"repair reaches 100 whatever the value", {E::kRepair, 50, 0, 3}, 100, 100, false, false, true, "首都を修復しました"},
        {"no full points", {E::kOccupy, 0, 0, 5}, 1, 1, true, false, false, "占領割合：1％"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SiteEventFrame f = SiteEventStep(c.start, c.k);
        EXPECT_EQ(f.bar, c.bar);
        EXPECT_EQ(f.goOn, c.goOn);
        EXPECT_EQ(f.destroyedPicture, c.destroyed);
        EXPECT_EQ(f.done, c.done);
        // The text is made from the frame, not from k, so a finished frame names the site where an
        // unfinished one gives the percentage. A repair's bar of -1 still reads as 0％.
        EXPECT_EQ(SiteEventText(c.start.event, f, "首都"), c.text);
    }
}

// Points the command at Blue's capital, whose occupation points are full.
bool AimAtASite() {
    // Takes the first site of type 27 with owner 2 and sets only the command's target. Without
    // such a site the target stays as it was and the answer is false.
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = GetSiteTable()[s];
        if (site.type != 27 || site.owner != 2) continue;
        GetCommandState().targetX = site.x;
        GetCommandState().targetY = site.y;
        return true;
    }
    return false;
}

// Filled while the dialog is up, because its window can no longer be asked once ShowSiteEvent
// returns. A tick count still at -1 means the step never ran.
struct DialogSeen {
    int ticks = -1;
    RECT rect{};
    COLORREF sky = 0; // the top left of the site picture

};

TEST(SiteEventDialog, HoldsTheOutcomeAboutFiveSecondsOrUntilAClick) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    ASSERT_TRUE(AimAtASite());
    DialogSeen seen;
    // The step must be queued before ShowSiteEvent, which runs the dialog and returns only after
    // it ends. The queue being empty afterwards proves that the step was used.
    ScriptDialogStep([&seen](HWND dialog) {
        GetWindowRect(dialog, &seen.rect);
        UpdateWindow(dialog); // the first paint
        HDC dc = GetDC(dialog);
        seen.sky = GetPixel(dc, 2 + 8 + 4, 2 + 8 + 4);
        ReleaseDC(dialog, dc);
        seen.ticks = 0;
        // Ticks are sent straight to the dialog, so no real time passes. The limit of 400 turns a
        // dialog that never closes into a failed check instead of an endless loop.
        while (IsWindowVisible(dialog) && seen.ticks < 400) {
            SendMessage(dialog, WM_TIMER, 100, 0);
            ++seen.ticks;
        }
    });
    ShowSiteEvent(0, 1);
    EXPECT_EQ(PendingDialogSteps(), 0u) << "the dialog opened";
    EXPECT_EQ(seen.rect.right - seen.rect.left, 228);
    EXPECT_EQ(seen.rect.bottom - seen.rect.top, 180);
    EXPECT_GT(GetBValue(seen.sky), 150) << "the site's picture stands over its sky";
    EXPECT_LT(GetRValue(seen.sky), GetBValue(seen.sky));
    // A step or two of the bar, then the outcome from step 101 to 200 (50 ms a tick).
    EXPECT_GE(seen.ticks, 99);
    // Steps 101 to 200 make 100 ticks, about 5 seconds at 50 ms; the margin above that covers the
    // bar's few steps.
    EXPECT_LE(seen.ticks, 110);

    // Starts at -1 so that a step that never ran is not taken for a closed dialog (0).
    int clickedAfter = -1;
    ScriptDialogStep([&clickedAfter](HWND dialog) {
        SendMessage(dialog, WM_TIMER, 100, 0);
        SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        clickedAfter = IsWindowVisible(dialog) ? 1 : 0;
    });
    ShowSiteEvent(1, 5);
    EXPECT_EQ(clickedAfter, 0) << "a click ends it";
}

} // namespace
