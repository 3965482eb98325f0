// Commands that depend on the party and the parties around it: boarding, transformation, merge.
#include "rules/action_predicates.h"
#include "rules/cargo.h"
#include "rules/rule_constants.h"
#include "tests/rules/action_fixture.h"

namespace {
// Checks boarding, loading, transforming and merging, which depend on the weapon classes involved
// and on the hex where the command takes place. The tests edit entries of the shared weapon table,
// add parties that use them, then pick one and usually walk it to (3, 3) before asking. WalkTo
// saves the cell before entering the walker in it, so the saved copy still names a carrier that
// stood there. CanBoardCarrier is asked about a given pair, while CanLoad has to find a carrier on
// the command hex by itself.
constexpr uint16_t kShip = 31;        // the carrier under test
// A copy of the truck, given the transform ability and a new form by each case. Indices from 30 up
// keep clear of the fixture's own weapons at 20 to 24.
constexpr uint16_t kTransformer = 32;
// Terrain codes written straight into cells. A shoal counts as shore for landing and assault
// ships, and a lake carries a tank only where a road crosses it.
constexpr uint16_t kShoal = 5;
constexpr uint16_t kLake = 4;
} // namespace

class PartyPredicateTest : public ActionTest {
  public:
    // All carriers made here share one weapon entry, which is rebuilt at each call. A second call
    // with another class would change the earlier carriers too, and it undoes edits made to the
    // entry in between.
    uint16_t Carrier(int nation, uint16_t classCode, int x, int y) {
        WeaponRecord& w = MakeWeapon(kShip, kFrigate);
        w.classCode = classCode;
        w.capacity = 2;
        return AddParty(nation, kShip, x, y);
    }
};

TEST_F(PartyPredicateTest, BoardingNeedsTheFlagOfTheCarrierClassAndItsPlace) {
    struct Case {
        const char* what;
        uint16_t carrierClass;
        uint16_t terrain;      // under the carrier
        uint16_t boarder;
        uint16_t boarderClass;
        uint16_t carriableBy;
        int expected;
    };
    // Each carrier class looks for its own bit in the boarder's carriableBy word: 0x01 for class
    // 42, 0x10 for 43, 0x80 for 18 and 19. Class 17 carries nobody even with all bits set. Some
    // classes also depend on the place: 44 needs the shore, while 51 needs it only for ground
    // parties.
    const Case cases[] = {
        {"carrier", 42, 1, kRifles, 17, 0x01, 1},
        {"carrier, light carrier's flag", 42, 1, kRifles, 17, 0x10, 0},
        {"light carrier", 43, 1, kJet, 17, 0x10, 1},
        {"fighting vehicle", 18, 1, kRifles, 17, 0x80, 1},
        {"civilians into a fighting vehicle", 18, 1, kRifles, 35, 0x80, 0},
        {"civilians into a personnel carrier", 19, 1, kRifles, 35, 0x80, 1},
        {"transport helicopter", 12, 1, kRifles, 17, 0x40, 1},
        {"heavy transport helicopter", 13, 1, kRifles, 17, 0x40, 1},
        {"hovercraft", 45, 1, kRifles, 17, 0x100, 1},
        {"headquarters", 49, 1, kRifles, 17, 0x800, 1},
        {"no carrier class", 17, 1, kRifles, 17, 0xFFFF, 0},
        {"landing ship off the shore", 44, 1, kRifles, 17, 0x08, 0},
        {"landing ship on a shoal", 44, kShoal, kRifles, 17, 0x08, 1},
        {"transport ship off a port", 46, 1, kRifles, 17, 0x02, 0},
        {"midget submarine off a port", 52, 1, kRifles, 17, 0x400, 0},
        {"transport plane off an airport", 9, 1, kRifles, 17, 0x04, 0},
        {"assault ship, helicopter anywhere", 51, 1, kHeli, 17, 0x200, 1},
        {"assault ship, ground party off the shore", 51, 1, kRifles, 17, 0x200, 0},
        {"assault ship, ground party on a shoal", 51, kShoal, kRifles, 17, 0x200, 1},
        {"assault ship, ship anywhere", 51, 1, kHovercraft, 17, 0x200, 1},
    };
    for (const Case& c : cases) {
        const uint16_t ship = Carrier(1, c.carrierClass, 3, 3);
        // Set before the walk, so that the cell WalkTo saves holds the same terrain as the live
        // one.
        Cell(3, 3).terrain = c.terrain;
        Weapon(c.boarder).classCode = c.boarderClass;
        Weapon(c.boarder).carriableBy = c.carriableBy;
        const uint16_t u = AddParty(1, c.boarder, 2, 3);
        Pick(u);
        WalkTo(3, 3);
        EXPECT_EQ(CanBoardCarrier(u, ship), c.expected) << c.what;
        EXPECT_EQ(CanLoad(u), c.expected) << c.what;
        Restart();
    }
}

TEST_F(PartyPredicateTest, AFullCarrierTakesOnlyAPartyAlreadyAboard) {
    Weapon(kRifles).carriableBy = 0x01;
    const uint16_t ship = Carrier(1, 42, 3, 3);
    uint16_t aboard = kNoIndex;
    // Two loads reach the capacity of 2, and aboard keeps the second party, which is asked about
    // again below.
    for (int i = 0; i < 2; ++i) {
        aboard = AddParty(1, kRifles, 0, 0);
        Cell(0, 0).party = kNoIndex;
        ASSERT_EQ(LoadIntoCarrier(aboard, ship), 1);
    }
    const uint16_t other = AddParty(1, kRifles, 2, 3);
    EXPECT_EQ(CanBoardCarrier(other, ship), 0);
    // A party already in the cargo list needs no new place, so a full carrier still accepts it.
    EXPECT_EQ(CanBoardCarrier(aboard, ship), 1);
    // Three aboard with room for two is a state no load should reach, and then even a party on the
    // list is refused.
    Party(ship).cargoCount = 3;
    EXPECT_EQ(CanBoardCarrier(aboard, ship), 0) << "a count beyond the capacity";
    Weapon(kShip).capacity = 0;
    Party(ship).cargoCount = 0;
    EXPECT_EQ(CanBoardCarrier(other, ship), 0) << "no room at all";
}

TEST_F(PartyPredicateTest, BoardingRefusesOtherNationsItselfAndMissingParties) {
    Weapon(kRifles).carriableBy = 0x01;
    const uint16_t ship = Carrier(3, 42, 3, 3);
    const uint16_t u = AddParty(1, kRifles, 2, 3);
    EXPECT_EQ(CanBoardCarrier(u, ship), 0) << "an ally's carrier";
    const uint16_t own = Carrier(1, 42, 4, 4);
    // Comes after the last Carrier call, which would overwrite it. With the right flag present,
    // the refusal below can only come from the party being its own carrier.
    Weapon(kShip).carriableBy = 0x01;
    EXPECT_EQ(CanBoardCarrier(own, own), 0);
    EXPECT_EQ(CanBoardCarrier(u, kNoIndex), 0);
    EXPECT_EQ(CanBoardCarrier(kNoIndex, own), 0);
    EXPECT_EQ(CanLoad(kNoIndex), 0);
}

TEST_F(PartyPredicateTest, InAPortShipsMustBeInThePortsList) {
    Weapon(kRifles).carriableBy = 0x02 | 0x01;
    const uint16_t port = AddSite(kPortType, 3, 3, 1);
    const uint16_t transport = Carrier(1, 46, 3, 3);
    // The ship keeps its position on the port hex but is in neither the cell nor the port's list,
    // so its coordinates alone must not be enough.
    Cell(3, 3).party = kNoIndex;
    const uint16_t u = AddParty(1, kRifles, 2, 3);
    Pick(u);
    WalkTo(3, 3);
    EXPECT_EQ(CanBoardCarrier(u, transport), 0) << "beside the port, not in it";
    EXPECT_EQ(CanLoad(u), 0);
    ASSERT_EQ(StoreInSite(transport, 3, 3), 1);
    EXPECT_EQ(CanBoardCarrier(u, transport), 1);
    EXPECT_EQ(CanLoad(u), 1) << "found in the site's list";

    // A separate weapon entry is needed here, since calling Carrier again would turn the transport
    // into class 42 as well.
    WeaponRecord& big = MakeWeapon(33, kFrigate);
    big.classCode = 42;
    big.capacity = 2;
    const uint16_t carrier = AddParty(1, 33, 3, 3);
    // Class 42 can be boarded on open hexes, as the table above shows, but on a port hex it must
    // be in the list too.
    EXPECT_EQ(CanBoardCarrier(u, carrier), 0) << "a carrier on the port hex outside its list";
    // The list is written directly and the carrier's status is left alone, so the entry itself
    // decides.
    Site(port).parties[1] = carrier;
    EXPECT_EQ(CanBoardCarrier(u, carrier), 1);
}

TEST_F(PartyPredicateTest, LoadOnAnEmptyHexNeedsAnOwnPartyOfACarrierClass) {
    Weapon(kRifles).carriableBy = 0x01;
    Carrier(2, 42, 3, 3);
    const uint16_t u = AddParty(1, kRifles, 2, 3);
    Pick(u);
    WalkTo(3, 3);
    EXPECT_EQ(CanLoad(u), 0) << "an enemy carrier";
    Restart();
    // Restart rebuilt the weapon table, so the boarding flag has to be set again.
    Weapon(kRifles).carriableBy = 0x01;
    Carrier(1, 42, 3, 3);
    const uint16_t v = AddParty(1, kRifles, 2, 3);
    Pick(v);
    WalkTo(3, 3);
    EXPECT_EQ(CanLoad(v), 1);
    // The boarder's flag is changed along with the class, so the missing port is the only reason
    // left to refuse.
    Weapon(kShip).classCode = 46;
    Weapon(kRifles).carriableBy = 0x02;
    EXPECT_EQ(CanLoad(v), 0) << "a transport ship is boarded only in a port";
}

TEST_F(PartyPredicateTest, TransformationNeedsTheCommandHexToCarryTheNewForm) {
    struct Case {
        const char* what;
        uint16_t terrain;
        uint16_t edgeLinks;
        uint16_t bridgeDurability; // for terrain 37
        uint16_t into;
        uint16_t ownClass;
        int expected;
    };
    // The form after the change decides, not the present one. A destroyed bridge still carries
    // infantry but not a tank, and an intact one carries a tank but not a ship. The road across a
    // lake helps only a ground party: the same tank is refused when the party turning into it
    // belongs to class 1.
    const Case cases[] = {
        {"plain into a tank", 1, 0, 0, kTank, 2, 1},
        {"lake into a tank", kLake, 0, 0, kTank, 2, 0},
        {"road across a lake, ground party", kLake, 1, 0, kTank, 2, 1},
        {"road across a lake, low-air party", kLake, 1, 0, kTank, 1, 0},
        {"intact bridge into a tank", kBridgeType, 0, 10, kTank, 2, 1},
        {"intact bridge into a ship", kBridgeType, 0, 10, kFrigate, 2, 0},
        {"destroyed bridge into infantry", kBridgeType, 0, 0, kRifles, 2, 1},
        {"destroyed bridge into a tank", kBridgeType, 0, 0, kTank, 2, 0},
        {"no form to turn into", 1, 0, 0, kNoIndex, 2, 0},
    };
    for (const Case& c : cases) {
        WeaponRecord& w = MakeWeapon(kTransformer, kTruck);
        w.ability = 0x02;
        w.transformsInto = c.into;
        w.targetClass = c.ownClass;
        // A bridge's durability is kept in its site record, so these cases need a site as well as
        // the terrain.
        if (c.terrain == kBridgeType)
            Site(AddSite(kBridgeType, 3, 3, kNeutralNation)).durability = c.bridgeDurability;
        Cell(3, 3).terrain = c.terrain;
        Cell(3, 3).edgeLinks = c.edgeLinks;
        const uint16_t u = AddParty(1, kTransformer, 2, 3);
        Pick(u);
        WalkTo(3, 3);
        EXPECT_EQ(CanTransform(u), c.expected) << c.what;
        Restart();
    }
    // The tank has a valid form to turn into and stands on ordinary ground, so only the missing
    // ability bit refuses.
    const uint16_t plain = AddParty(1, kTank, 2, 2);
    Weapon(kTank).transformsInto = kTruck;
    Pick(plain);
    EXPECT_EQ(CanTransform(plain), 0) << "a weapon without the ability";
}

TEST_F(PartyPredicateTest, MergeListsEachQualifyingNeighbourOnce) {
    Weapon(kTank).flags = 0x01;
    const uint16_t u = AddParty(1, kTank, 3, 3);
    Party(u).strength = 4;
    // Row 3 is odd, so its neighbours above and below lie at x and x + 1. The list must keep this
    // order, because entry k is compared with neighbour k.
    const int around[6][2] = {{4, 4}, {4, 3}, {4, 2}, {3, 2}, {2, 3}, {3, 4}}; // neighbour order
    uint16_t neighbour[6];
    for (int k = 0; k < 6; ++k) {
        neighbour[k] = AddParty(1, kTank, around[k][0], around[k][1]);
        Party(neighbour[k]).strength = 5;
    }
    Pick(u);
    SetTargetMarking(1);
    uint16_t list[6];
    EXPECT_EQ(CanMerge(u, list), 1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(list[k], neighbour[k]) << k;
        EXPECT_TRUE(Marked(around[k][0], around[k][1])) << k;
    }

    Party(neighbour[0]).strength = 10;                  // full
    Party(neighbour[1]).weapon = kTruck;                // another weapon
    // The old neighbour's record stays as it was, but the cell now names the enemy, and the search
    // goes by the cell.
    Cell(4, 2).party = AddParty(2, kTank, 4, 2);       // another nation
    Party(neighbour[3]).weapon = kNoIndex;              // a free record left in the cell
    EXPECT_EQ(CanMerge(u, list), 1);
    // Neighbours 0 to 3 have each been ruled out for a different reason, so 4 and 5 move to the
    // front and the rest of the list is emptied.
    EXPECT_EQ(list[0], neighbour[4]);
    EXPECT_EQ(list[1], neighbour[5]);
    EXPECT_EQ(list[2], kNoIndex);

    Party(u).cargoCount = 1;
    EXPECT_EQ(CanMerge(u, list), 0) << "a party carrying others";
    // A refusal must clear the list as well, or the caller would still see the two entries from
    // the previous question.
    EXPECT_EQ(list[0], kNoIndex);
    Party(u).cargoCount = 0;
    Weapon(kTank).flags = 0;
    EXPECT_EQ(CanMerge(u, list), 0) << "a weapon that does not merge";
}
