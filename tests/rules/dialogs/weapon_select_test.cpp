// Which armaments the weapon selection offers, and the dialog that offers them.
#include <cstring>

#include "rules/command_state.h"
#include "rules/dialogs/weapon_select_dialog.h"
#include "rules/rule_dialogs.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

// Weapon numbers of the two munitions. An armament refers to its munition by such a number, and
// SetUp fills both records.
constexpr uint16_t kBuildingMunition = 10;
constexpr uint16_t kAirMunition = 11;

// Fills one armament slot from zero, so nothing of the weapon's former armament remains. The kind
// only has to differ from 0xFFFF, which marks an empty slot; slot + 1 gives 1 to 4.
void SetArmament(WeaponRecord& w, int slot, const char* name, uint16_t range, uint16_t power2, uint16_t munition) {
    ArmamentRecord& a = w.armaments[slot];
    std::memset(&a, 0, sizeof a);
    std::memcpy(a.name, name, std::strlen(name));
    a.kind = static_cast<uint16_t>(slot + 1);
    a.range = range;
    a.power[2] = power2;
    a.munition = munition;
}

// One attacker with two barrels and two launchers whose ranges are 1, 3, 4 and 5, so that each
// distance, mode and kind of target leaves a different set of slots.
class WeaponSelectTest : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        WeaponRecord& w = Weapon(kTank);
        SetArmament(w, 0, "GUN", 1, 30, 0);
        SetArmament(w, 1, "HOWITZER", 3, 20, 0);
        SetArmament(w, 2, "ATM", 4, 50, kBuildingMunition);
        SetArmament(w, 3, "SAM", 5, 0, kAirMunition); // no power against ground parties
        // With this power the slot is a working weapon against something, and is refused here for
        // its target rather than for having no power at all.
        w.armaments[3].power[0] = 40;
        // The whole jet record is copied first and the ability set after it; the other way round
        // the copy would overwrite the ability.
        Weapon(kBuildingMunition) = Weapon(kJet);
        Weapon(kBuildingMunition).ability = 0x1000;
        Weapon(kAirMunition) = Weapon(kJet);
        Weapon(kAirMunition).ability = 0x0800;
        attacker = AddParty(1, kTank, 1, 2);
        // Each slot has a different count, so a caption showing another slot's ammunition would be
        // noticed.
        const uint16_t ammo[4] = {3, 2, 1, 4};
        std::memcpy(Party(attacker).ammo, ammo, sizeof ammo);
        CommandState& state = GetCommandState();
        state.actingParty = attacker;
        state.targetX = 2; // where the attacker stands after its move
        state.targetY = 2;
        state.selection = kSelectParty;
    }
    // Slots offered against a party `distance` hexes east of the attacker's hex (0: at the
    // building `distance` hexes away, given as the target party hex).
    int OfferedSlots(uint16_t target, int mode) {
        // Slot 0 is the lowest bit: the gun and the howitzer together give 0b0011, the third slot
        // alone 0b0100.
        int mask = 0;
        for (int slot = 0; slot < 4; ++slot)
            if (IsAttackArmamentOffered(attacker, target, mode, slot)) mask |= 1 << slot;
        return mask;
    }
    uint16_t attacker = 0;
};

TEST_F(WeaponSelectTest, OffersOnlyWhatCanReachAndHurtTheTarget) {
    struct Case {
        const char* what;
        int distance;    // from the target hex (2, 2) along the row
        bool building;   // shot at the building on the target party hex
        int mode;        // 0 battle, 1 fire
        uint32_t selection;
        int emptySlot;   // slot whose ammunition is 0, -1 none
        int offered;     // bit per slot
    };
    // Some rows separate two rules. At 4 in battle the third slot has the range but is a launcher,
    // so nothing is left. A building at 3 is within the howitzer's range, yet only the third slot
    // is offered, in either mode. At 5 only the fourth slot reaches, and it is still refused.
    const Case cases[] = {
        {"battle at 1: no launchers", 1, false, 0, kSelectParty, -1, 0b0011},
        {"fire at 1: only the launcher that hurts", 1, false, 1, kSelectParty, -1, 0b0100},
        {"battle at 2: the gun is short", 2, false, 0, kSelectParty, -1, 0b0010},
        {"battle at 4: out of every barrel's range", 4, false, 0, kSelectParty, -1, 0b0000},
        {"destination chosen: range 1 only", 1, false, 0, kSelectDestination, -1, 0b0001},
        {"destination chosen, at 2: nothing", 2, false, 0, kSelectDestination, -1, 0b0000},
        {"no ammunition", 1, false, 0, kSelectParty, 1, 0b0001},
        {"building at 3 in fire mode", 3, true, 1, kSelectParty, -1, 0b0100},
        {"building at 3 in battle mode", 3, true, 0, kSelectParty, -1, 0b0100},
        {"building at 5: out of range", 5, true, 1, kSelectParty, -1, 0b0000},
        {"building, launcher empty", 3, true, 1, kSelectParty, 2, 0b0000},
    };
    for (const Case& c : cases) {
        const uint16_t saved[4] = {3, 2, 1, 4};
        // An earlier case may have emptied a slot, so all four counts are restored before this
        // case empties its own.
        std::memcpy(Party(attacker).ammo, saved, sizeof saved);
        if (c.emptySlot >= 0) Party(attacker).ammo[c.emptySlot] = 0;
        GetCommandState().selection = c.selection;
        // A building is attacked with no target party; the hex then comes from the command state.
        // Distance 3 puts it at x = 2 + 3 = 5.
        uint16_t target = kNoIndex;
        if (c.building) {
            GetCommandState().targetPartyX = static_cast<uint16_t>(2 + c.distance);
            GetCommandState().targetPartyY = 2;
        } else {
            target = AddParty(2, kTank, 2 + c.distance, 2);
        }
        EXPECT_EQ(OfferedSlots(target, c.mode), c.offered) << c.what;
        // Clears the target's weapon so that it does not count as a party in the cases that
        // follow.
        if (!c.building) Party(target).weapon = kNoIndex;
    }
}

TEST_F(WeaponSelectTest, NothingIsOfferedForMissingPartiesOrArmaments) {
    const uint16_t target = AddParty(2, kTank, 3, 2);
    Weapon(kTank).armaments[0].kind = 0xFFFF;
    EXPECT_EQ(OfferedSlots(target, 0), 0b0010) << "an armament of no kind is never offered";
    // Slot 4 is one past the last of the four.
    EXPECT_EQ(IsAttackArmamentOffered(attacker, target, 0, 4), 0);
    EXPECT_EQ(IsAttackArmamentOffered(attacker, static_cast<uint16_t>(target + 1), 0, 1), 0);
    EXPECT_EQ(IsAttackArmamentOffered(kNoIndex, target, 0, 1), 0);
    EXPECT_EQ(SelectAttackWeapon(kNoIndex, target, 0), kDialogCancelled);
}

TEST_F(WeaponSelectTest, DialogCaptionsTheArmamentsAndAnswersTheSlotPressed) {
    const uint16_t target = AddParty(2, kTank, 3, 2);
    Weapon(kTank).armaments[3].kind = 0xFFFF;
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(ItemText(d, 3578), "GUN : 弾数 3");
        EXPECT_EQ(ItemText(d, 3579), "HOWITZER : 弾数 2");
        EXPECT_EQ(ItemText(d, 3580), "ATM : 弾数 1");
        EXPECT_EQ(ItemText(d, 3581), "なし");
        EXPECT_TRUE(ItemEnabled(d, 3578));
        EXPECT_TRUE(ItemEnabled(d, 3579));
        // The third slot has ammunition and keeps its caption, but the target is adjacent and the
        // mode is battle, so its button is disabled. An empty slot is disabled too and has its own
        // caption.
        EXPECT_FALSE(ItemEnabled(d, 3580));
        EXPECT_FALSE(ItemEnabled(d, 3581));
    });
    // The buttons follow the slots from 3578, so 3579 answers slot 1.
    ScriptDialogPress(3579);
    EXPECT_EQ(SelectAttackWeapon(attacker, target, 0), 1);
    // The tools are turned off and then on again around the dialog. The whole log is compared
    // here, before the next two dialogs can add to it.
    EXPECT_EQ(CallsStartingWith("tool and command"),
              (std::vector<std::string>{"tool and command 0 1", "tool and command 1 1"}));

    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(SelectAttackWeapon(attacker, target, 0), kDialogCancelled);
    ScriptDialogStep([](HWND d) { PressCloseBox(d); });
    EXPECT_EQ(SelectAttackWeapon(attacker, target, 0), kDialogCancelled) << "the close box chooses nothing";
}

} // namespace
