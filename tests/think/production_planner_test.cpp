// The production planner is switched off: its fixed answers stop it before it changes anything.
#include "think/production_planner.h"

#include "tests/think/think_fixture.h"

namespace {

class ProductionPlannerTest : public ThinkTest {};

TEST_F(ProductionPlannerTest, FixedAnswersKeepThePlannerFromProducing) {
    EXPECT_EQ(GetPartyLimit(), 0);
    // Walks through all groups and need codes with several preferences. 0xFFFF stands for no
    // weapon.
    for (int group = 0; group <= 3; ++group)
        for (int code = 0; code <= kNeedCodeMax; ++code)
            for (int preference : {0, 9, 11, 20, 44, 46})
                EXPECT_EQ(ChooseWeaponForNeed(group, code, preference), 0xFFFF);
}

TEST_F(ProductionPlannerTest, APlanRunStopsAtOnceAndChangesNoGameState) {
    SetNation(1, kControllerPerson);
    SetNation(2, kControllerComputer);
    Nation(2).hqX = 2;
    Nation(2).hqY = 2;
    // Funds, sites and parties are all present, so an unchanged game is not the result of an empty
    // one.
    Nation(2).funds = 100000;
    Nation(2).computerLevel = 3;
    AddSite(27, 2, 2, 2);
    AddSite(32, 4, 4, 2);
    AddParty(2, kTank, 3, 3);
    AddParty(1, kTank, 6, 6);
    const std::vector<uint8_t> before = Snapshot();
    // Uses the same grid and the same offset into the work buffer as ThinkTest::Prepare.
    EXPECT_EQ(PlanProduction(GetReachGrid(), GetWorkBuffer() + 2048), 0);
    EXPECT_EQ(Snapshot(), before) << "no party, no funds spent";
    EXPECT_EQ(Nation(2).funds, 100000);
}

TEST_F(ProductionPlannerTest, APlannedPartyIsStowedAsItsSiteStows) {
    const uint16_t site = AddSite(32, 4, 4, 2);
    const struct {
        uint16_t stowFlags, status;
    } cases[] = {{0, 0x01}, {1, 0x11}, {2, 0x21}, {3, 0x31}};
    // The status is 0x01 plus the site's flags shifted left by four bits: flags 2 give 0x20 + 0x01
    // = 0x21.
    for (const auto& c : cases) {
        Site(site).stowFlags = c.stowFlags;
        EXPECT_EQ(PlannedPartyStatus(site), c.status) << "site flags " << c.stowFlags;
    }
}

TEST_F(ProductionPlannerTest, NeedListIgnoresAppendsOnceFull) {
    NeedList needs;
    // Twenty appends are more than the list holds. Slot 15 keeps 15 % 11 = 4, and slot 0 must
    // still hold its first code, which a list that wrapped round would overwrite.
    for (int i = 0; i < 20; ++i)
        needs.Append(static_cast<uint8_t>(i % 11));
    EXPECT_EQ(needs.count, kNeedListMax);
    EXPECT_EQ(needs.codes[15], 15 % 11);
    EXPECT_EQ(needs.codes[0], 0);
}

} // namespace
