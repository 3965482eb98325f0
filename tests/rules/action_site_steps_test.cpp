// Occupation, capture, destruction and repair of sites by the acting party.
#include "rules/action_steps.h"
#include "rules/rule_constants.h"
#include "rules/turn_stats.h"
#include "tests/rules/action_fixture.h"
#include "tests/rules/rule_seams.h"
#include "tests/support/packed_value.h"

// Runs the steps that change a site and checks what they leave in the site record, the map cell,
// the nations' counts, the turn statistics and the parties inside. A test adds a site, lets a
// party act through ActOn, aims with AimAt where the step needs a target, and then calls the step.
// AimAt has to follow ActOn, because ActOn resets the command. Display calls are not drawn but
// logged as text, so tests count log entries to see what a player would be shown. Nations 1 and 3
// are allied, and nation 4 is run by the computer.
class SiteStepTest : public ActionTest {
  public:
    void SetUp() override {
        ActionTest::SetUp();
        SetNation(4, kControllerComputer);
        Weapon(kRifles).ability = 0x01;
        // The tests compare sitesLost with exact numbers, so the counts must start at zero.
        ClearTurnStats();
    }
    // Nation `nation` on move, its party of `weapon` acting on hex (x, y) it stands on.
    uint16_t ActOn(int nation, uint16_t weapon, int x, int y, uint16_t strength = 10) {
        Header().nationOnMove = static_cast<uint16_t>(nation);
        // Every call adds a new party, even on a hex used before; strength and ammunition of an
        // earlier party do not carry over.
        const uint16_t u = AddParty(nation, weapon, x, y);
        Party(u).strength = strength;
        ResetCommand();
        Pick(u);
        // Writes the end of the move straight into the command, so the party acts on its own hex
        // without a walk.
        GetCommandState().afterX = static_cast<uint16_t>(x);
        GetCommandState().afterY = static_cast<uint16_t>(y);
        return u;
    }
    // The acting party aims at the site on hex (x, y).
    void AimAt(int x, int y) {
        GetCommandState().targetPartyX = static_cast<uint16_t>(x);
        GetCommandState().targetPartyY = static_cast<uint16_t>(y);
    }
    // Puts a tank in the site's first place by hand, replacing whatever was there. Its nation may
    // differ from the owner's, which the neutral site test relies on. Hex (70, 70) keeps it away
    // from the hexes under test.
    uint16_t Inside(uint16_t site, int nation) {
        const uint16_t u = AddParty(nation, kTank, 70, 70);
        Party(u).status = kPartyStowed;
        Site(site).parties[0] = u;
        return u;
    }
};

TEST_F(SiteStepTest, ThirtyPointsTakeThreeCommandsOfStrengthTen) {
    const uint16_t site = AddSite(29, 3, 3, 2); // middle city: 30 points
    // The loser must be counted as holding one site of this type; with 0 the capture would leave
    // the counts alone.
    Nation(2).sitesOwned[29 - kFirstSiteType] = 1;
    for (int command = 1; command <= 2; ++command) {
        ActOn(1, kRifles, 3, 3);
        EXPECT_EQ(OccupySite(), 0) << command;
        // Each command takes off the party's strength: 30 becomes 20, then 10. The third reaches 0
        // and the site changes hands.
        EXPECT_EQ(Site(site).occupationPoints, 30 - 10 * command);
        EXPECT_EQ(Site(site).occupyingNation, 1);
        EXPECT_EQ(Site(site).owner, 2);
    }
    EXPECT_EQ(CallsStartingWith("site event 0 10").size(), 2u) << "the person's nation sees its occupation";
    ActOn(1, kRifles, 3, 3);
    EXPECT_EQ(OccupySite(), 1);
    EXPECT_EQ(Site(site).owner, 1);
    EXPECT_EQ(Cell(3, 3).siteOwner, 1);
    EXPECT_EQ(Site(site).occupationPoints, 30) << "the new owner's site starts full";
    EXPECT_EQ(Site(site).occupyingNation, 0);
    EXPECT_EQ(Nation(2).sitesOwned[29 - kFirstSiteType], 0);
    EXPECT_EQ(Nation(1).sitesOwned[29 - kFirstSiteType], 1);
    EXPECT_EQ(Value(GetTurnStatsRecord(2, 1)->sitesLost), 1);
    EXPECT_EQ(CallsStartingWith("repaint site 3,3").size(), 1u);
}

TEST_F(SiteStepTest, ANationNotAlliedWithTheOccupierStartsAgain) {
    // The points run 30, 20 after nation 1, 10 after its ally nation 3, then back to 30 and down
    // to 20 when nation 4 steps in. The ally's help leaves nation 1 recorded as the occupier.
    const uint16_t site = AddSite(29, 3, 3, 2);
    ActOn(1, kRifles, 3, 3);
    OccupySite();
    ActOn(3, kRifles, 3, 3);
    OccupySite();
    EXPECT_EQ(Site(site).occupationPoints, 10) << "nation 3 is allied with the occupier";
    EXPECT_EQ(Site(site).occupyingNation, 1);
    ActOn(4, kRifles, 3, 3);
    OccupySite();
    EXPECT_EQ(Site(site).occupationPoints, 20) << "nation 4 restarts from the full 30";
    EXPECT_EQ(Site(site).occupyingNation, 4);
    EXPECT_EQ(CallsStartingWith("site event 0 10").size(), 1u) << "only the occupation by the person here is shown";
}

TEST_F(SiteStepTest, ASiteAtNoPointsFallsAtOnceAndOwnOrAlliedSitesAreNotOccupied) {
    const uint16_t site = AddSite(29, 3, 3, 2);
    // With nothing left to wear down, the first command captures the site and no occupation event
    // is logged.
    Site(site).occupationPoints = 0;
    ActOn(1, kRifles, 3, 3);
    EXPECT_EQ(OccupySite(), 1);
    EXPECT_EQ(Site(site).owner, 1);
    EXPECT_TRUE(CallsStartingWith("site event").empty());

    ActOn(3, kRifles, 3, 3);
    EXPECT_EQ(OccupySite(), 0) << "an ally's site";
    EXPECT_EQ(Site(site).owner, 1);
    // Nation 2 is no ally of the new owner, so the missing ability is the only obstacle. The 30
    // points checked below are those refilled by nation 1's capture.
    Weapon(kRifles).ability = 0;
    ActOn(2, kRifles, 3, 3);
    Occupy();
    EXPECT_EQ(Site(site).occupationPoints, 30) << "a weapon that cannot occupy";
}

TEST_F(SiteStepTest, ACapturedCapitalBecomesTheCapturersLargeCity) {
    const uint16_t site = AddSite(kCapitalType, 3, 3, 2);
    Site(site).occupationPoints = 0;
    const uint16_t inside = Inside(site, 2);
    // Index 0 counts capitals and index 1 large cities. The loser's capital count goes from 1 to 0
    // and its 2 large cities stay, while the capturer gains one large city, since the site has
    // changed type.
    Nation(2).sitesOwned[0] = 1;
    Nation(2).sitesOwned[1] = 2;
    ActOn(1, kRifles, 3, 3);
    // The checks below describe a captured site, so the test stops here if the capture fails.
    ASSERT_EQ(OccupySite(), 1);
    EXPECT_EQ(Site(site).type, kLargeCityType);
    EXPECT_EQ(Cell(3, 3).terrain, kLargeCityType);
    EXPECT_EQ(Site(site).owner, 1);
    EXPECT_EQ(Cell(3, 3).siteOwner, 1);
    EXPECT_EQ(Site(site).capacity, 4);
    EXPECT_EQ(Site(site).income, 400);
    EXPECT_EQ(Site(site).durability, 20);
    EXPECT_EQ(Site(site).occupationPoints, 40);
    EXPECT_EQ(Nation(2).sitesOwned[0], 0);
    EXPECT_EQ(Nation(2).sitesOwned[1], 2) << "the loser's large cities are unchanged";
    EXPECT_EQ(Nation(1).sitesOwned[1], 1);
    // A destroyed party keeps its index, but its weapon becomes kNoIndex; its place in the site is
    // emptied as well.
    EXPECT_EQ(Party(inside).weapon, kNoIndex) << "the parties inside are destroyed";
    EXPECT_EQ(Site(site).parties[0], kNoIndex);
    EXPECT_EQ(CallsStartingWith("fallen capital 3,3").size(), 1u);
}

TEST_F(SiteStepTest, ANeutralCapitalOrSiteChangesOnlyTheCapturersCounts) {
    const uint16_t capital = AddSite(kCapitalType, 3, 3, kNeutralNation);
    Site(capital).occupationPoints = 0;
    // Capture of an intact capital gives the large city's durability of 20; this zero shows that a
    // destroyed one is not restored on the way.
    Site(capital).durability = 0;
    ActOn(1, kRifles, 3, 3);
    ASSERT_EQ(OccupySite(), 1);
    EXPECT_EQ(Site(capital).type, kLargeCityType);
    EXPECT_EQ(Site(capital).durability, 0) << "a destroyed capital stays destroyed";
    EXPECT_EQ(Nation(1).sitesOwned[1], 1);
    // A neutral site has no losing nation, so none of the others may be charged with a loss.
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(Value(GetTurnStatsRecord(n, 1)->sitesLost), 0);

    const uint16_t city = AddSite(kSmallCityType, 5, 5, kNeutralNation);
    Site(city).occupationPoints = 0;
    const uint16_t guest = Inside(city, 2);
    ActOn(1, kRifles, 5, 5);
    ASSERT_EQ(OccupySite(), 1);
    EXPECT_EQ(Site(city).owner, 1);
    EXPECT_EQ(Nation(1).sitesOwned[kSmallCityType - kFirstSiteType], 1);
    EXPECT_EQ(Party(guest).weapon, kTank) << "the parties inside a neutral site stay";
    EXPECT_EQ(Site(city).parties[0], guest);
}

TEST_F(SiteStepTest, AnOwnerCountedWithoutSitesOfTheTypeKeepsItsCountsAndParties) {
    // Adding a site does not raise the owner's count, so nation 2 holds this city with a count of
    // 0. The owner still changes, but neither the capturer's count nor the party inside is
    // touched.
    const uint16_t city = AddSite(kSmallCityType, 3, 3, 2);
    Site(city).occupationPoints = 0;
    const uint16_t inside = Inside(city, 2);
    ActOn(1, kRifles, 3, 3);
    ASSERT_EQ(OccupySite(), 1);
    EXPECT_EQ(Site(city).owner, 1);
    EXPECT_EQ(Nation(1).sitesOwned[kSmallCityType - kFirstSiteType], 0);
    EXPECT_EQ(Party(inside).weapon, kTank);
}

TEST_F(SiteStepTest, BombingWearsTheSiteDownAndDestroysItsParties) {
    const uint16_t site = AddSite(kLargeCityType, 3, 2, 2); // durability 20
    const uint16_t inside = Inside(site, 2);
    Weapon(kBomber).loadouts[1].ammo[2] = 3;
    // Durability falls by the bomber's strength: 20 - 6 = 14, 14 - 10 = 4, and the last raid stops
    // at 0 instead of wrapping below it.
    const struct {
        uint16_t strength;
        uint16_t durability;
    } raids[] = {{6, 14}, {10, 4}, {10, 0}};
    uint16_t rounds = 3;
    for (const auto& raid : raids) {
        const uint16_t bomber = ActOn(1, kBomber, 2, 2, raid.strength);
        // Each raid flies with a new bomber, so the rounds left by the last one are handed on: 3,
        // 2, 1, then 0.
        Party(bomber).ammo[2] = rounds;
        AimAt(3, 2);
        ExecSiteAttack();
        EXPECT_EQ(Site(site).durability, raid.durability);
        EXPECT_EQ(Party(bomber).ammo[2], rounds - 1) << "one site-attack round per raid";
        rounds = Party(bomber).ammo[2];
        // The tank inside survives the first two raids and is destroyed only when durability
        // reaches 0.
        EXPECT_EQ(Party(inside).weapon, raid.durability ? uint16_t{kTank} : kNoIndex);
    }
    EXPECT_EQ(CallsStartingWith("site event 1 ").size(), 3u);
    EXPECT_EQ(CallsStartingWith("repaint site 3,2").size(), 1u) << "repainted once it is destroyed";
}

TEST_F(SiteStepTest, DestructionSparesOwnAndAlliedSites) {
    const uint16_t own = AddSite(kLargeCityType, 3, 3, 1);
    const uint16_t allied = AddSite(kLargeCityType, 4, 4, 3);
    ActOn(1, kEngineer, 3, 3);
    AimAt(3, 3);
    ExecSiteAttack();
    // The engineer has not moved from (3, 3); only the target changes, so ownership is judged for
    // the aimed site.
    AimAt(4, 4);
    ExecSiteAttack();
    EXPECT_EQ(Site(own).durability, 20);
    EXPECT_EQ(Site(allied).durability, 20);
    const uint16_t enemy = AddSite(kLargeCityType, 5, 5, 2);
    Header().fogOfWar = 1;
    // Strength 7 against durability 20 leaves 13. The empty event log checked afterwards also
    // covers the two refused attempts above, which must show nothing.
    ActOn(4, kEngineer, 5, 5, 7);
    AimAt(5, 5);
    ExecSiteAttack();
    EXPECT_EQ(Site(enemy).durability, 13) << "in place, without site-attack rounds";
    EXPECT_TRUE(CallsStartingWith("site event").empty()) << "fog on and a computer nation on move";
}

// One command brings the port from 0 to its full 15, although the party's strength is only 10, so
// repair does not go by strength. The step itself accepts an ally's site, while CanRepair answers
// 0 for one.
TEST_F(SiteStepTest, RepairRestoresAnOwnOrAlliedSite) {
    const uint16_t site = AddSite(kPortType, 3, 3, 3);
    Site(site).durability = 0;
    ActOn(1, kEngineer, 3, 3);
    RepairSite();
    EXPECT_EQ(Site(site).durability, 15);
    EXPECT_EQ(CallsStartingWith("site event 2 0").size(), 1u);
    EXPECT_EQ(CallsStartingWith("repaint site 3,3").size(), 1u);

    const uint16_t enemy = AddSite(kPortType, 5, 5, 2);
    Site(enemy).durability = 0;
    ActOn(1, kEngineer, 5, 5);
    RepairSite();
    EXPECT_EQ(Site(enemy).durability, 0);
}
