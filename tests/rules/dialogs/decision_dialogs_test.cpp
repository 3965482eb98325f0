// The fire-target kind, the surrender offer and demand, and the site counts.
#include <cstring>

#include <QImage>

#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/dialogs/site_count_dialog.h"
#include "rules/rule_dialogs.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

using DecisionDialogTest = RuleDialogTest;

// The message goes straight to IsDialogMessage, which turns Escape into the dialog's cancel
// command, without passing through the queue.
void PressEscape(HWND d) {
    MSG esc{d, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    IsDialogMessage(d, &esc);
}
// Escape, which must end the dialog.
void EscapeCloses(HWND d) {
    PressEscape(d);
    // The step runs while the dialog's loop is still going; ending a dialog hides it at once, so
    // visibility tells the outcome.
    EXPECT_FALSE(IsWindowVisible(d)) << "Escape ends it";
}

TEST_F(DecisionDialogTest, TargetKindAnswersBuildingOrPartyAndCannotBeDismissed) {
    // Steps are queued before the call, because the call does not return until a scripted press
    // ends the dialog.
    ScriptDialogPress(3623);
    EXPECT_EQ(SelectTargetKind(), 1);
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(GetWindowLong(d, GWL_STYLE) & WS_SYSMENU, 0) << "no close box";
        PressEscape(d);
        SendMessage(d, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindowVisible(d)) << "Escape and closing leave the choice open";
    });
    ScriptDialogPress(3624);
    EXPECT_EQ(SelectTargetKind(), 0);
    EXPECT_TRUE(CallsStartingWith("tool and command").empty()) << "this one runs without the bracket";
}

class SurrenderTest : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        // Five bytes take the terminator along, so this name ends early while the other fills all
        // 16 bytes. The dialog lines must read both correctly.
        std::memcpy(Nation(1).name, "Blue", 5);
        std::memcpy(Nation(3).name, "GreenRepublic-XY", 16); // full field, no terminator
    }
};

TEST_F(SurrenderTest, OfferNamesBothNationsAndAnswersAcceptance) {
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(ItemText(d, 21003), "GreenRepublic-XYが");
        EXPECT_EQ(ItemText(d, 21002), "Blueに");
    });
    ScriptDialogPress(20001);
    EXPECT_EQ(SurrenderDialogBox(1, 3), 1);
    // Counted after a single run of the dialog, so the two calls below are the pair around that
    // one run.
    EXPECT_EQ(CallsStartingWith("restore main frame").size(), 1u) << "the frame comes back first";
    EXPECT_EQ(CallsStartingWith("tool and command").size(), 2u);

    ScriptDialogPress(20002);
    EXPECT_EQ(SurrenderDialogBox(1, 3), 0);
    ScriptDialogStep(EscapeCloses);
    EXPECT_EQ(SurrenderDialogBox(1, 3), 0);
    EXPECT_EQ(SurrenderDialogBox(1, 6), 0) << "no such nation: refused without asking";
    // Nothing left over means that each queued step met a dialog.
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(SurrenderTest, ThePictureIsPaintedBesideTheLines) {
    SetResourceFolder(VELMORA_GAME_DIR "/resources"); // with the pictures the build draws
    ScriptDialogStep([](HWND d) {
        // The paint is forced first, because the surface is read straight afterwards.
        UpdateWindow(d);
        const QImage* surface = GetWindowSurface(d);
        // A failure here leaves only this step; the press queued next still closes the dialog.
        ASSERT_NE(surface, nullptr);
        // The picture's black frame starts at (20, 10); its sky lies inside, the dialog face around it.
        EXPECT_EQ(surface->pixel(20, 10) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(surface->pixel(26, 14) & 0xFFFFFF, 0xA6CAF0u);
        // The picture covers columns 20 to 147, so x = 12 lies to its left and x = 150 to its
        // right.
        EXPECT_NE(surface->pixel(12, 14), surface->pixel(26, 14));
        EXPECT_NE(surface->pixel(20 + 128 + 2, 14), surface->pixel(26, 14)) << "128 pixels wide";
    });
    ScriptDialogPress(20001);
    EXPECT_EQ(SurrenderDialogBox(1, 3), 1);
}

TEST_F(SurrenderTest, DemandNamesTheNationAndAlwaysAnswersOne) {
    ScriptDialogStep([](HWND d) { EXPECT_EQ(ItemText(d, 21003), "Blueは"); });
    ScriptDialogPress(20001);
    EXPECT_EQ(Surrender2DialogBox2(nullptr, 1), 1);
    // Unlike the offer, Escape gives the same 1 as the button, so a caller cannot tell the two
    // apart.
    ScriptDialogStep(EscapeCloses);
    EXPECT_EQ(Surrender2DialogBox2(nullptr, 1), 1);
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(DecisionDialogTest, SiteCountsPerNationNeutralAndTotal) {
    // Capitals (column 0) and ports (column 4), of a map of its own.
    MapHeader header{};
    NationRecord nations[kNationCount]{};
    header.sitesInPlay[0] = 4;
    header.sitesInPlay[4] = 9;
    nations[0].sitesOwned[0] = 1;
    nations[1].sitesOwned[0] = 2;
    nations[1].sitesOwned[4] = 3;
    nations[3].sitesOwned[4] = 1;
    const SiteCountTable counts = SiteCountsOf(header, nations);
    struct Case {
        int row, column, value;
    };
    // Rows 0 to 3 are nations, row 4 is what none of them owns and row 5 the total. Of 9 ports
    // nation 1 has 3 and nation 3 has 1, leaving 9 - 3 - 1 = 5; of 4 capitals 4 - 1 - 2 = 1 is
    // left. Row 6 and column 7 lie outside the table and give 0.
    const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {4, 0, 1}, {5, 0, 4},
                          {1, 4, 3}, {3, 4, 1}, {4, 4, 5}, {5, 4, 9}, {6, 0, 0}, {0, 7, 0}};
    for (const Case& c : cases) EXPECT_EQ(SiteCountValue(counts, c.row, c.column), c.value) << c.row << "," << c.column;

    // Each heading is the name of the type its column counts: the third column counts middle cities.
    EXPECT_EQ(SiteCountHeading(2), FixedFieldToString(GetTerrainTypeTable()[29].name, 16));
    // Columns 2 and 6 both read the type entry 27 places further on; column 7 is past the last one
    // and has an empty heading.
    EXPECT_EQ(SiteCountHeading(6), FixedFieldToString(GetTerrainTypeTable()[33].name, 16));
    EXPECT_EQ(SiteCountHeading(7), "");

    ScriptDialogPress(IDOK);
    EXPECT_EQ(MapSiteCountInfoDialogBox(nullptr, counts), 0);
    ScriptDialogStep(EscapeCloses);
    EXPECT_EQ(MapSiteCountInfoDialogBox(nullptr, counts), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

} // namespace
