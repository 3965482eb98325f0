// The normalisation of a freshly loaded map and the HQ helpers, on the tiny map.
#include <gtest/gtest.h>

#include "model/site_types.h"
#include "rules/load_normalise.h"
#include "tests/rules/tiny_map.h"

namespace {

// Covers the single pass that makes a loaded map consistent, and the search for a nation's HQ
// party. Each test plants stale or contradictory values in the shared tables, runs
// RebuildAfterLoad and checks what was rebuilt, what was filled up and what was left alone.
// Counts, cargo links and stowed flags are derived again from the site and party records, so the
// values in the file are not relied on.
constexpr uint16_t kCapital = 27;
constexpr uint16_t kLargeCity = 28;
constexpr uint16_t kPort = 31;
constexpr uint16_t kHQClass = 49;

class LoadNormaliseTest : public TinyMapTest {};

// The search starts at the party's own loadout and goes down until it finds one with both movement
// and fuel. From 3 it passes 3 (no movement) and 2 (no fuel) and stops at 1, which gives fuel 30
// and ammunition 7. Strength, fuel and ammunition are then filled from the loadout chosen.
TEST_F(LoadNormaliseTest, PartiesComeBackFullWithTheirFirstUsableLoadoutAtOrBelowTheirOwn) {
    SetNation(1, kControllerPerson);
    WeaponRecord& tank = Weapon(kTank);
    tank.loadouts[0] = LoadoutRecord{{1, 1, 1, 1}, 0, 0};
    tank.loadouts[1] = LoadoutRecord{{7, 0, 0, 0}, 4, 30};
    tank.loadouts[2] = LoadoutRecord{{9, 9, 0, 0}, 5, 0}; // no fuel
    tank.loadouts[3] = LoadoutRecord{{3, 3, 3, 3}, 0, 60}; // no movement
    struct Case {
        uint16_t loadout, expected, fuel, ammo0;
    } cases[] = {
        {3, 1, 30, 7}, // 3 and 2 are unusable, 1 is the first usable below
        {1, 1, 30, 7},
        {0, 0, 0, 1},  // 0 stays without a test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadout);
        const uint16_t u = AddParty(1, kTank, 2, 2);
        Party(u).loadout = c.loadout;
        Party(u).strength = 3;
        Party(u).fuel = 1;
        Party(u).status = kPartyActed | kPartyFought;
        RebuildAfterLoad();
        EXPECT_EQ(Party(u).strength, 10);
        EXPECT_EQ(Party(u).loadout, c.expected);
        EXPECT_EQ(Party(u).fuel, c.fuel);
        EXPECT_EQ(Party(u).ammo[0], c.ammo0);
        EXPECT_EQ(Party(u).status, kPartyFought) << "only the acted flag is cleared";
        // Frees the record so that this party takes no part in the following rounds.
        Party(u).weapon = kNoIndex;
    }
    // No usable loadout at all: 0.
    tank.loadouts[1].move = 0;
    const uint16_t u = AddParty(1, kTank, 2, 2);
    Party(u).loadout = 3;
    RebuildAfterLoad();
    EXPECT_EQ(Party(u).loadout, 0);
}

// The counts start from zero, which the planted 40s show, and are indexed by type minus 27. Ports
// of owners 1, 2 and 0 give three for the map, while a nation's own count holds just its sites.
// Unlike the new-game set-up, loading also restores durability.
TEST_F(LoadNormaliseTest, SitesAreCountedPerTypeForTheMapAndPerNationAndListedPartiesStowed) {
    SetNation(1, kControllerPerson);
    SetNation(2, kControllerComputer);
    const uint16_t blue = AddSite(kPort, 1, 1, 1);
    AddSite(kPort, 2, 1, 2);
    const uint16_t neutral = AddSite(kPort, 3, 1, 0);
    const uint16_t none = AddSite(kPort, 4, 1, 5);
    AddSite(kLargeCity, 5, 1, 1);
    const uint16_t inBlue = AddParty(1, kFrigate, 1, 1);
    const uint16_t inNeutral = AddParty(2, kFrigate, 3, 1);
    const uint16_t inNone = AddParty(2, kFrigate, 4, 1);
    Site(blue).parties[0] = inBlue;
    Site(blue).parties[1] = 799; // a free party is not touched
    Site(neutral).parties[0] = inNeutral;
    Site(none).parties[0] = inNone;
    Site(blue).capacity = 1;
    Site(blue).durability = 1;
    Header().sitesInPlay[kPort - 27] = 40;
    Nation(1).sitesOwned[kPort - 27] = 40;

    RebuildAfterLoad();
    EXPECT_EQ(Header().sitesInPlay[kPort - 27], 3) << "owners 0 to 4; the site of owner 5 counts nowhere";
    EXPECT_EQ(Header().sitesInPlay[kLargeCity - 27], 1);
    EXPECT_EQ(Nation(1).sitesOwned[kPort - 27], 1);
    EXPECT_EQ(Nation(1).sitesOwned[kLargeCity - 27], 1);
    EXPECT_EQ(Nation(2).sitesOwned[kPort - 27], 1);
    // The row is read between lock and release, so the checks that use it must stay before the
    // release.
    const SiteTypeRecord& row = LockSiteTypeTable()[kPort - 27];
    EXPECT_EQ(Site(blue).capacity, row.capacity);
    EXPECT_EQ(Site(blue).durability, row.durability) << "durability comes back full";
    ReleaseSiteTypeTable();
    EXPECT_TRUE(Party(inBlue).status & kPartyStowed);
    EXPECT_FALSE(Party(inNeutral).status & kPartyStowed) << "only the parties of owners 1 to 4";
    EXPECT_FALSE(Party(inNone).status & kPartyStowed);
    EXPECT_EQ(Party(799).weapon, kNoIndex);
    EXPECT_EQ(Party(799).status, 0);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Nation(n).partySlotsInUse, 200);
}

// Cargo links are rebuilt from the carrier's list: a live entry is marked as carried and told its
// carrier, and a dead one is emptied. Entries are not moved up, so the tank stays in slot 1 with
// slot 0 empty and the count falls from 6 to 1.
TEST_F(LoadNormaliseTest, CargoListsNameLiveCargoOnlyAndCountIt) {
    SetNation(1, kControllerPerson);
    const uint16_t carrier = AddParty(1, kFrigate, 2, 2);
    const uint16_t cargo = AddParty(1, kTank, 255, 255);
    PartyRecord& c = Party(carrier);
    for (uint16_t& slot : c.cargo) slot = kNoIndex;
    c.cargo[0] = 150; // free: a stale entry
    c.cargo[1] = cargo;
    c.cargoCount = 6;
    RebuildAfterLoad();
    EXPECT_EQ(c.cargoCount, 1);
    EXPECT_EQ(c.cargo[0], kNoIndex) << "a slot naming a free party is emptied, not counted";
    EXPECT_EQ(c.cargo[1], cargo);
    EXPECT_TRUE(c.status & kPartyCarrying);
    EXPECT_TRUE(Party(cargo).status & kPartyCarried);
    EXPECT_EQ(Party(cargo).carrier, carrier);

    // A carrier whose only cargo is dead carries nothing.
    c.cargo[1] = 151;
    // Cleared by hand so that the carrying flag of the first pass cannot remain, and the check
    // shows that the second pass does not set it again.
    c.status = 0;
    RebuildAfterLoad();
    EXPECT_EQ(c.cargoCount, 0);
    EXPECT_FALSE(c.status & kPartyCarrying);
}

// Nation 2's tank is passed over because its class is not the HQ class, and the truck at 4,5 wins
// over the later one at 7,7. The planted 60 and 61 show which nations were left alone.
TEST_F(LoadNormaliseTest, HQsStandOnCapitalsElseOnTheFirstHQPartyOfANationInPlay) {
    SetNation(1, kControllerPerson);   // a capital and an HQ party: the capital wins
    SetNation(2, kControllerComputer); // no capital, an HQ party
    SetNation(3, kControllerComputer); // neither: the map's HQ stays
    // Nation 4 absent with an HQ party: untouched.
    Weapon(kTruck).classCode = kHQClass;
    AddSite(kCapital, 6, 6, 1);
    AddParty(1, kTruck, 1, 2);
    AddParty(2, kTank, 3, 3);
    AddParty(2, kTruck, 4, 5);
    AddParty(2, kTruck, 7, 7);
    AddParty(4, kTruck, 2, 6);
    for (int n = 1; n <= 4; ++n) {
        Nation(n).hqX = 60;
        Nation(n).hqY = 61;
    }
    RebuildAfterLoad();
    EXPECT_EQ(Nation(1).hqX, 6);
    EXPECT_EQ(Nation(1).hqY, 6);
    EXPECT_EQ(Nation(2).hqX, 4);
    EXPECT_EQ(Nation(2).hqY, 5);
    EXPECT_EQ(Nation(3).hqX, 60);
    EXPECT_EQ(Nation(3).hqY, 61);
    EXPECT_EQ(Nation(4).hqX, 60);

    // A failed search returns 0 and leaves the caller's coordinates as they were; nation 5 is
    // turned down in the same way.
    uint16_t x = 9, y = 9;
    EXPECT_EQ(FindHQPartyPosition(3, &x, &y), 0);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(FindHQPartyPosition(5, &x, &y), 0);
}

// A site word of 255 means no site only where the terrain is not a site terrain. There it is
// replaced by kNoIndex and the owner by kNoNation, while the port cell keeps both of its values.
TEST_F(LoadNormaliseTest, BareCellsLoseTheirSiteWordAndPlaceLabelsTheirValue) {
    Cell(1, 1).site = 255;
    Cell(1, 1).siteOwner = 2;
    Cell(2, 1).site = 255; // a real site 255 on a site terrain stays
    Cell(2, 1).terrain = kPort;
    Cell(2, 1).siteOwner = 2;
    Cell(3, 1).site = 7; // any other index is not this step's business
    GetPlaceLabelTable()[19].value = 3;
    RebuildAfterLoad();
    EXPECT_EQ(Cell(1, 1).site, kNoIndex);
    EXPECT_EQ(Cell(1, 1).siteOwner, kNoNation);
    EXPECT_EQ(Cell(2, 1).site, 255);
    EXPECT_EQ(Cell(2, 1).siteOwner, 2);
    EXPECT_EQ(Cell(3, 1).site, 7);
    EXPECT_EQ(GetPlaceLabelTable()[19].value, kNoIndex);
}

} // namespace
