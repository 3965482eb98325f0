// The live weapon list and the weapon details page: rows through the window table, header clicks
// and the phase reset, the page's texts, the form button.
#include "panels/weapon_details.h"
#include "panels/weapon_window.h"

#include "panels/weapon_list.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "support/info_window_fixture.h"

namespace {

class WeaponWindowTest : public InfoWindowFixture {
protected:
    // Weapon 12 has a class but price 0, so it should stay out of the list.
    void SetUp() override {
        InfoWindowFixture::SetUp();
        Put(3, "戦闘機", 3, 900);
        Put(5, "戦車", 20, 400);
        Put(9, "歩兵", 34, 100);
        Put(12, "基地砲", 28, 0);
    }
    void Put(uint16_t index, const char* name, uint16_t cls, uint16_t price) {
        WeaponRecord& w = PutWeapon(index, name, cls);
        w.price = price;
        // PutWeapon leaves zeros, and 0 would be a valid weapon index. 0xFFFF marks that there is
        // no second form and that the armament places are empty.
        w.transformsInto = 0xFFFF;
        for (auto& a : w.armaments) a.kind = 0xFFFF;
    }
    std::vector<int> Rows() {
        std::vector<int> weapons;
        // The row lookup answers 0xFFFF past the last row, which ends the loop without asking for
        // a count.
        for (int row = 0; GetWeaponListRowWeapon(row) != 0xFFFF; ++row) weapons.push_back(GetWeaponListRowWeapon(row));
        return weapons;
    }
};

TEST_F(WeaponWindowTest, ListsProducibleWeaponsAndSortsByHeaderClicks) {
    ASSERT_EQ(OpenChildWindow(WIN_WEAPON), 1);
    HWND window = GetChildWindow(WIN_WEAPON);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessage(GetDlgItem(window, IDC_WEAPON_LIST), LB_GETCOUNT, 0, 0), 3) << "no price, no row";
    EXPECT_EQ(Rows(), (std::vector<int>{3, 5, 9}));
    HoldForShot();
    // A header button's command is kWeaponHeaderFirst plus its column, so + 4 is the price and + 1
    // the class.
    SendMessage(window, WM_COMMAND, kWeaponHeaderFirst + 4, 0);
    EXPECT_EQ(Rows(), (std::vector<int>{9, 5, 3}));
    SendMessage(window, WM_COMMAND, kWeaponHeaderFirst + 4, 0);
    EXPECT_EQ(Rows(), (std::vector<int>{3, 5, 9})) << "price twice: descending";
    SendMessage(window, WM_COMMAND, kWeaponHeaderFirst + 1, 0);
    EXPECT_EQ(Rows(), (std::vector<int>{3, 5, 9})) << "class ascending";
    // The class order equals the starting order, so the list is put into price order (9, 5, 3)
    // first; otherwise the reset would change nothing visible.
    SendMessage(window, WM_COMMAND, kWeaponHeaderFirst + 4, 0);
    SendMessage(window, TKWM_PHASE_CHANGED, 1, 0);
    EXPECT_EQ(Rows(), (std::vector<int>{3, 5, 9})) << "a new nation resets the order";
    RECT client{};
    GetClientRect(GetDlgItem(window, IDC_WEAPON_LIST), &client);
    EXPECT_GE(client.right, 372) << "every column fits";
}

TEST_F(WeaponWindowTest, DetailsPageTextsAndTheFormButton) {
    WeaponRecord& tank = GetWeaponTable()[5];
    tank.initialLoadout = 0;
    // The movement 4 is expected at two places on the page, in the upper block and in the row of
    // loadout 0.
    tank.loadouts[0] = {{0, 0, 0, 0}, 4, 60};
    const auto at = [](uint16_t weapon, int x, int y) {
        for (const DetailsText& t : BuildWeaponDetailsTexts(weapon))
            if (t.place.left == x && t.place.top == y) return Cp932ToUtf8(t.text);
        return std::string("<none>");
    };
    EXPECT_EQ(at(5, 330, 67), "戦車");
    EXPECT_EQ(at(5, 311, 104), "400") << "price";
    EXPECT_EQ(at(5, 311, 124), "4");
    EXPECT_EQ(at(5, 407, 124), "60");
    EXPECT_EQ(at(5, 34, 249), "なし");
    EXPECT_EQ(at(5, 382, 329), "4") << "loadout 0's movement";
    EXPECT_TRUE(BuildWeaponDetailsTexts(0xFFFF).empty());
    // The first argument is the form shown, the second the weapon the page was opened with. Weapon
    // 9 has no form of its own to turn into, so from there the way leads back to 5.
    EXPECT_EQ(OtherWeaponForm(5, 5), 5) << "no other form";
    tank.transformsInto = 9;
    EXPECT_EQ(OtherWeaponForm(5, 5), 9);
    EXPECT_EQ(OtherWeaponForm(9, 5), 5) << "back to the weapon the page opened with";
    // Each form has three consecutive bitmaps: normal, pressed and disabled. Disabled wins over
    // pressed, so form 0 with both states gives 8972 + 2 = 8974.
    const struct { int form; UINT state; int bitmap; } buttons[] = {
        {0, 0, 8972}, {0, ODS_SELECTED, 8973}, {0, ODS_DISABLED | ODS_SELECTED, 8974}, {1, 0, 8969}, {1, ODS_DISABLED, 8971}};
    for (const auto& b : buttons) EXPECT_EQ(FormButtonBitmap(b.form, b.state), b.bitmap) << b.form << " " << b.state;
    for (const bool transforms : {false, true}) {
        // The button depends on this ability bit and not on transformsInto, which stays 9 in both
        // passes.
        tank.ability = transforms ? 0x02 : 0;
        // Starts at -1, so in the first pass the check fails if the scripted step never ran.
        BOOL enabled = -1;
        // The steps are queued before the page opens, because ShowWeaponDetails returns only once
        // the dialog is closed. The first reads the button while the dialog is up, and the press
        // then ends it.
        ScriptDialogStep([&](HWND dialog) {
            enabled = IsWindowEnabled(GetDlgItem(dialog, kFormButton));
            if (transforms) HoldForShot();
        });
        ScriptDialogPress(20001);
        EXPECT_EQ(ShowWeaponDetails(frame_, 5), 0);
        EXPECT_EQ(enabled != 0, transforms);
    }
}

} // namespace
