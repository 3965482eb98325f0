// The nation window's texts and its repaint rule, and its notices: when the income notice is due
// and how both notices close.
#include "panels/nation_window.h"

#include "model/terrain_table.h"
#include "panels/nation_notices.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/fall_notice.h"
#include "rules/income_notice.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "support/info_window_fixture.h"

namespace {

// Nation 1 starts on turn 2, the first turn on which its income notice can be due. Tests that need
// a manual clock switch it on themselves, and TearDown switches it off in every case.
class NationWindowTest : public InfoWindowFixture {
protected:
    void SetUp() override {
        InfoWindowFixture::SetUp();
        SetTerrainTypeTable(GetBuiltInTerrainTable());
        NationRecord& n = GetNationTable()[0];
        StringToFixedField(Utf8ToCp932("ブルー"), n.name, sizeof(n.name));
        n.funds = 12345;
        n.sitesOwned[0] = 1;
        n.sitesOwned[3] = 2;
        GetMapHeader()->turn = 2;
    }
    void TearDown() override {
        SetManualClock(FALSE);
        InfoWindowFixture::TearDown();
    }
};

TEST_F(NationWindowTest, MovementGroupsAndTexts) {
    // Bit 0x1 gives high air, 0x6 gives ground and sea, and 0x8 gives low air with a leading space
    // that stays even when it stands alone. 0xF joins the three in bit order, and no bits give the
    // word for none.
    const struct { uint16_t word; const char* text; } groups[] = {
        {0x0, "なし"}, {0x1, "高空"}, {0x8, " 低空"}, {0x6, "地上海上"}, {0xF, "高空地上海上 低空"}};
    for (const auto& g : groups) EXPECT_EQ(Cp932ToUtf8(MovementGroupText(g.word)), g.text) << g.word;
    EXPECT_EQ(Cp932ToUtf8(NationHeaderText(0, 1)), "国名　ブルー          ");
    // The numbers are right-aligned: the turn in three columns, the funds in ten.
    EXPECT_EQ(Cp932ToUtf8(NationHeaderText(1, 1)), "ターン数　　  2");
    EXPECT_EQ(Cp932ToUtf8(NationHeaderText(2, 1)), "軍事費　     12345");
    EXPECT_EQ(NationSiteTotal(1), 3);
    EXPECT_NE(SiteTypeRowText(3, 0, 1).find(" 2"), std::string::npos) << "the count owned of type 30";
    // Rows fill two columns, even ones at x 23 and odd ones at x 190, and each pair lies 60 lower
    // than the last. Row 14 is in the eighth pair, so y = 60 + 7 * 60 = 480.
    const struct { int row; long x, y; } places[] = {{0, 23, 60}, {1, 190, 60}, {14, 23, 480}, {15, 190, 480}};
    for (const auto& p : places) {
        EXPECT_EQ(SiteTypeRowPlace(p.row).x, p.x) << p.row;
        EXPECT_EQ(SiteTypeRowPlace(p.row).y, p.y) << p.row;
    }
}

TEST_F(NationWindowTest, RepaintsOnlyWhenTheSitesOrFundsOfTheNationOnMoveChange) {
    ASSERT_EQ(OpenChildWindow(WIN_NATION), 1);
    HWND window = GetChildWindow(WIN_NATION);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GT(client.bottom, 480 + 33) << "every site-type row fits";
    // Taken after the window has opened, so that repaints caused by opening it do not count.
    const int before = NationWindowRepaintCount();
    SendMessage(window, TKWM_REFRESH, 0, 0);
    EXPECT_EQ(NationWindowRepaintCount(), before) << "nothing changed";
    GetNationTable()[0].funds += 10;
    SendMessage(window, TKWM_REFRESH, 0, 0);
    EXPECT_EQ(NationWindowRepaintCount(), before + 1);
    // The same message again adds nothing, which shows that the repaint stored the new funds for
    // the next comparison.
    SendMessage(window, TKWM_REFRESH, 0, 0);
    EXPECT_EQ(NationWindowRepaintCount(), before + 1);
    GetNationTable()[0].sitesOwned[5] = 1;
    SendMessage(window, TKWM_REFRESH, 0, 0);
    EXPECT_EQ(NationWindowRepaintCount(), before + 2);
    // Here the first parameter decides: 0 leaves the window as it is, while 1 repaints it although
    // neither sites nor funds have changed since the last refresh.
    SendMessage(window, TKWM_PHASE_CHANGED, 0, 0);
    EXPECT_EQ(NationWindowRepaintCount(), before + 2);
    SendMessage(window, TKWM_PHASE_CHANGED, 1, 0);
    EXPECT_EQ(NationWindowRepaintCount(), before + 3);
}

TEST_F(NationWindowTest, IncomeNoticeIsDueForAPersonAfterTheFirstTurnAndClosesAfterFourSeconds) {
    EXPECT_EQ(IsIncomeNoticeDue(1), 1);
    GetMapHeader()->turn = 1;
    EXPECT_EQ(IsIncomeNoticeDue(1), 0);
    EXPECT_EQ(ShowPliceDialog(1), 0) << "not shown on turn 1";
    // Turn 5 rules out the first-turn rule, so the refusals below come from the nation itself:
    // number 2 is played by the computer, and number 0 has no record.
    GetMapHeader()->turn = 5;
    GetNationTable()[1].controller = kControllerComputer;
    EXPECT_EQ(IsIncomeNoticeDue(2), 0);
    EXPECT_EQ(IsIncomeNoticeDue(0), 0);
    // The time must stand still before the notice opens; the step then moves it by the full four
    // seconds. A result of 1 tells this ending from the 0 of a notice that was not shown.
    SetManualClock(TRUE, 1000);
    ScriptDialogStep([](HWND dialog) {
        UpdateWindow(dialog);
        HoldForShot();
        AdvanceClock(4000);
    });
    EXPECT_EQ(ShowPliceDialog(1), 1) << "the timer ends it";
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(NationWindowTest, CrashNoticeNamesTheCargoAndClosesByItselfWhenAsked) {
    PutWeapon(1, "輸送機", 9);
    PartyRecord& p = PutParty(3, 1, "C-130", 5, 5);
    // The count alone is set, without naming any carried party, and it is enough for the cargo
    // sentence.
    p.cargoCount = 2;
    std::string cargo;
    ScriptDialogStep([&](HWND dialog) {
        UpdateWindow(dialog);
        char text[64] = {};
        GetDlgItemText(dialog, 21120, text, sizeof(text));
        cargo = text;
    });
    // With 0 as its second argument the notice is ended by this OK press. With 1, further down, no
    // press is queued and advancing the clock by 1500 ends it. Both ways return 0, so the empty
    // script is what shows that the timer worked.
    ScriptDialogPress(20001);
    EXPECT_EQ(ShowFallDialog(3, 0), 0);
    EXPECT_EQ(Cp932ToUtf8(cargo), "輸送中でした。");
    SetManualClock(TRUE, 1000);
    ScriptDialogStep([](HWND) { AdvanceClock(1500); });
    EXPECT_EQ(ShowFallDialog(3, 1), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u) << "closed by its timer";
}

} // namespace
