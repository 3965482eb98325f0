// Commands that depend on a site: occupation, destruction, repair, storing and armament change.
#include "rules/action_predicates.h"
#include "rules/cargo.h"
#include "rules/rule_constants.h"
#include "tests/rules/action_fixture.h"

// Checks the yes/no rules that say whether a party may occupy, destroy, repair, enter or rearm at
// a site. Each test builds a small map through the fixture, puts the party where the rule looks
// for it, and compares the answer with 0 or 1. Occupation and storing are judged on a command in
// progress, so those tests call Pick and then WalkTo before asking. Nation 1 acts throughout, with
// 2 as the enemy, 3 as the ally and 0 as neutral. Weapon records are shared by the parties that
// use them, so a changed field counts for parties that already exist too.
class SitePredicateTest : public ActionTest {
  public:
    // A party of `weapon` put into the list of the site at (x, y), off the cell word.
    uint16_t StoredParty(int nation, uint16_t weapon, int x, int y) {
        const uint16_t u = AddParty(nation, weapon, x, y);
        // The party now belongs to the site's list alone, which leaves the hex free for another
        // party to be stored there by the same helper.
        Cell(x, y).party = kNoIndex;
        // A site with a free place must already stand on (x, y). A failed store is reported but
        // does not stop the test, and the index is returned all the same.
        EXPECT_EQ(StoreInSite(u, x, y), 1);
        return u;
    }
};

TEST_F(SitePredicateTest, OccupationTakesSitesOfNeitherTheOwnNationNorAnAlly) {
    struct Case {
        const char* what;
        int owner; // -1: no site
        uint16_t ability;
        int expected;
    };
    const Case cases[] = {
        {"neutral", 0, 1, 1}, {"enemy", 2, 1, 1}, {"own", 1, 1, 0},
        {"ally", 3, 1, 0},    {"no site", -1, 1, 0}, {"a weapon that does not occupy", 2, 0, 0},
    };
    for (const Case& c : cases) {
        // Set anew for each row, because the last row turns the ability off in the shared weapon
        // record.
        Weapon(kRifles).ability = c.ability;
        if (c.owner >= 0)
            AddSite(kSmallCityType, 3, 3, static_cast<uint16_t>(c.owner));
        const uint16_t rifles = AddParty(1, kRifles, 2, 3);
        Pick(rifles);
        // The party was added on (2, 3); it is the end of the walk, the site's hex, that the
        // occupation rule has to judge.
        WalkTo(3, 3);
        EXPECT_EQ(CanOccupy(rifles), c.expected) << c.what;
        // The next row uses the same two hexes again, so the map is cleared as the last step of
        // each round.
        Restart();
    }
    EXPECT_EQ(CanOccupy(kNoIndex), 0);
}

TEST_F(SitePredicateTest, DestructionInPlaceNeedsAnIntactSiteOfNoAlly) {
    const uint16_t engineer = AddParty(1, kEngineer, 2, 2);
    const struct {
        const char* what;
        int owner;
        uint16_t durability;
        int expected;
    } cases[] = {
        {"enemy", 2, 10, 1}, {"neutral", 0, 10, 1}, {"own", 1, 10, 0}, {"ally", 3, 10, 0}, {"destroyed", 2, 0, 0},
    };
    for (const auto& c : cases) {
        const uint16_t site = AddSite(kSmallCityType, 2, 2, static_cast<uint16_t>(c.owner));
        Site(site).durability = c.durability;
        EXPECT_EQ(CanDestroy(engineer, site, 2, 2), c.expected) << c.what;
        // Retires this row's site before the next one is added on the same hex.
        Site(site).type = kNoIndex;
    }
    EXPECT_EQ(CanDestroy(engineer, kNoIndex, 2, 2), 0);
    EXPECT_EQ(CanDestroy(AddParty(1, kTank, 3, 3), 0, 2, 2), 0) << "a weapon that destroys nothing";
}

TEST_F(SitePredicateTest, ABomberMarksEveryIntactNonAlliedSiteBesideIt) {
    const uint16_t bomber = AddParty(1, kBomber, 2, 2);
    AddSite(kSmallCityType, 3, 2, 2);
    AddSite(kSmallCityType, 2, 1, kNeutralNation);
    AddSite(kSmallCityType, 1, 2, 3);
    Site(AddSite(kSmallCityType, 1, 1, 2)).durability = 0;
    AddSite(kSmallCityType, 5, 5, 2);
    // The site argument is kNoIndex and no site lies under the bomber, so the 1 can only come from
    // the neighbouring hexes. The call also leaves marks in the view cells, which the next lines
    // read.
    EXPECT_EQ(CanDestroy(bomber, kNoIndex, 2, 2), 1);
    EXPECT_TRUE(Marked(3, 2));
    EXPECT_TRUE(Marked(2, 1));
    EXPECT_FALSE(Marked(1, 2)) << "ally";
    EXPECT_FALSE(Marked(1, 1)) << "destroyed";
    EXPECT_FALSE(Marked(5, 5)) << "not adjacent";

    // Removes the marks of the first call, which would otherwise satisfy or spoil the last check.
    // The index is row times kMapGrid plus column, so this cell is (3, 2) and the next one (2, 1).
    GetViewCellTable()[2 * kMapGrid + 3].flags = kViewVisible;
    GetViewCellTable()[1 * kMapGrid + 2].flags = kViewVisible;
    Party(bomber).ammo[2] = 0;
    EXPECT_EQ(CanDestroy(bomber, kNoIndex, 2, 2), 0) << "no site-attack rounds left";
    EXPECT_FALSE(Marked(3, 2));
}

TEST_F(SitePredicateTest, RepairTakesAnOwnDestroyedSiteFromOutside) {
    const uint16_t site = AddSite(kPortType, 2, 2, 1);
    // The engineer stands on the site's hex but is not in its party list, which is what counts as
    // outside here.
    const uint16_t engineer = AddParty(1, kEngineer, 2, 2);
    Site(site).durability = 0;
    EXPECT_EQ(CanRepair(engineer, site), 1);
    EXPECT_EQ(CanRepair(AddParty(1, kRifles, 3, 3), site), 0) << "a weapon that cannot repair";
    // From here one condition is broken at a time and then put back, so each refusal has a single
    // cause.
    Site(site).owner = 3;
    EXPECT_EQ(CanRepair(engineer, site), 0) << "an ally's site";
    Site(site).owner = 1;
    Site(site).durability = 5;
    EXPECT_EQ(CanRepair(engineer, site), 0) << "intact";
    Site(site).durability = 0;
    // The second engineer sits in a different site, an intact city. The port is still the nation's
    // own and destroyed, so being stored is the only ground for refusal.
    AddSite(kSmallCityType, 4, 4, 1);
    const uint16_t inside = StoredParty(1, kEngineer, 4, 4);
    EXPECT_EQ(CanRepair(inside, site), 0) << "stored in an own site";
    EXPECT_EQ(CanRepair(engineer, kNoIndex), 0);
}

TEST_F(SitePredicateTest, StoringFollowsTheSiteTypeAndTheTargetClass) {
    struct Case {
        const char* what;
        uint16_t type;
        int owner;
        uint16_t weapon;
        uint16_t handling;
        uint16_t carriableBy;
        int expected;
    };
    // Paired rows differ in one field: supply flag 0x10 turns the jet's refusal by a city into 1,
    // and 0x20 in carriableBy does the same for a tank at a fortress. Ownership is tried on one
    // city type: own and allied admit, enemy and neutral refuse.
    const Case cases[] = {
        {"city, ground", kLargeCityType, 1, kTank, 0, 0, 1},
        {"city, high air", kLargeCityType, 1, kJet, 0, 0, 0},
        {"city, high air with supply flag 0x10", kLargeCityType, 1, kJet, 0x10, 0, 1},
        {"city, surface ship", kCapitalType, 1, kFrigate, 0, 0, 0},
        {"port, surface ship", kPortType, 1, kFrigate, 0, 0, 1},
        {"port, submarine", kPortType, 1, kSubmarine, 0, 0, 1},
        {"port, ground", kPortType, 1, kTank, 0, 0, 0},
        {"port, low air", kPortType, 1, kHeli, 0, 0, 0},
        {"airport, high air", kAirportType, 1, kJet, 0, 0, 1},
        {"airport, low air", kAirportType, 1, kHeli, 0, 0, 1},
        {"airport, ground", kAirportType, 1, kTank, 0, 0, 0},
        {"tunnel, ground", 40, 1, kTank, 0, 0, 1},
        {"tunnel, low air", 40, 1, kHeli, 0, 0, 0},
        {"fortress without the fortress flag", kFortressType, 1, kTank, 0, 0, 0},
        {"fortress with it", kFortressType, 1, kTank, 0, 0x20, 1},
        {"factory: no room", kFactoryType, 1, kTank, 0, 0, 0},
        {"an ally's city", kLargeCityType, 3, kTank, 0, 0, 1},
        {"an enemy's city", kLargeCityType, 2, kTank, 0, 0, 0},
        {"a neutral city", kLargeCityType, 0, kTank, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Both words are written for every row, zeros included, so that no flag from an earlier
        // row can admit a weapon.
        Weapon(c.weapon).handling = c.handling;
        Weapon(c.weapon).carriableBy = c.carriableBy;
        AddSite(c.type, 3, 3, static_cast<uint16_t>(c.owner));
        const uint16_t u = AddParty(1, c.weapon, 2, 3);
        Pick(u);
        WalkTo(3, 3);
        EXPECT_EQ(CanStore(u), c.expected) << c.what;
        Restart();
    }
}

TEST_F(SitePredicateTest, StoringNeedsRoomAnIntactSiteAndNoHeadquarters) {
    const uint16_t site = AddSite(kSmallCityType, 3, 3, 1); // two places
    const uint16_t first = StoredParty(1, kTank, 3, 3);
    const uint16_t tank = AddParty(1, kTank, 2, 3);
    Pick(tank);
    WalkTo(3, 3);
    EXPECT_EQ(CanStore(tank), 1);
    // Takes the second of the two places. The walk of the waiting tank is unchanged, so its answer
    // drops from 1 to 0 through the site's list alone.
    StoredParty(1, kTank, 3, 3);
    EXPECT_EQ(CanStore(tank), 0) << "full";
    ResetCommand();
    Party(first).x = 3;
    Pick(first);
    // The site is still full, two of two, but the party holds one of those places itself and needs
    // no new one.
    EXPECT_EQ(CanStore(first), 1) << "a party already inside may stay";
    Site(site).durability = 0;
    EXPECT_EQ(CanStore(first), 0) << "destroyed";
    // Made intact again so that the class code set next is the only reason left to refuse.
    Site(site).durability = 10;
    Weapon(kTank).classCode = 49;
    EXPECT_EQ(CanStore(first), 0) << "headquarters";
}

TEST_F(SitePredicateTest, ArmamentChangeNeedsTwoArmedLoadoutsAndACarrierOrAnAdmittingSite) {
    // The rule needs two loadouts with ammunition. This one is added to one the fixture already
    // arms, as the end of the test shows: emptying slot 0 again leaves just one.
    Weapon(kTank).loadouts[0] = LoadoutRecord{{3, 0, 0, 0}, 5, 30};
    Weapon(kFrigate).loadouts[0] = LoadoutRecord{{3, 0, 0, 0}, 5, 30};
    const uint16_t open = AddParty(1, kTank, 1, 1);
    EXPECT_EQ(CanChangeLoadout(open), 0) << "in the open";
    // The carrier field alone makes the party count as carried; the test sets up no carrier for
    // it.
    Party(open).carrier = 5;
    EXPECT_EQ(CanChangeLoadout(open), 1) << "carried";

    AddSite(kLargeCityType, 3, 3, 1);
    AddSite(kPortType, 5, 5, 1);
    AddSite(kLargeCityType, 6, 6, 2);
    EXPECT_EQ(CanChangeLoadout(StoredParty(1, kTank, 3, 3)), 1) << "tank in a city";
    EXPECT_EQ(CanChangeLoadout(StoredParty(1, kTank, 5, 5)), 0) << "tank in a port";
    EXPECT_EQ(CanChangeLoadout(StoredParty(1, kFrigate, 5, 5)), 1) << "ship in a port";
    const uint16_t inEnemySite = AddParty(1, kTank, 6, 6);
    // Site 2 is the third site added, the enemy city on (6, 6), so the order of the three AddSite
    // calls matters. The tank is written into its first place directly instead of through
    // StoreInSite.
    Site(2).parties[0] = inEnemySite;
    EXPECT_EQ(CanChangeLoadout(inEnemySite), 0) << "in another nation's site";

    // The party asked about is still carried, so its place remains valid and only the number of
    // armed loadouts has changed.
    Weapon(kTank).loadouts[0].ammo[0] = 0;
    EXPECT_EQ(CanChangeLoadout(open), 0) << "one armed loadout only";
    EXPECT_EQ(CanChangeLoadout(kNoIndex), 0);
}

TEST_F(SitePredicateTest, SiteRowsAdmitMovementTypesByTheirGroupWord) {
    struct Case {
        uint16_t weapon;
        uint16_t type;
        int expected;
    };
    const Case cases[] = {
        {kJet, kCapitalType, 0},     {kHeli, kCapitalType, 1},      {kTank, kCapitalType, 1},
        {kRifles, kCapitalType, 1},  {kFrigate, kCapitalType, 0},   {kJet, kAirportType, 1},
        {kHeli, kAirportType, 1},    {kTruck, kAirportType, 0},     {kFrigate, kPortType, 1},
        {kSubmarine, kPortType, 1},  {kHovercraft, kPortType, 1},   {kTank, kPortType, 0},
        {kTank, 40, 1},              {kJet, kFactoryType, 0},
    };
    // The second argument is a row counted from the first site type, not the type itself, hence
    // the subtraction.
    for (const Case& c : cases)
        EXPECT_EQ(SiteAcceptsWeapon(c.weapon, c.type - kFirstSiteType), c.expected) << c.weapon << " in " << c.type;
    // Rows outside the table on either side must be refused before they are used as an index.
    EXPECT_EQ(SiteAcceptsWeapon(kTank, 16), 0);
    EXPECT_EQ(SiteAcceptsWeapon(kTank, -1), 0);
    EXPECT_EQ(SiteAcceptsWeapon(kNoIndex, 0), 0);
    Weapon(kTank).moveType = 9;
    EXPECT_EQ(SiteAcceptsWeapon(kTank, 0), 0) << "a movement type beyond the table";
}

TEST_F(SitePredicateTest, FindsTheOwnSiteHoldingAPartyAndCountsTheFirstSixPlaces) {
    const uint16_t own = AddSite(kCapitalType, 3, 3, 1);
    const uint16_t tank = StoredParty(1, kTank, 3, 3);
    EXPECT_EQ(FindPartySite(tank), own);
    EXPECT_EQ(CountSiteParties(own), 1);
    // The party stays in the site's list; only the owner changes, which shows that the search
    // compares nations as well as list entries.
    Site(own).owner = 2;
    EXPECT_EQ(FindPartySite(tank), kNoIndex) << "a site of another nation";
    // Index 7 is the eighth place. The count looks at indexes 0 to 5, so it stays at 1 for the
    // tank in the first place.
    Site(own).parties[7] = 5;
    EXPECT_EQ(CountSiteParties(own), 1) << "places beyond the sixth do not count";
    EXPECT_EQ(CountSiteParties(kNoIndex), 0);
    EXPECT_EQ(FindPartySite(kNoIndex), kNoIndex);
}
