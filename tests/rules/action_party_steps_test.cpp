// Transformation, loadout change, the merge command and the armament choice for a hex.
#include "rules/action_steps.h"
#include "rules/cargo.h"
#include "rules/merge_step.h"
#include "rules/rule_constants.h"
#include "tests/rules/action_fixture.h"
#include "tests/rules/rule_seams.h"

// Runs the steps that change a party's own record: transformation, loadout change and merging,
// together with the armament choice made for a hex. The steps read the party from the command
// state, so the tests pick it first, while ChooseArmamentForHex takes all it needs as arguments.
// Dialog answers are queued in the seams before a step that asks for one, and the seams also
// record the redraw, relay and window calls a finished or dropped merge makes.
class PartyStepTest : public ActionTest {};

TEST_F(PartyStepTest, TransformingTwiceReturnsOnlyWhenTheTargetPointsBack) {
    Weapon(kTruck).transformsInto = kTank;
    Weapon(kTank).transformsInto = kTruck;
    Weapon(kRifles).transformsInto = kNoIndex;
    const uint16_t u = AddParty(1, kTruck, 2, 2);
    Party(u).strength = 7;
    Party(u).ammo[0] = 3;
    Party(u).fuel = 11;
    Pick(u);
    TransformParty();
    EXPECT_EQ(Party(u).weapon, kTank);
    EXPECT_EQ(Party(u).status & kPartyTransformed, kPartyTransformed);
    // The tank points back to the truck, so the second call undoes the first and clears the
    // transformed flag. Strength, ammunition, fuel and loadout must survive both changes.
    TransformParty();
    EXPECT_EQ(Party(u).weapon, kTruck);
    EXPECT_EQ(Party(u).status & kPartyTransformed, 0);
    EXPECT_EQ(Party(u).strength, 7);
    EXPECT_EQ(Party(u).ammo[0], 3);
    EXPECT_EQ(Party(u).fuel, 11);
    EXPECT_EQ(Party(u).loadout, 1);

    // Now the tank leads on to rifles, so two calls go truck, tank, rifles and never return to the
    // truck. The third call finds no target and leaves the party alone.
    Weapon(kTank).transformsInto = kRifles;
    TransformParty();
    TransformParty();
    EXPECT_EQ(Party(u).weapon, kRifles) << "a chain that does not point back";
    TransformParty();
    EXPECT_EQ(Party(u).weapon, kRifles) << "no transform target";
    EXPECT_EQ(Party(u).status & kPartyTransformed, 0);
}

TEST_F(PartyStepTest, ALoadoutChangeRefillsToTheChosenLoadout) {
    // The four numbers in braces refill ammo slots 0 to 3 and the last one is the fuel, so fuel
    // must go from 2 to 25.
    Weapon(kTank).loadouts[2] = LoadoutRecord{{4, 6, 0, 1}, 3, 25};
    const uint16_t u = AddParty(1, kTank, 2, 2);
    Party(u).ammo[0] = 1;
    Party(u).fuel = 2;
    Pick(u);
    // No answer is queued here, which the step takes as a cancelled dialog.
    EXPECT_EQ(ChangeLoadout(), 0) << "cancelled";
    EXPECT_EQ(Party(u).loadout, 1);
    EXPECT_EQ(Party(u).fuel, 2);
    Seams().dialogAnswers = {7};
    EXPECT_EQ(ChangeLoadout(), 0) << "an answer beyond the four loadouts";
    Seams().dialogAnswers = {2};
    EXPECT_EQ(ChangeLoadout(), 1);
    EXPECT_EQ(Party(u).loadout, 2);
    EXPECT_EQ(Party(u).ammo[0], 4);
    EXPECT_EQ(Party(u).ammo[1], 6);
    EXPECT_EQ(Party(u).ammo[3], 1);
    EXPECT_EQ(Party(u).fuel, 25);
}

TEST_F(PartyStepTest, TheStrongestArmamentInRangeIsChosenForAHex) {
    WeaponRecord& w = MakeWeapon(30, kTank);
    w.armaments[1] = w.armaments[0];
    w.armaments[1].range = 3;
    w.armaments[1].power[2] = 15;
    // Copied after the changes to slot 1, so slots 1 and 2 tie exactly and only their order can
    // decide between them.
    w.armaments[2] = w.armaments[1];
    const uint16_t u = AddParty(1, 30, 0, 0);
    const uint16_t target = AddParty(2, kTank, 5, 2);
    Party(u).ammo[1] = 2;
    Party(u).ammo[2] = 2;
    // The distance counts from the hex passed in, not from the party at (0, 0). From (4, 2) the
    // target is one hex away, so every slot reaches it and the stronger slots 1 and 2 beat slot 0.
    EXPECT_EQ(ChooseArmamentForHex(u, 4, 2, target), 1) << "the first of two equal ones";
    Party(u).ammo[1] = 0;
    EXPECT_EQ(ChooseArmamentForHex(u, 4, 2, target), 2);
    EXPECT_EQ(ChooseArmamentForHex(u, 1, 2, target), kNoIndex) << "four hexes away";
    Party(u).ammo[2] = 0;
    EXPECT_EQ(ChooseArmamentForHex(u, 4, 2, target), 0);
    Party(u).ammo[0] = 0;
    EXPECT_EQ(ChooseArmamentForHex(u, 4, 2, target), kNoIndex);
    EXPECT_EQ(ChooseArmamentForHex(u, 4, 2, kNoIndex), kNoIndex);
}

// Prepares a merge that is ready to run: the source has walked from (1, 2) to (2, 2), beside its
// target at (3, 2). Pick must come before WalkTo, which enters the acting party in the new cell.
// The flag bit on the tank is what lets its parties merge.
class MergeStepTest : public ActionTest {
  public:
    void SetUp() override {
        ActionTest::SetUp();
        Weapon(kTank).flags = 0x01;
        source = AddParty(1, kTank, 1, 2);
        destination = AddParty(1, kTank, 3, 2);
        Party(source).strength = 7;
        Party(destination).strength = 6;
        Pick(source);
        WalkTo(2, 2);
        Target(destination);
        GetCommandState().pending = kMergeCommand;
    }
    uint16_t source = kNoIndex;
    uint16_t destination = kNoIndex;
};

TEST_F(MergeStepTest, AMergeFinishesTheOrder) {
    ExecMergeStep();
    // The strengths 7 and 6 make 13, but a party holds at most 10, so 3 stay with the source.
    EXPECT_EQ(Party(destination).strength, 10);
    EXPECT_EQ(Party(source).strength, 3);
    EXPECT_EQ(Party(source).x, 2) << "the source ends where it merged from";
    EXPECT_EQ(CallsStartingWith("relay order").size(), 1u);
    EXPECT_EQ(CallsStartingWith("redraw map").size(), 1u);
    EXPECT_EQ(GetCommandState().actingParty, kNoIndex);
}

TEST_F(MergeStepTest, AnotherNationsPartyIsNotMergedAndTheCommandIsDropped) {
    // Only the nation in the command changes and the destination's record still says nation 1, so
    // the step must heed the command's target nation.
    GetCommandState().targetNation = 3;
    GetViewCellTable()[2 * kMapGrid + 3].flags |= kViewTargetMark;
    ExecMergeStep();
    EXPECT_EQ(Party(destination).strength, 6);
    EXPECT_EQ(Party(source).x, 1) << "both are put back";
    EXPECT_EQ(Party(destination).x, 3);
    EXPECT_EQ(GetCommandState().pending, kNoCommand);
    EXPECT_EQ(GetCommandState().actingParty, source) << "the party stays picked";
    EXPECT_FALSE(Marked(3, 2));
    EXPECT_EQ(CallsStartingWith("command window 1").size(), 1u);
    EXPECT_TRUE(CallsStartingWith("relay order").empty());
}

TEST_F(MergeStepTest, AMergeThatEmptiesAStoredSourceTakesItOutOfItsSite) {
    const uint16_t site = AddSite(kLargeCityType, 1, 2, 1);
    Cell(1, 2).party = kNoIndex;
    ASSERT_EQ(StoreInSite(source, 1, 2), 1);
    const uint16_t other = AddParty(1, kRifles, 1, 2);
    Cell(1, 2).party = kNoIndex;
    ASSERT_EQ(StoreInSite(other, 1, 2), 1);
    ASSERT_EQ(Site(site).parties[0], source);
    Party(source).strength = 3;
    // Picked and walked again because the cells saved during SetUp date from before the site
    // existed.
    Pick(source);
    WalkTo(2, 2);
    EXPECT_EQ(MergeStep(), 1);
    // 3 and 6 make 9, which fits, so nothing remains of the source and its record becomes free. A
    // freed record must not stay in the site's list, or the list would name a party that no longer
    // exists.
    EXPECT_EQ(Party(destination).strength, 9);
    EXPECT_EQ(Party(source).weapon, kNoIndex);
    EXPECT_EQ(Site(site).parties[0], other) << "the list compacted";
    EXPECT_EQ(Site(site).parties[1], kNoIndex);
}
