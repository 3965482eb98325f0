// Party removal, cargo and merge: the records, the cells' party words, the site lists and the
// cargo lists stay consistent through every operation.
#include <string>

#include "rules/cargo.h"
#include "rules/cell_party_index.h"
#include "rules/party_merge.h"
#include "rules/party_release.h"
#include "rules/party_removal.h"
#include "rules/rule_constants.h"
#include "rules/site_transfer.h"
#include "rules/turn_stats.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"
#include "tests/support/packed_value.h"

// These tests build small party, site and cargo arrangements in the shared map records, call one
// removal, loading, storing, transfer or merge operation, and look at what it left behind. The
// fixture gives the frigate and the truck room for cargo and clears the turn statistics, so loss
// counts start at zero. AddCargo builds nested loads, and ExpectConsistent then walks cells, sites
// and carriers to find references to freed records. Several tests damage the records by hand
// first, to fix what the operations do with lists a file could contain.
class CargoTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        Weapon(kFrigate).capacity = 3;
        Weapon(kTruck).capacity = 2;
        ClearTurnStats();
    }
    // A party loaded at once into `carrier`, standing on the carrier's hex off the cell word.
    uint16_t AddCargo(int nation, uint16_t weapon, uint16_t carrier) {
        const uint16_t u = AddParty(nation, weapon, 0, 0);
        // AddParty writes the new party into the cell's word, so it is taken out again; a carried
        // party must not also stand on the map.
        Cell(0, 0).party = kNoIndex;
        // This check cannot be an ASSERT, because the method returns a value.
        EXPECT_EQ(LoadIntoCarrier(u, carrier), 1);
        Party(u).x = Party(carrier).x;
        Party(u).y = Party(carrier).y;
        return u;
    }
    // The record is looked up by the header's turn at the time of the call, so a test that changes
    // the turn must do so before the losses are booked.
    const TurnStatsRecord& Stats(int nation) { return *GetTurnStatsRecord(nation, Header().turn); }
    // A free record has no weapon and a name of 16 asterisks. The length is passed because the
    // name fills its field and need not end in a zero.
    bool IsFree(uint16_t u) { return Party(u).weapon == kNoIndex && std::string(Party(u).name, 16) == "****************"; }

    // No cell, site list or cargo list names a free record; counts, flags and carrier words agree.
    void ExpectConsistent() {
        for (int y = 0; y < kMapGrid; ++y) {
            for (int x = 0; x < kMapGrid; ++x) {
                const uint16_t u = Cell(x, y).party;
                if (u != kNoIndex) {
                    // The range test comes first, so that a word beyond the table is reported
                    // without reading a record outside it.
                    EXPECT_FALSE(u >= kPartyCount || Party(u).weapon == kNoIndex) << "cell " << x << "," << y;
                }
            }
        }
        for (uint16_t s = 0; s < kSiteCount; ++s) {
            if (Site(s).type == kNoIndex)
                continue;
            // Site lists must be compacted: once an empty place is seen, a party in a later place
            // is an error.
            bool emptySeen = false;
            for (int i = 0; i < 16; ++i) {
                const uint16_t u = Site(s).parties[i];
                if (u == kNoIndex) {
                    emptySeen = true;
                    continue;
                }
                EXPECT_FALSE(emptySeen) << "site " << s << " list not compacted";
                EXPECT_NE(Party(u).weapon, kNoIndex) << "site " << s << " names free " << u;
            }
        }
        for (uint16_t c = 0; c < kPartyCount; ++c) {
            if (Party(c).weapon == kNoIndex)
                continue;
            // Cargo lists may have gaps, so the used places are counted over the whole list and
            // compared with cargoCount, and no order is demanded as it is for sites.
            int used = 0;
            for (int i = 0; i < kMaxCargo; ++i) {
                const uint16_t u = Party(c).cargo[i];
                if (u == kNoIndex)
                    continue;
                ++used;
                EXPECT_NE(Party(u).weapon, kNoIndex) << "carrier " << c << " names free " << u;
                EXPECT_EQ(Party(u).carrier, c);
                EXPECT_TRUE(Party(u).status & kPartyCarried);
            }
            EXPECT_EQ(Party(c).cargoCount, used) << "carrier " << c;
            // The carrying flag must agree in both directions: set with at least one party aboard,
            // clear with none.
            EXPECT_EQ((Party(c).status & kPartyCarrying) != 0, used > 0) << "carrier " << c;
        }
    }
};

TEST_F(CargoTest, DeletingACarrierOfCarriersDeletesThreeLevels) {
    const uint16_t ship = AddParty(1, kFrigate, 2, 2);
    const uint16_t truck = AddCargo(1, kTruck, ship);
    const uint16_t rifles = AddCargo(1, kRifles, truck);
    const uint16_t other = AddParty(1, kTank, 5, 5);
    Party(ship).loadout = 3;
    Party(ship).mustSurvive = 1;
    // Only the ship is named here; the truck and the rifles inside the truck must go through the
    // cascade.
    DeleteParty(ship, 0);
    for (uint16_t u : {ship, truck, rifles}) {
        EXPECT_TRUE(IsFree(u)) << u;
        EXPECT_EQ(Party(u).x, kNoIndex);
        EXPECT_EQ(Party(u).status, 0);
        // A freed record has carrier 0, while a party that was unloaded alive has kNoIndex there.
        // The carrier word alone therefore does not tell whether a party is carried.
        EXPECT_EQ(Party(u).carrier, 0);
    }
    EXPECT_EQ(Party(ship).loadout, 3); // left as it was
    EXPECT_EQ(Party(ship).mustSurvive, 1);
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
    EXPECT_EQ(Party(other).weapon, kTank);
    // The count is 2 for three deleted parties: the truck and the rifles are booked, the ship that
    // was deleted directly is not.
    EXPECT_EQ(Value(Stats(1).partiesLost), 2); // each carried party, for its carrier's nation
    ExpectConsistent();
}

TEST_F(CargoTest, FreeingWithoutCascadeOnlyEmptiesThePlaces) {
    const uint16_t ship = AddParty(1, kFrigate, 2, 2);
    const uint16_t truck = AddCargo(1, kTruck, ship);
    // FreePartyRecord clears the ship's own cargo list but leaves the truck's record in use and
    // books no loss. A caller that wants the cargo gone must use DeleteParty.
    FreePartyRecord(ship);
    EXPECT_TRUE(IsFree(ship));
    EXPECT_EQ(Party(ship).cargo[0], kNoIndex);
    EXPECT_EQ(Party(truck).weapon, kTruck);
    EXPECT_EQ(Value(Stats(1).partiesLost), 0);
    RemoveMunitionParty(kNoIndex); // nothing for none or a free record
    RemoveMunitionParty(ship);
    EXPECT_TRUE(IsFree(ship));
}

TEST_F(CargoTest, ADeletedPartyLeavesNoReferenceBehind) {
    // Carried: its place in the carrier's list is emptied where it is, the count follows.
    const uint16_t ship = AddParty(1, kFrigate, 2, 2);
    const uint16_t a = AddCargo(1, kRifles, ship);
    const uint16_t b = AddCargo(1, kRifles, ship);
    // Deleting the first of two leaves a gap: b stays in place 1 and cargoCount falls from 2 to 1.
    // TakeOffCarrier differs, as it moves the later entries up.
    DeleteParty(a, 0);
    EXPECT_EQ(Party(ship).cargo[0], kNoIndex);
    EXPECT_EQ(Party(ship).cargo[1], b);
    EXPECT_EQ(Party(ship).cargoCount, 1);
    DeleteParty(b, 0);
    EXPECT_EQ(Party(ship).cargoCount, 0);
    EXPECT_FALSE(Party(ship).status & kPartyCarrying);
    // On the map: the cell word goes; stowed in a site: the list loses it, compacted.
    const uint16_t site = AddSite(kPortType, 4, 4, 1);
    const uint16_t first = AddParty(1, kFrigate, 4, 4);
    const uint16_t second = AddParty(1, kFrigate, 4, 4);
    // Both frigates were put on this hex and the cell word can name only one; it is cleared
    // because they are to be inside the port.
    Cell(4, 4).party = kNoIndex;
    ASSERT_EQ(StoreInSite(first, 4, 4), 1);
    ASSERT_EQ(StoreInSite(second, 4, 4), 1);
    // A site list closes up on deletion, unlike a cargo list, so second moves from place 1 to
    // place 0.
    DeleteParty(first, 0);
    EXPECT_EQ(Site(site).parties[0], second);
    EXPECT_EQ(Site(site).parties[1], kNoIndex);
    DeleteParty(ship, 0);
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
    ExpectConsistent();
}

// DeleteParty must come to an end on a cycle, and must delete a listed party only if that party's
// carrier word points back. Here a and b carry each other and both go, while the tank stays
// although a lists it, because its carrier word does not name a. Entry 900 lies beyond the party
// table and must be passed over without touching a record.
TEST_F(CargoTest, BrokenCargoListsEndTheCascade) {
    const uint16_t a = AddParty(1, kFrigate, 2, 2);
    const uint16_t b = AddParty(1, kFrigate, 3, 3);
    const uint16_t bystander = AddParty(2, kTank, 5, 5);
    // a carries b and itself, b carries a, and a names a party it does not carry.
    Party(a).cargo[0] = b;
    Party(a).cargo[1] = a;
    Party(a).cargo[2] = bystander;
    Party(a).cargo[3] = 900;
    Party(b).cargo[0] = a;
    Party(b).carrier = a;
    Party(a).carrier = b;
    DeleteParty(a, 0);
    EXPECT_TRUE(IsFree(a));
    EXPECT_TRUE(IsFree(b));
    EXPECT_EQ(Party(bystander).weapon, kTank);
    EXPECT_EQ(Cell(5, 5).party, bystander);
    // The freed record must not keep its bad entries, or the next party to use it would start with
    // them as cargo.
    for (int i = 0; i < kMaxCargo; ++i)
        EXPECT_EQ(Party(a).cargo[i], kNoIndex);
}

TEST_F(CargoTest, RemovingFromTheMapCompactsTheSiteList) {
    const uint16_t site = AddSite(kCapitalType, 3, 3, 1);
    uint16_t u[3];
    for (uint16_t& p : u) {
        p = AddParty(1, kTank, 3, 3);
        ASSERT_EQ(StoreInSite(p, 3, 3), 1);
    }
    const uint16_t standing = AddParty(1, kTank, 3, 3);
    // The list u0, u1, u2 becomes u0, u2 and an empty place. The cell word is cleared only if it
    // names the party being removed, so the tank standing on the same hex keeps its place on the
    // map.
    RemovePartyFromMap(3, 3, u[1]);
    EXPECT_EQ(Site(site).parties[0], u[0]);
    EXPECT_EQ(Site(site).parties[1], u[2]);
    EXPECT_EQ(Site(site).parties[2], kNoIndex);
    EXPECT_EQ(Cell(3, 3).party, standing); // the word names another party
    RemovePartyFromMap(3, 3, standing);
    EXPECT_EQ(Cell(3, 3).party, kNoIndex);
    RemovePartyFromMap(64, 3, standing); // off the grid: nothing
}

// DestroySiteParties goes through all 16 places whatever the site's capacity, deletes each party
// with its cargo and books the loss to the owner of the parties.
TEST_F(CargoTest, DestroyingASiteDeletesWhatItHolds) {
    const uint16_t site = AddSite(kPortType, 3, 3, 2);
    const uint16_t ship = AddParty(2, kFrigate, 3, 3);
    const uint16_t boat = AddParty(2, kFrigate, 3, 3);
    Cell(3, 3).party = kNoIndex;
    ASSERT_EQ(StoreInSite(ship, 3, 3), 1);
    ASSERT_EQ(StoreInSite(boat, 3, 3), 1);
    AddCargo(2, kRifles, ship);
    Party(boat).strength = 4;
    // A file may list more parties than a site type holds: they go too.
    const uint16_t extra = AddParty(2, kFrigate, 3, 3);
    Cell(3, 3).party = kNoIndex;
    // Place 9 leaves a gap after places 0 and 1, so a loop that stopped at the first empty place
    // would miss this party.
    Site(site).parties[9] = extra;
    DestroySiteParties(site);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Site(site).parties[i], kNoIndex);
    EXPECT_EQ(Value(Stats(2).partiesLost), 4); // three held, one carried
    // The machines are those of the three held parties, 10 for the ship, 4 for the boat and 10 for
    // the extra one. The carried rifles count as a lost party but add no machines and no value.
    EXPECT_EQ(Value(Stats(2).machinesLost), 24);
    EXPECT_EQ(Value(Stats(2).lostValue), 24 * Weapon(kFrigate).price);
    ExpectConsistent();
    // A site of capacity 0 is left alone.
    const uint16_t bridge = AddSite(kBridgeType, 5, 5, 2);
    // With capacity 0 the list is not touched even though place 0 names a party.
    Site(bridge).capacity = 0;
    Site(bridge).parties[0] = AddParty(2, kTank, 5, 5);
    DestroySiteParties(bridge);
    EXPECT_NE(Site(bridge).parties[0], kNoIndex);
}

TEST_F(CargoTest, DeletingANationsParties) {
    const uint16_t ship = AddParty(2, kFrigate, 2, 2);
    AddCargo(2, kRifles, ship);
    const uint16_t tank = AddParty(2, kTank, 4, 4);
    Party(tank).strength = 3;
    const uint16_t mine = AddParty(1, kTank, 5, 5);
    DeleteNationParties(2);
    // Each nation owns one block of kPartiesPerNation records, so nation 2 has the second block,
    // and every record in it must be free afterwards.
    for (int u = kPartiesPerNation; u < 2 * kPartiesPerNation; ++u)
        EXPECT_EQ(Party(static_cast<uint16_t>(u)).weapon, kNoIndex) << u;
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
    EXPECT_EQ(Cell(4, 4).party, kNoIndex);
    EXPECT_EQ(Party(mine).weapon, kTank);
    // Ship, rifles and tank make three lost parties. The machines are 10 for the ship and 3 for
    // the tank.
    EXPECT_EQ(Value(Stats(2).partiesLost), 3);
    EXPECT_EQ(Value(Stats(2).machinesLost), 13); // the carried party's strength is not booked
    // Numbers outside the nations must do nothing; 0 would otherwise lead to a block in front of
    // the table.
    DeleteNationParties(0);
    DeleteNationParties(5);
    EXPECT_EQ(Party(mine).weapon, kTank);
    ExpectConsistent();
}

// TransferNationSites gives the sites of one owner to another, deletes the parties inside them,
// repaints the hexes and adds the new owner's sight. The site's owner and the cell's copy of it
// must both change.
TEST_F(CargoTest, SitesChangeHands) {
    Header().fogOfWar = 1;
    const uint16_t city = AddSite(kCapitalType, 2, 2, 2);
    const uint16_t port = AddSite(kPortType, 5, 5, 2);
    const uint16_t own = AddSite(kAirportType, 6, 1, 1);
    const uint16_t held = AddParty(2, kTank, 2, 2);
    Cell(2, 2).party = kNoIndex;
    ASSERT_EQ(StoreInSite(held, 2, 2), 1);
    // Only the two sites of nation 2 are repainted, in the order of their records. The airport
    // already belongs to nation 1 and causes no call.
    TransferNationSites(2, 1);
    EXPECT_EQ(Site(city).owner, 1);
    EXPECT_EQ(Cell(5, 5).siteOwner, 1);
    EXPECT_EQ(Site(own).owner, 1);
    EXPECT_TRUE(IsFree(held));
    EXPECT_EQ(CallsStartingWith("repaint site"), (std::vector<std::string>{"repaint site 2,2", "repaint site 5,5"}));
    // Bit 0 of the mask stands for nation 1, the new owner.
    EXPECT_TRUE(Cell(2, 2).sightMask[2] & 1); // the new owner sees around them
    EXPECT_TRUE(Cell(5, 5).sightMask[3] & 1);

    // To neutral: no sighting added.
    const uint16_t before = Cell(6, 1).sightMask[2];
    // Owner 0 is neutral and has no sight, so the mask saved above must not change when the
    // airport goes to it.
    TransferNationSites(1, 0);
    EXPECT_EQ(Site(port).owner, 0);
    EXPECT_EQ(Cell(6, 1).sightMask[2], before);
    TransferNationSites(0, 7); // no such owner: nothing
    EXPECT_EQ(Site(port).owner, 0);
}

// AnnexNation also deletes parties that stand in the open, hands over the sites and adds the
// loser's site counts to the winner's: 2 + 1 gives 3, and the loser's count becomes 0. The fall
// turn is taken from the header.
TEST_F(CargoTest, AnnexingAFallenNation) {
    AddSite(kCapitalType, 2, 2, 2);
    const uint16_t tank = AddParty(2, kTank, 4, 4);
    Nation(2).sitesOwned[0] = 1;
    Nation(1).sitesOwned[0] = 2;
    Header().turn = 7;
    AnnexNation(2, 1);
    EXPECT_TRUE(IsFree(tank));
    EXPECT_EQ(Cell(2, 2).siteOwner, 1);
    EXPECT_EQ(Nation(1).sitesOwned[0], 3);
    EXPECT_EQ(Nation(2).sitesOwned[0], 0);
    EXPECT_EQ(Nation(2).fallTurn, 7);
    EXPECT_EQ(Nation(2).defeatedBy, 1);
    EXPECT_EQ(Value(Stats(2).partiesLost), 1);
    // Without this refusal nation 1 would delete its own parties and record its own fall.
    AnnexNation(1, 1); // a nation cannot annex itself
    EXPECT_EQ(Nation(1).fallTurn, 0);
}

TEST_F(CargoTest, StoringInASite) {
    const uint16_t site = AddSite(kPortType, 3, 3, 1);
    Site(site).capacity = 2;
    // The site's stowFlags choose the status bits: with 2 the party gets both stowed bits, with 1
    // only the first.
    Site(site).stowFlags = 2;
    const uint16_t a = AddParty(1, kFrigate, 3, 3);
    const uint16_t b = AddParty(1, kFrigate, 3, 3);
    const uint16_t c = AddParty(1, kFrigate, 3, 3);
    EXPECT_EQ(StoreInSite(a, 3, 3), 1);
    EXPECT_EQ(Party(a).status, kPartyStowed | kPartyStowed2);
    EXPECT_EQ(StoreInSite(b, 3, 3), 1);
    // A repeated call answers 1 because the party is inside, even though the site is full. The
    // membership check must come before the capacity check.
    EXPECT_EQ(StoreInSite(a, 3, 3), 1); // already inside: not listed twice
    EXPECT_EQ(StoreInSite(c, 3, 3), 0); // full
    EXPECT_EQ(Party(c).status, 0);
    EXPECT_EQ(Site(site).parties[2], kNoIndex);
    EXPECT_EQ(StoreInSite(c, 4, 4), 0); // no site there
    Site(site).stowFlags = 1;
    Site(site).capacity = 40; // beyond the list: its 16 places at most
    EXPECT_EQ(StoreInSite(c, 3, 3), 1);
    EXPECT_EQ(Party(c).status, kPartyStowed);
    // c takes place 2, right behind a and b, which also shows that the repeated call for a used no
    // place.
    EXPECT_EQ(Site(site).parties[2], c);
}

// LoadIntoCarrier must keep four things in step: the carrier's list, its count and flag, and the
// cargo's carrier word and flag. A refused call may change none of them.
TEST_F(CargoTest, LoadingAndUnloadingACarrier) {
    const uint16_t ship = AddParty(1, kFrigate, 2, 2);
    uint16_t u[4];
    for (uint16_t& p : u)
        p = AddParty(1, kRifles, 0, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LoadIntoCarrier(u[i], ship), 1);
    EXPECT_EQ(Party(ship).cargoCount, 3);
    EXPECT_TRUE(Party(ship).status & kPartyCarrying);
    EXPECT_EQ(Party(u[1]).carrier, ship);
    EXPECT_TRUE(Party(u[1]).status & kPartyCarried);
    // Full: nothing changes and the answer says so.
    EXPECT_EQ(LoadIntoCarrier(u[3], ship), 0);
    EXPECT_EQ(Party(ship).cargoCount, 3);
    EXPECT_EQ(Party(u[3]).carrier, kNoIndex);
    EXPECT_FALSE(Party(u[3]).status & kPartyCarried);
    // Loading a party again answers 1 and leaves the count at 3, even though the ship is full.
    EXPECT_EQ(LoadIntoCarrier(u[1], ship), 1); // already aboard
    EXPECT_EQ(Party(ship).cargoCount, 3);
    // A ship that carried itself would form a cycle, which the walks over cargo would meet again
    // and again.
    EXPECT_EQ(LoadIntoCarrier(ship, ship), 0);
    EXPECT_EQ(LoadIntoCarrier(u[3], kNoIndex), 0);
    EXPECT_EQ(LoadIntoCarrier(kNoIndex, ship), 0);
    ExpectConsistent();

    // Leaving compacts the list; the last one out clears the carrying flag.
    EXPECT_EQ(TakeOffCarrier(u[0]), 1);
    EXPECT_EQ(Party(ship).cargo[0], u[1]);
    EXPECT_EQ(Party(ship).cargo[1], u[2]);
    EXPECT_EQ(Party(ship).cargo[2], kNoIndex);
    EXPECT_EQ(Party(u[0]).carrier, kNoIndex);
    EXPECT_FALSE(Party(u[0]).status & kPartyCarried);
    // The second call finds no carrier and answers 0, so a caller can tell that nothing was taken
    // off.
    EXPECT_EQ(TakeOffCarrier(u[0]), 0);
    TakeOffCarrier(u[1]);
    TakeOffCarrier(u[2]);
    EXPECT_EQ(Party(ship).cargoCount, 0);
    EXPECT_FALSE(Party(ship).status & kPartyCarrying);

    // A capacity above the list's six places from a file fills six at most.
    Weapon(kFrigate).capacity = 9;
    uint16_t more[7];
    for (uint16_t& p : more)
        p = AddParty(1, kRifles, 0, 0);
    // The ship is empty again by now, so all six places are open. The limit is the smaller of
    // capacity and list length: 9 and 6 give 6, and the seventh party is refused.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(LoadIntoCarrier(more[i], ship), 1);
    EXPECT_EQ(LoadIntoCarrier(more[6], ship), 0);
    EXPECT_EQ(Party(ship).cargoCount, 6);
    ExpectConsistent();
}

TEST_F(CargoTest, CargoFollowsItsCarrierTwoLevelsDeep) {
    // Rifles get room for one party only to build a third level below the ship.
    Weapon(kRifles).capacity = 1;
    const uint16_t ship = AddParty(1, kFrigate, 2, 2);
    const uint16_t truck = AddCargo(1, kTruck, ship);
    const uint16_t rifles = AddCargo(1, kRifles, truck);
    const uint16_t third = AddCargo(1, kRifles, rifles);
    // Truck and rifles take the new hex; the third party keeps the column 2 that AddCargo gave it.
    // DeleteParty reaches deeper than this, so the two must not be assumed to cover the same
    // parties.
    MoveCargoAlong(ship, 6, 5);
    EXPECT_EQ(Party(truck).x, 6);
    EXPECT_EQ(Party(truck).y, 5);
    EXPECT_EQ(Party(rifles).x, 6);
    EXPECT_EQ(Party(third).x, 2); // a third level does not follow
    MoveCargoAlong(kNoIndex, 1, 1);
}

// A merge moves machines until the destination has 10 or the source is empty. The other values
// become averages weighted by the destination's old strength and by the machines that moved, not
// by the source's full strength.
TEST_F(CargoTest, MergeArithmetic) {
    const struct {
        uint16_t dStrength, sStrength;
        uint16_t dAfter, sAfter;
    } cases[] = {
        {6, 7, 10, 3}, // 4 machines move
        {8, 3, 10, 1}, // 2 machines move
        {4, 3, 7, 0},  // the source is used up
        {10, 5, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dStrength) + " <- " + std::to_string(c.sStrength));
        // Each row starts with a new map and call log, because the last check expects exactly one
        // sound call.
        TinyMapTest::TearDown();
        SetUp();
        const uint16_t dest = AddParty(1, kTank, 3, 3);
        const uint16_t src = AddParty(1, kTank, 4, 3);
        Party(dest).strength = c.dStrength;
        Party(src).strength = c.sStrength;
        Party(dest).fuel = 40;
        Party(src).fuel = 13;
        Party(dest).experience = 100;
        Party(src).experience = 7;
        Party(dest).morale = 30;
        Party(src).morale = 1;
        Party(dest).ammo[0] = 5;
        Party(src).ammo[0] = 2;
        Party(dest).ammo[1] = 9; // slot 1 has no ammunition in the loadout: not averaged
        ASSERT_EQ(MergeParties(src, dest), 1);
        const int d = c.dStrength;
        const int f = c.dAfter - c.dStrength;
        const int t = d + f;
        EXPECT_EQ(Party(dest).strength, c.dAfter);
        // For 6 <- 7 four machines move, so fuel is (6 * 40 + 4 * 13) / 10 = 29, with the fraction
        // dropped. For 4 <- 3 the divisor is 7 and the result 199 / 7 = 28. For 10 <- 5 nothing
        // moves and the fuel stays 40.
        EXPECT_EQ(Party(dest).fuel, (d * 40 + f * 13) / t);
        EXPECT_EQ(Party(dest).experience, (d * 100 + f * 7) / t);
        EXPECT_EQ(Party(dest).morale, (d * 30 + f * 1) / t);
        EXPECT_EQ(Party(dest).ammo[0], (d * 5 + f * 2) / t);
        EXPECT_EQ(Party(dest).ammo[1], 9);
        EXPECT_TRUE(Party(dest).status & kPartyActed);
        if (c.sAfter == 0) {
            EXPECT_TRUE(IsFree(src));
            EXPECT_EQ(Cell(4, 3).party, kNoIndex);
        } else {
            EXPECT_EQ(Party(src).strength, c.sAfter);
            // This also holds for 10 <- 5: the merge answers 1 and uses up both parties' action
            // although no machine moved.
            EXPECT_TRUE(Party(src).status & kPartyActed);
        }
        EXPECT_EQ(CallsStartingWith("party sound"), std::vector<std::string>{"party sound 0 3"});
    }
}

TEST_F(CargoTest, MergeEdges) {
    // Emptied source inside a site: it leaves the site's list.
    const uint16_t site = AddSite(kCapitalType, 3, 3, 1);
    const uint16_t dest = AddParty(1, kTank, 4, 3);
    const uint16_t src = AddParty(1, kTank, 3, 3);
    ASSERT_EQ(StoreInSite(src, 3, 3), 1);
    Party(src).strength = 2;
    Party(dest).strength = 9;
    // With 9 and 2 only one machine fits, so the source stays in the site with 1.
    ASSERT_EQ(MergeParties(src, dest), 1);
    EXPECT_EQ(Party(src).strength, 1);
    Party(dest).strength = 8;
    // Now 8 + 1 is 9, the source is used up, and its record and its place in the site must both be
    // given up.
    ASSERT_EQ(MergeParties(src, dest), 1);
    EXPECT_TRUE(IsFree(src));
    EXPECT_EQ(Site(site).parties[0], kNoIndex);
    // Two parties without machines merge without a division by zero; none moves.
    const uint16_t a = AddParty(1, kTank, 5, 5);
    const uint16_t b = AddParty(1, kTank, 6, 5);
    // With both strengths 0 the divisor of the averages would be 0, so the destination's values
    // must be left as they are.
    Party(a).strength = 0;
    Party(b).strength = 0;
    Party(b).fuel = 33;
    EXPECT_EQ(MergeParties(a, b), 1);
    EXPECT_EQ(Party(b).fuel, 33);
    // Refused: the same party, or a free one.
    EXPECT_EQ(MergeParties(dest, dest), 0);
    // src was freed by the second merge above and must not be merged again.
    EXPECT_EQ(MergeParties(src, dest), 0);
    EXPECT_EQ(MergeParties(dest, 900), 0);
    ExpectConsistent();
}

// RebuildCellPartyIndex writes a word for each party that stands on the map, and passes over
// stowed parties and those off the grid. It clears nothing, so a caller that needs exact words
// must empty them before the call.
TEST_F(CargoTest, CellWordsRebuiltFromTheRecords) {
    const uint16_t tank = AddParty(1, kTank, 2, 2);
    const uint16_t stowed = AddParty(1, kTank, 3, 3);
    const uint16_t off = AddParty(1, kTank, 0, 0);
    Cell(3, 3).party = kNoIndex;
    Party(stowed).status = kPartyStowed;
    Cell(0, 0).party = kNoIndex;
    // Column 255 lies outside the grid, so using it as an index would write to a wrong cell.
    Party(off).x = 255;
    Cell(2, 2).party = kNoIndex;
    Cell(6, 6).party = tank; // a stale word stays
    RebuildCellPartyIndex();
    EXPECT_EQ(Cell(2, 2).party, tank);
    EXPECT_EQ(Cell(3, 3).party, kNoIndex);
    EXPECT_EQ(Cell(6, 6).party, tank);
}
