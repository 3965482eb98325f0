// The production dialog: the refusal every site of this system gives, and behind it the dialog
// over a session that has something to produce, driven by the platform's dialog script.
#include <vector>

#include "platform/win_msgbox.h"
#include "rules/dialogs/production_dialog.h"
#include "rules/production.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

constexpr int kStockList = 24004;
constexpr int kCandidateList = 24005;
constexpr int kAdd = 20011;
constexpr int kRemove = 20012;
constexpr int kDetails = 20013;

class ProductionDialogTest : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        ClearMessageBoxScript();
        SetNation(1, kControllerPerson);
        Nation(1).funds = 500;
        Nation(1).marketRate = 100;
        port = AddSite(31, 3, 3, 1);
        garrison = AddParty(1, kRifles, 3, 3);
        // The garrison is taken off the map cell and put into the site's first slot, so it shows
        // as stock and slot 1 is where the first purchase lands.
        Cell(3, 3).party = kNoIndex;
        Site(port).parties[0] = garrison;
        Weapon(kTank).price = 20;  // 200 at rate 100: affordable
        Weapon(kJet).price = 60;   // 600: not
    }
    void TearDown() override {
        ClearMessageBoxScript();
        RuleDialogTest::TearDown();
    }
    // A session as a producing site would begin it: army, two candidates.
    ProductionSession ArmySession() {
        ProductionSession session;
        // BeginProduction ties the session to the port. The kinds and candidates are then filled
        // in by hand, because SelProductionDialogBox refuses this port before a dialog opens.
        BeginProduction(session, port);
        session.producibleKinds = kProducibleArmy;
        session.kind = kProduceArmy;
        session.candidates[0].weapon = kTank;
        session.candidates[1].weapon = kJet;
        return session;
    }
    uint16_t port = 0;
    uint16_t garrison = 0;
};

int Rows(HWND dialog, int list) {
    return static_cast<int>(SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0));
}
void Select(HWND dialog, int list, int row, WORD code = LBN_SELCHANGE) {
    // LB_SETCURSEL sends no notification, so the WM_COMMAND that a real choice causes is sent by
    // hand. With LBN_DBLCLK it stands for a double click on the row.
    SendDlgItemMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
}
void Press(HWND dialog, int id) {
    // Sent straight to the dialog, so a disabled button would not hold it back; whether a button
    // is enabled has to be checked with ItemEnabled.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST_F(ProductionDialogTest, EverySiteIsRefusedWithTheMessage) {
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_EQ(SelProductionDialogBox(nullptr, port), 1);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), "この建物では生産できません。");
    EXPECT_EQ(ShownMessageBoxes()[0].caption, " ");
    EXPECT_EQ(Nation(1).funds, 500);
    EXPECT_EQ(Site(port).parties[1], kNoIndex);
    // The whole list is compared, so these four calls and no others must be made, in this order.
    EXPECT_EQ(Seams().calls,
              (std::vector<std::string>{"player windows 0", "player windows 1", "redraw map", "refresh"}));
}

TEST_F(ProductionDialogTest, RowsButtonsAndTextsFollowThePurchases) {
    ProductionSession session = ArmySession();
    // The funds go from 500 to 300 with the first tank, to 100 with the double click and back to
    // 300 when that purchase is removed. The stock rows go 1, 2, 3 and 2, with the garrison as row
    // 0 throughout.
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(Rows(d, kCandidateList), 2);
        EXPECT_EQ(Rows(d, kStockList), 1);
        EXPECT_EQ(ItemText(d, 21057), "500");
        EXPECT_EQ(ItemText(d, 21058), "100%");
        EXPECT_EQ(ItemText(d, 21006), " 1");
        EXPECT_EQ(ItemText(d, 21114), "6");
        EXPECT_EQ(ItemText(d, 21079), "兵器ストック");
        EXPECT_FALSE(ItemEnabled(d, 26006)) << "only the producible kinds";
        EXPECT_TRUE(ItemEnabled(d, 26004));
        // Row 1 is the jet, at 600 against funds of 500; its details stay available all the same.
        Select(d, kCandidateList, 1);
        EXPECT_FALSE(ItemEnabled(d, kAdd)) << "the funds do not cover it";
        EXPECT_TRUE(ItemEnabled(d, kDetails));
        Select(d, kCandidateList, 0);
        EXPECT_TRUE(ItemEnabled(d, kAdd));
        Press(d, kAdd);
        EXPECT_EQ(Rows(d, kStockList), 2);
        EXPECT_EQ(ItemText(d, 21057), "300");
        EXPECT_EQ(ItemText(d, 21006), " 2");
        Select(d, kStockList, 0);
        EXPECT_FALSE(ItemEnabled(d, kRemove)) << "a party of the site is not a purchase";
        // Details on a party of the site open the party's window, and on a purchase the weapon's.
        // The two call lists checked after the dialog tell these presses apart.
        Press(d, kDetails);
        Select(d, kStockList, 1);
        EXPECT_TRUE(ItemEnabled(d, kRemove));
        Press(d, kDetails);
        Select(d, kCandidateList, 0, LBN_DBLCLK);
        EXPECT_EQ(Rows(d, kStockList), 3) << "a double click adds";
        Select(d, kStockList, 2, LBN_DBLCLK);
        EXPECT_EQ(Rows(d, kStockList), 2) << "and on a purchase removes";
    });
    ScriptDialogPress(20001);
    EXPECT_EQ(RunProductionDialog(nullptr, session), 1);
    EXPECT_EQ(Nation(1).funds, 300);
    // The one purchase that was kept is party 1, in the slot after the garrison.
    EXPECT_EQ(Site(port).parties[1], 1);
    EXPECT_EQ(Party(1).weapon, kTank);
    EXPECT_EQ(CallsStartingWith("party details"), std::vector<std::string>{"party details " + std::to_string(garrison)});
    EXPECT_EQ(CallsStartingWith("weapon details"), std::vector<std::string>{"weapon details 3"});
}

TEST_F(ProductionDialogTest, CancelAndTheCloseBoxPutTheFundsBack) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Each pass gets a new session, but the second also relies on the first having put the
        // funds back to 500.
        ProductionSession session = ArmySession();
        ScriptDialogStep([this, closeBox](HWND d) {
            Select(d, kCandidateList, 0);
            Press(d, kAdd);
            // The tank is paid for while the dialog is still open, so leaving without accepting
            // has to return the 200.
            EXPECT_EQ(Nation(1).funds, 300);
            if (closeBox)
                PressCloseBox(d);
            else
                Press(d, 20002);
        });
        EXPECT_EQ(RunProductionDialog(nullptr, session), 0);
        EXPECT_EQ(Nation(1).funds, 500);
        EXPECT_EQ(Site(port).parties[1], kNoIndex);
    }
}

} // namespace
