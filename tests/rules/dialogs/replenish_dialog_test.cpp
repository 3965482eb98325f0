// The replenishment dialog: what it shows of the request, and its answers.
#include <cstring>

#include "rules/flow_flags.h"
#include "rules/replenish_dialog.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

class ReplenishDialogTest : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        SetNation(1, kControllerPerson);
        party = AddParty(1, kTank, 3, 4);
        // The 15 bytes are the 14 characters of the name and its terminating null.
        std::memcpy(Party(party).name, "First Armoured", 15);
        Party(party).strength = 6;
        request = ReplenishRequest{party, 50, 6, 2, 200};
    }
    void TearDown() override {
        ClearAutoPlay();
        SetManualClock(FALSE);
        RuleDialogTest::TearDown();
    }
    uint16_t party = 0;
    ReplenishRequest request{};
};

TEST_F(ReplenishDialogTest, ShowsThePartyTheCostAndTheStrengthAfter) {
    // Scripted steps are queued before the dialog is shown, since showing it returns only once it
    // is answered. This step only reads the items; the press queued after it closes the dialog.
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(ItemText(d, 21076), "First Armoured");
        EXPECT_EQ(ItemText(d, 21075), "tank");
        EXPECT_EQ(ItemText(d, 21006), "   200");
        EXPECT_EQ(ItemText(d, 21057), "        50");
        // The strength after is derived from the request: 6 plus the 2 machines added gives 8.
        EXPECT_EQ(ItemText(d, 21052), " 6→ 8");
    });
    ScriptDialogPress(20001);
    EXPECT_EQ(ShowReplenishDialog(request), 1);
    EXPECT_EQ(CallsStartingWith("tool and command").size(), 2u);
}

TEST_F(ReplenishDialogTest, CancelAndClosingRefuse) {
    ScriptDialogPress(20002);
    EXPECT_EQ(ShowReplenishDialog(request), 0);
    ScriptDialogStep([](HWND d) { PressCloseBox(d); });
    EXPECT_EQ(ShowReplenishDialog(request), 0);
    request.party = kNoIndex;
    EXPECT_EQ(ShowReplenishDialog(request), 0) << "no party: nothing is bought";
    // The two scripted answers went to the first two calls, so the call without a party opened no
    // dialog.
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(ReplenishDialogTest, UnderAutoPlayItAcceptsByItselfAfterHalfASecond) {
    // The clock moves only when a step advances it: 499 and then 1 make the 500 milliseconds. No
    // press is scripted, so the answer 1 can come only from auto play.
    SetManualClock(TRUE, 1000);
    ASSERT_EQ(ToggleAutoPlay(), 1);
    ScriptDialogStep([](HWND) { AdvanceClock(499); });
    ScriptDialogStep([](HWND d) {
        EXPECT_TRUE(IsWindowVisible(d)) << "not yet";
        AdvanceClock(1);
    });
    EXPECT_EQ(ShowReplenishDialog(request), 1);
}

} // namespace
