// The acting party leaving its site or its carrier: lists compacted, flags and words cleared.
#include "rules/cargo.h"
#include "rules/command_state.h"
#include "rules/detach_party.h"
#include "rules/rule_constants.h"
#include "tests/rules/tiny_map.h"

// Checks how DetachActingParty takes the acting party out of the site or carrier that holds it.
// Each test first stores or loads parties, then names one of them and the holder's hex through
// Act, and then detaches it. The detach takes no arguments and works from the shared command
// state, so Act has to come before every call. The tests then read both sides of the link: the
// holder's list and count, and the party's own status and carrier words.
class DetachTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        Weapon(kFrigate).capacity = 3;
    }
    void Act(uint16_t party, int x, int y) {
        CommandState& command = GetCommandState();
        command.actingParty = party;
        command.actingNation = GetPartyNation(party);
        command.sourceX = static_cast<uint16_t>(x);
        command.sourceY = static_cast<uint16_t>(y);
    }
    // AddParty also enters the party in the cell, so that entry is cleared to leave the site's
    // list as the only place that holds it. The check is an EXPECT because ASSERT macros need a
    // function that returns void.
    uint16_t Stored(int x, int y) {
        const uint16_t u = AddParty(1, kTank, x, y);
        Cell(x, y).party = kNoIndex;
        EXPECT_EQ(StoreInSite(u, x, y), 1);
        return u;
    }
    // The command state outlives a test, so the acting party and source hex are emptied before the
    // base class tears down.
    void TearDown() override {
        Act(kNoIndex, 255, 255);
        TinyMapTest::TearDown();
    }
};

TEST_F(DetachTest, LeavingASiteCompactsItsList) {
    const uint16_t site = AddSite(kLargeCityType, 2, 2, 1);
    // With both stow bits set on the site, a stored party gets both status flags, and detaching
    // must clear both.
    Site(site).stowFlags = 3;
    const uint16_t a = Stored(2, 2), b = Stored(2, 2), c = Stored(2, 2);
    ASSERT_EQ(Party(b).status & (kPartyStowed | kPartyStowed2), kPartyStowed | kPartyStowed2);
    // Taking the middle entry tests the shift: a, b, c must become a, c, none, with no gap left
    // where b was.
    Act(b, 2, 2);
    DetachActingParty();
    EXPECT_EQ(Site(site).parties[0], a);
    EXPECT_EQ(Site(site).parties[1], c);
    EXPECT_EQ(Site(site).parties[2], kNoIndex);
    EXPECT_EQ(Party(b).status & (kPartyStowed | kPartyStowed2), 0);
    EXPECT_EQ(Party(a).status & kPartyStowed, kPartyStowed) << "the others stay stored";
}

TEST_F(DetachTest, LeavingASiteThatChangedHandsStillDropsTheEntry) {
    const uint16_t site = AddSite(kLargeCityType, 2, 2, 1);
    const uint16_t a = Stored(2, 2);
    // Site and cell change owner together while the party still belongs to nation 1, so the list
    // entry must be found without matching owners.
    Site(site).owner = 2;
    Cell(2, 2).siteOwner = 2;
    Act(a, 2, 2);
    DetachActingParty();
    EXPECT_EQ(Site(site).parties[0], kNoIndex);
    EXPECT_EQ(Party(a).status & kPartyStowed, 0);
}

TEST_F(DetachTest, LeavingACarrierCompactsItsCargo) {
    const uint16_t ship = AddParty(1, kFrigate, 4, 4);
    uint16_t cargo[3];
    for (uint16_t& u : cargo) {
        u = AddParty(1, kRifles, 0, 0);
        Cell(0, 0).party = kNoIndex;
        ASSERT_EQ(LoadIntoCarrier(u, ship), 1);
    }
    Act(cargo[0], 4, 4);
    DetachActingParty();
    // The first of three leaves, so both others move up one place and the count drops from 3 to 2.
    EXPECT_EQ(Party(ship).cargo[0], cargo[1]);
    EXPECT_EQ(Party(ship).cargo[1], cargo[2]);
    EXPECT_EQ(Party(ship).cargo[2], kNoIndex);
    EXPECT_EQ(Party(ship).cargoCount, 2);
    EXPECT_EQ(Party(cargo[0]).status & kPartyCarried, 0);
    EXPECT_EQ(Party(cargo[0]).carrier, kNoIndex);

    Act(cargo[1], 4, 4);
    DetachActingParty();
    Act(cargo[2], 4, 4);
    DetachActingParty();
    EXPECT_EQ(Party(ship).cargoCount, 0);
    EXPECT_EQ(Party(ship).status & kPartyCarrying, 0) << "the last one leaving clears the carrier's flag";
}

TEST_F(DetachTest, APartyOnTheMapOrNoPartyChangesNothing) {
    const uint16_t site = AddSite(kLargeCityType, 2, 2, 1);
    const uint16_t stored = Stored(2, 2);
    // The walker stands on the site's hex but is not in its list, so sharing the hex must not
    // remove the stored party.
    const uint16_t walker = AddParty(1, kTank, 2, 2);
    Act(walker, 2, 2);
    DetachActingParty();
    EXPECT_EQ(Site(site).parties[0], stored);
    Act(kNoIndex, 2, 2);
    DetachActingParty();
    // An index past the party table must be refused before it is used to reach a record. Act
    // passes it to GetPartyNation as well.
    Act(static_cast<uint16_t>(kPartyCount + 5), 2, 2);
    DetachActingParty();
    EXPECT_EQ(Site(site).parties[0], stored);
}
