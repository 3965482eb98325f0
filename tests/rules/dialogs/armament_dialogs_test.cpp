// The armament pack and armament information dialogs, driven through the dialog script.
#include <cstring>
#include <functional>

#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/rule_dialogs.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

// The fixture gives its armaments and loadouts distinct numbers, so a value shown in the wrong
// control fails a test. Fuel, for example, is 30, 60, 25 and 20 for P1 to P4.
class ArmamentDialogTest : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        SetNation(1, kControllerPerson);
        WeaponRecord& w = Weapon(kJet);
        ArmamentRecord& gun = w.armaments[0];
        std::memset(gun.name, 0, sizeof gun.name);
        std::memcpy(gun.name, "GUN-ABCDEFGHIJKL", 16); // a full field, no terminator
        // A power of 0 is shown as "---", so only classes 0 and 2 of the gun show numbers.
        for (int c = 0; c < 6; ++c) gun.power[c] = 0;
        gun.power[0] = 7;
        gun.power[2] = 120;
        ArmamentRecord& missile = w.armaments[1];
        // The fourth byte copied is the terminator, which ends the name whatever the field held
        // before.
        std::memcpy(missile.name, "AAM", 4);
        missile.kind = 3;
        missile.power[1] = 45;
        // Slots 2 and 3 keep kind 0xFFFF: no armament.
        w.loadouts[0] = LoadoutRecord{{2, 4, 0, 0}, 8, 30};
        w.loadouts[1] = LoadoutRecord{{0, 0, 0, 0}, 9, 60}; // fuel and speed but no ammunition
        w.loadouts[2] = LoadoutRecord{{1, 0, 0, 0}, 7, 25};
        w.loadouts[3] = LoadoutRecord{{0, 2, 0, 0}, 6, 20};
        jet = AddParty(1, kJet, 2, 2);
        // Loadouts count from 0, so 2 is P3, and the dialog must open with button 3611 + 2 = 3613
        // checked.
        Party(jet).loadout = 2;
    }
    uint16_t jet = 0;
};

TEST_F(ArmamentDialogTest, PackShowsArmamentsAndLoadoutsAndKeepsTheCurrentOneOnOk) {
    // SelectArmamentPack returns only once the dialog is closed, so the steps are queued before
    // the call. They run in order: this one reads the controls, the next presses OK.
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(ItemText(d, 3586), "GUN-ABCDEFGHIJKL") << "a full name field is cut at 16 bytes";
        EXPECT_EQ(ItemText(d, 3587), "AAM");
        EXPECT_EQ(ItemText(d, 3588), "なし");
        // Powers are padded to three characters. Their controls run five to an armament from 3591,
        // so class 1 of the second armament is 3591 + 5 + 1 = 3597.
        EXPECT_EQ(ItemText(d, 3591), "  7");
        EXPECT_EQ(ItemText(d, 3592), "---");
        EXPECT_EQ(ItemText(d, 3593), "120");
        EXPECT_EQ(ItemText(d, 3597), " 45") << "second armament, class 1";
        EXPECT_EQ(ItemText(d, 3601), "---");
        // Loadout P1: ammunition 2 4 0 0, fuel 30, speed 8.
        EXPECT_EQ(ItemText(d, 3615), " 2");
        // Each loadout takes six controls from 3615: four ammunition counts, then fuel and speed.
        // P1's fuel is therefore 3619, and P2's is 3619 + 6 = 3625.
        EXPECT_EQ(ItemText(d, 3616), " 4");
        EXPECT_EQ(ItemText(d, 3619), "30");
        EXPECT_EQ(ItemText(d, 3620), " 8");
        EXPECT_EQ(ItemText(d, 3625), "60") << "P2's fuel";
        EXPECT_FALSE(ItemEnabled(d, 3612)) << "P2 has no ammunition at all";
        EXPECT_TRUE(ItemEnabled(d, 3611));
        EXPECT_TRUE(ItemEnabled(d, 3613));
        EXPECT_TRUE(ItemEnabled(d, 3614));
        EXPECT_EQ(IsDlgButtonChecked(d, 3613), BST_CHECKED);
    });
    ScriptDialogPress(IDOK);
    EXPECT_EQ(SelectArmamentPack(jet), 2);
    // The pair is logged once for an opened dialog, the call with 0 before the call with 1.
    EXPECT_EQ(CallsStartingWith("tool and command"),
              (std::vector<std::string>{"tool and command 0 1", "tool and command 1 1"}));
}

// OK answers with the index of the checked button, so P4 gives 3614 - 3611 = 3. Cancel and the
// close box discard a choice already clicked.
TEST_F(ArmamentDialogTest, PackAnswersEachChoice) {
    struct Case {
        const char* what;
        std::function<void(HWND)> step;
        uint16_t answer;
    };
    const Case cases[] = {
        {"P4 then the close box", [](HWND d) { SendDlgItemMessage(d, 3614, BM_CLICK, 0, 0); PressCloseBox(d); }, kDialogCancelled},
        {"P1 then cancel", [](HWND d) { SendDlgItemMessage(d, 3611, BM_CLICK, 0, 0); SendDlgItemMessage(d, IDCANCEL, BM_CLICK, 0, 0); }, kDialogCancelled},
        {"close box", [](HWND d) { PressCloseBox(d); }, kDialogCancelled},
        {"P1 then OK", [](HWND d) { SendDlgItemMessage(d, 3611, BM_CLICK, 0, 0); SendDlgItemMessage(d, IDOK, BM_CLICK, 0, 0); }, 0},
        {"P4 then OK", [](HWND d) { SendDlgItemMessage(d, 3614, BM_CLICK, 0, 0); SendDlgItemMessage(d, IDOK, BM_CLICK, 0, 0); }, 3},
    };
    for (const Case& c : cases) {
        ScriptDialogStep(c.step);
        EXPECT_EQ(SelectArmamentPack(jet), c.answer) << c.what;
    }
}

TEST_F(ArmamentDialogTest, PackIsNotOpenedForAFreeParty) {
    EXPECT_EQ(SelectArmamentPack(kNoIndex), kDialogCancelled);
    // The fixture adds only one party, so the index after it is free. The empty log below shows
    // that the refusal comes before the tool and command calls.
    EXPECT_EQ(SelectArmamentPack(static_cast<uint16_t>(jet + 1)), kDialogCancelled);
    EXPECT_TRUE(CallsStartingWith("tool and command").empty());
}

TEST_F(ArmamentDialogTest, InfoShowsTheFirstArmamentWithTheGivenAmmunition) {
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(ItemText(d, 3586), "GUN-ABCDEFGHIJKL");
        EXPECT_EQ(ItemText(d, 3591), "  7");
        EXPECT_EQ(ItemText(d, 3592), "---");
        EXPECT_EQ(ItemText(d, 3593), "120");
        EXPECT_EQ(ItemText(d, 3615), " 9");
    });
    ScriptDialogPress(IDOK);
    // The ammunition shown is the argument 9, not a count from a loadout. The return value tells
    // how the dialog ended: 0xFFFF after OK and 1 after the close box.
    EXPECT_EQ(ShowArmamentInfo(9, kJet), 0xFFFF);
    ScriptDialogStep([](HWND d) { PressCloseBox(d); });
    EXPECT_EQ(ShowArmamentInfo(9, kJet), 1);
}

TEST_F(ArmamentDialogTest, InfoOfAnArmamentOfNoKindShowsNoPowers) {
    // Both kinds hide the powers, although the gun still holds 7 and 120. They differ in the name:
    // kind 0 keeps it, while 0xFFFF replaces it with the text for none.
    for (uint16_t kind : {uint16_t{0}, uint16_t{0xFFFF}}) {
        Weapon(kJet).armaments[0].kind = kind;
        ScriptDialogStep([kind](HWND d) {
            EXPECT_EQ(ItemText(d, 3586), kind == 0 ? "GUN-ABCDEFGHIJKL" : "なし");
            for (int id = 3591; id <= 3595; ++id) EXPECT_EQ(ItemText(d, id), "---") << id;
        });
        ScriptDialogPress(IDOK);
        ShowArmamentInfo(3, kJet);
    }
    // No step is queued for this call, so it has to return without opening a dialog.
    EXPECT_EQ(ShowArmamentInfo(3, kNoIndex), 0) << "no weapon: nothing to show";
}

} // namespace
