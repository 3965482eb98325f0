// The condition test, movement points and the order issuers on the cursor party.
#include <gtest/gtest.h>

#include "tests/support/packed_value.h"
#include "tests/think/think_fixture.h"

namespace {

// Each row sets one party state and the answer GetPartyCondition owes it: 0 for a fit party, 1 for
// one short of fuel or ammunition, 2 for one worn down to strength 5.
struct ConditionCase {
    const char* what;
    uint16_t weapon;
    uint16_t fuel;     // the loadout holds 40
    uint16_t ammo;     // first ammunition word (the loadout carries 5)
    uint16_t strength;
    int condition;
};

// The rows sit in pairs on either side of a limit. A tank with 20 of 40 fuel has exactly half and
// is still fit, while 19 gives 1. For the jet the limit is 60 %, so 24 of 40 passes and 23 does
// not. The last row has both low fuel and no ammunition, either of which gives 1 alone, so its 2
// shows that strength takes precedence.
const ConditionCase kConditionCases[] = {
    {"fit tank", kTank, 40, 5, 10, 0},
    {"tank at half fuel", kTank, 20, 5, 10, 0},
    {"tank below half fuel", kTank, 19, 5, 10, 1},
    {"jet at 60 %", kJet, 24, 5, 10, 0},
    {"jet below 60 %", kJet, 23, 5, 10, 1},
    {"helicopter below 60 %", kHeli, 23, 5, 10, 1},
    {"out of ammunition", kTank, 40, 0, 10, 1},
    {"strength 6", kTank, 40, 5, 6, 0},
    {"strength 5", kTank, 40, 5, 5, 2},
    {"strength 5 overrides low fuel", kTank, 2, 0, 5, 2},
};

class ThinkPartyTest : public ThinkTest {};

TEST_F(ThinkPartyTest, ConditionByFuelAmmunitionAndStrength) {
    for (const ConditionCase& c : kConditionCases) {
        SCOPED_TRACE(c.what);
        FreshMap(8);
        const uint16_t u = AddParty(2, c.weapon, 2, 2);
        Party(u).fuel = c.fuel;
        Party(u).ammo[0] = c.ammo;
        Party(u).strength = c.strength;
        // GetPartyCondition takes no argument, so the party has to be made the cursor party before
        // the question is asked.
        Focus(u);
        EXPECT_EQ(GetPartyCondition(), c.condition);
    }
}

TEST_F(ThinkPartyTest, EmptyAmmunitionOfALoadoutWithoutAmmunitionIsFit) {
    // The loadout's own ammunition word is zeroed along with the party's. Zero is then a full
    // load, whereas the table above expects 1 for the same zero against a loadout of 5.
    Weapon(kTank).loadouts[1].ammo[0] = 0;
    const uint16_t u = AddParty(2, kTank, 2, 2);
    Party(u).ammo[0] = 0;
    Focus(u);
    EXPECT_EQ(GetPartyCondition(), 0);
    Party(u).loadout = 9; // a loadout outside the table counts as empty
    EXPECT_EQ(GetPartyCondition(), 0);
    // The unknown loadout contributes 0 to the lesser of the two values, so no points are left
    // although the party still has its fuel.
    EXPECT_EQ(GetThinkMovePoints(Party(u), Weapon(kTank)), 0);
}

// With untouched fuel the loadout is the limit and gives 6. Cutting the fuel to 4 makes fuel the
// smaller value, so the result follows it down to 4.
TEST_F(ThinkPartyTest, MovePointsAreTheLesserOfFuelAndLoadout) {
    const uint16_t u = AddParty(2, kTank, 2, 2);
    EXPECT_EQ(GetThinkMovePoints(Party(u), Weapon(kTank)), 6);
    Party(u).fuel = 4;
    EXPECT_EQ(GetThinkMovePoints(Party(u), Weapon(kTank)), 4);
}

class ThinkOrderTest : public ThinkTest {
  public:
    // The reference leads into the live think state, so every use shows the order issued last and
    // nothing has to be fetched again between two orders.
    const OrderRecord& Order() { return Think().order; }
};

TEST_F(ThinkOrderTest, OrdersOnTheMapMoveFirstOnlyWithTheMoveFlag) {
    const uint16_t u = AddParty(2, kTank, 2, 2);
    const uint16_t v = AddParty(2, kTank, 6, 1);
    Focus(u);
    EXPECT_EQ(IssueMoveOrder(4, 2), 1);
    EXPECT_EQ(Value(Order().type), kOrderMove);
    EXPECT_EQ(Value(Order().hasDestination), 1);
    EXPECT_EQ(Party(u).x, 4) << "the move ran through the rules";
    Think().cursor = v;
    // The leading 0 is the move flag. The hex 6, 6 passed with it is therefore dropped, and the
    // checks below expect the destination to stay on the party's own hex 6, 1.
    IssueOccupyOrder(0, 6, 6);
    EXPECT_EQ(Value(Order().where), kOrderOnMap);
    EXPECT_EQ(Value(Order().type), kOrderOccupy);
    EXPECT_EQ(Value(Order().hasDestination), 0);
    EXPECT_EQ(Value(Order().destX), 6);
    EXPECT_EQ(Value(Order().destY), 1);
}

TEST_F(ThinkOrderTest, WhereCodesAndListSlots) {
    // A carrier on the map with the party in its second cargo place.
    Weapon(kFrigate).capacity = 2;
    const uint16_t carrier = AddParty(2, kFrigate, 5, 5);
    // This party only fills the first cargo place. The one under test then sits in slot 1, so an
    // order that always reported slot 0 would fail. Its coordinates lie off the grid to keep it
    // away from the hexes in use.
    const uint16_t other = AddParty(2, kRifles, 255, 255);
    const uint16_t u = AddParty(2, kRifles, 5, 5);
    // The carrier and its cargo share coordinates, but the hex can name one party only, and that
    // must be the carrier.
    Cell(5, 5).party = carrier;
    Party(carrier).cargo[0] = other;
    Party(carrier).cargo[1] = u;
    // Status, carrier index and cargo entry have to agree: the first two lead from the party to
    // its carrier, and the cargo list then gives the slot.
    Party(u).status = kPartyCarried;
    Party(u).carrier = carrier;
    Focus(u);
    IssueStoreOrder(0, 0, 0);
    EXPECT_EQ(Value(Order().where), kOrderCarriedOnMap);
    EXPECT_EQ(Value(Order().carrierOfParty), carrier);
    EXPECT_EQ(Value(Order().listSlot), 1);

    // Only the carrier's status changes here. The party is still carried by the same carrier, so
    // the new code shows that the carrier's own place is looked at too.
    Party(carrier).status = kPartyStowed;
    IssueStoreOrder(0, 0, 0);
    EXPECT_EQ(Value(Order().where), kOrderCarriedInSite) << "the carrier stands inside a site";

    // The party inside a site, third in its list.
    const uint16_t site = AddSite(31, 2, 2, 2);
    const uint16_t stowed = AddParty(2, kTank, 2, 2);
    // A stowed party does not stand on the map, so the hex must not go on naming it.
    Cell(2, 2).party = kNoIndex;
    Site(site).parties[0] = other;
    Site(site).parties[1] = carrier;
    Site(site).parties[2] = stowed;
    Party(stowed).status = kPartyStowed;
    Focus(stowed);
    IssueStoreOrder(0, 0, 0);
    EXPECT_EQ(Value(Order().where), kOrderInSite);
    EXPECT_EQ(Value(Order().listSlot), 2);
}

// The party claims to be carried, but no cargo place of the carrier names it, so no list slot can
// be found for the order.
TEST_F(ThinkOrderTest, PartyMissingFromItsListIsNotOrdered) {
    const uint16_t carrier = AddParty(2, kFrigate, 5, 5);
    const uint16_t u = AddParty(2, kRifles, 5, 5);
    Cell(5, 5).party = carrier;
    Party(u).status = kPartyCarried;
    Party(u).carrier = carrier;
    Focus(u);
    // 42 is a marker. Finding kOrderMove in its place proves that the refused call did write the
    // record.
    Think().order.type = 42;
    EXPECT_EQ(IssueMoveOrder(4, 4), 0);
    EXPECT_EQ(Value(Order().type), kOrderMove) << "filled, then refused before it ran";
    EXPECT_EQ(Party(u).x, 5);
    Party(u).carrier = 900;
    EXPECT_EQ(IssueMoveOrder(4, 4), 0) << "a carrier index outside the table";
}

struct AttackCase {
    uint16_t weapon;
    uint16_t classCode;
    uint16_t type;
};

TEST_F(ThinkOrderTest, AttackFiresForClassCode30AndTheMissileBaseWeapons) {
    // Code 30 turns even a tank's attack into fire, while 583 and 589 fire with the ordinary code
    // 17. Their neighbours 582 and 590 must still give battle, which rules out a test for a whole
    // range of numbers.
    const AttackCase cases[] = {
        {kTank, 17, kOrderBattle},  {kTank, 30, kOrderFire},     {583, 17, kOrderFire},
        {589, 17, kOrderFire},      {590, 17, kOrderBattle},     {582, 17, kOrderBattle},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.weapon);
        FreshMap(8);
        const uint16_t u = AddParty(2, kTank, 2, 2);
        Party(u).weapon = c.weapon;
        Weapon(c.weapon).classCode = c.classCode;
        Focus(u);
        // The flag 1 asks for a move first, to 3, 2, and the last two numbers are the hex
        // attacked, 4, 2. The checks on destX and targetX keep the two pairs from being swapped.
        IssueAttackOrder(1, 3, 2, 4, 2);
        EXPECT_EQ(Value(Order().type), Value(c.type));
        EXPECT_EQ(Value(Order().targetX), 4);
        EXPECT_EQ(Value(Order().destX), 3);
        // The code goes back to 17 so that a row's 30 does not stay behind in the weapon table.
        Weapon(c.weapon).classCode = 17;
    }
}

TEST_F(ThinkOrderTest, LoadNamesTheCarrierAndTheHexItBoardsAt) {
    Weapon(kFrigate).capacity = 2;
    Weapon(kRifles).carriableBy = 0x10;
    const uint16_t carrier = AddParty(2, kFrigate, 3, 2);
    const uint16_t u = AddParty(2, kRifles, 2, 2);
    Focus(u);
    // The hex given is the one the carrier stands on, so it has to come back as the order's target
    // beside the carrier's index.
    IssueLoadOrder(1, 3, 2, carrier);
    EXPECT_EQ(Value(Order().type), kOrderLoad);
    EXPECT_EQ(Value(Order().carrier), carrier);
    EXPECT_EQ(Value(Order().targetX), 3);
    EXPECT_EQ(Value(Order().targetY), 2);
}

TEST_F(ThinkOrderTest, EndOrderEndsThePhase) {
    const uint16_t u = AddParty(2, kTank, 2, 2);
    Focus(u);
    EXPECT_EQ(IssueEndOrder(), 1);
    EXPECT_EQ(Value(Order().type), kOrderEndPhase);
    EXPECT_EQ(Value(Order().hasDestination), 0);
    // Phase 5 is the action phase, so 6 shows that the order was carried out and not merely filled
    // in.
    EXPECT_EQ(Header().phase, 6);
}

} // namespace
