// Fuel of moves and turns, and the loss of aircraft out of fuel.
#include <gtest/gtest.h>

#include "rules/turn_flow.h"
#include "rules/turn_fuel.h"
#include "rules/turn_stats.h"
#include "tests/rules/move_fixture.h"
#include "tests/support/packed_value.h"

namespace {

using MoveFuelTest = MoveTest;

// For a jet the cost is the larger of the value and half the loadout's movement: with 12 points, 3
// becomes 6 while 9 stays 9. Other weapons pay the value as it is.
TEST_F(MoveFuelTest, CostOfAMove) {
    SetLoadout(kJet, 12, 40);
    SetLoadout(kHeli, 12, 40);
    // The tank gets the jet's 12 points, so a minimum wrongly applied to ground parties would show
    // as 6 instead of 3.
    Weapon(kTank).loadouts[1].move = 12;
    struct Case {
        const char* what;
        uint16_t weapon;
        uint16_t loadout;
        uint8_t value;
        uint8_t cost;
    };
    const Case cases[] = {
        {"a jet pays at least half its movement", kJet, 1, 3, 6},
        {"a jet's longer move pays the move", kJet, 1, 9, 9},
        {"a jet that did not move still pays half", kJet, 1, 0, 6},
        {"a helicopter pays the value", kHeli, 1, 3, 3},
        {"a ground party pays the value", kTank, 1, 3, 3},
        {"a loadout outside 0 to 3 has no minimum", kJet, 9, 3, 3},
        {"no weapon: the value", kNoIndex, 1, 200, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveFuelCost(c.weapon, c.loadout, c.value), c.cost) << c.what;

    Weapon(kJet).handling = 0x10;
    EXPECT_EQ(MoveFuelCost(kJet, 1, 3), 3) << "handling 0x10 lifts the jet minimum";
    // The exemption has to go first, or the next check would give 3. Half of 1000 is 500, which
    // cut to a byte would read 244; the cost stops at 255 instead.
    Weapon(kJet).handling = 0;
    Weapon(kJet).loadouts[1].move = 1000;
    EXPECT_EQ(MoveFuelCost(kJet, 1, 3), 255) << "a cost is at most one byte, never wrapped";
}

// CrashParty returns 1 only when the record is really lost. For a ground party or a stowed
// aircraft it returns 0 and just empties the fuel, and for no party it returns 0.
TEST_F(MoveFuelTest, CrashLosesAircraftOnly) {
    const uint16_t jet = AddParty(1, kJet, 2, 2);
    const uint16_t heli = AddParty(2, kHeli, 3, 3);
    const uint16_t tank = AddParty(1, kTank, 4, 4);
    const uint16_t stowed = AddParty(1, kJet, 5, 5);
    Party(stowed).status = kPartyStowed;
    Party(tank).fuel = 7;
    Party(stowed).fuel = 7;

    EXPECT_EQ(CrashParty(jet), 1);
    EXPECT_EQ(Party(jet).weapon, kNoIndex) << "the record is freed";
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
    EXPECT_EQ(CallsStartingWith("fall dialog"), std::vector<std::string>{"fall dialog 0 0"})
        << "a person's aircraft shows the notice";
    EXPECT_EQ(Value(GetTurnStatsRecord(1, 1)->partiesLost), 1);
    EXPECT_EQ(Value(GetTurnStatsRecord(1, 1)->machinesLost), 10);

    // The jet's notice is still in the call list and would be taken for one of the helicopter's.
    Seams().calls.clear();
    EXPECT_EQ(CrashParty(heli), 1);
    EXPECT_TRUE(CallsStartingWith("fall dialog").empty()) << "no notice for the computer's aircraft";

    EXPECT_EQ(CrashParty(tank), 0);
    EXPECT_EQ(Party(tank).fuel, 0) << "a ground party stays with fuel 0";
    EXPECT_EQ(CrashParty(stowed), 0);
    EXPECT_EQ(Party(stowed).fuel, 0) << "a stowed aircraft keeps its record";
    EXPECT_EQ(CrashParty(kNoIndex), 0);
}

// The second number of the recorded dialog call changes from 0 to 1 under auto play; the notice is
// still raised and the jet still lost.
TEST_F(MoveFuelTest, AutoPlayClosesTheFallNoticeByItself) {
    const uint16_t jet = AddParty(1, kJet, 2, 2);
    ToggleAutoPlay();
    EXPECT_EQ(CrashParty(jet), 1);
    EXPECT_EQ(CallsStartingWith("fall dialog"), std::vector<std::string>{"fall dialog 0 1"});
}

// ConsumeMoveFuel reads the steps from the shared move progress, so each part sets them before the
// call or relies on those set earlier. The first jet goes from 40 to 34.
TEST_F(MoveFuelTest, CommandChargesTheStepsWalked) {
    SetLoadout(kJet, 12, 40);
    const uint16_t jet = AddParty(1, kJet, 2, 2);
    GetMoveProgress().stepsWalked = 3;
    ConsumeMoveFuel(jet);
    EXPECT_EQ(Party(jet).fuel, 34) << "3 steps cost a jet 6";
    // The steps are still 3, so the cost is again 6 and leaves exactly 0.
    Party(jet).fuel = 6;
    ConsumeMoveFuel(jet);
    EXPECT_EQ(Party(jet).weapon, kNoIndex) << "using exactly the fuel left is a loss";

    const uint16_t heli = AddParty(1, kHeli, 3, 3);
    // 259 steps have the low byte 3, so the helicopter pays 3 of its 40.
    GetMoveProgress().stepsWalked = 256 + 3;
    ConsumeMoveFuel(heli);
    EXPECT_EQ(Party(heli).fuel, 37) << "the low byte of the steps";

    GetMoveProgress().stepsWalked = 3;
    const uint16_t tank = AddParty(1, kTank, 4, 4);
    // Cost 3 against fuel 2 must stop at 0; a plain unsigned subtraction would wrap to 65533 or
    // more.
    Party(tank).fuel = 2;
    ConsumeMoveFuel(tank);
    EXPECT_EQ(Party(tank).weapon, kTank);
    EXPECT_EQ(Party(tank).fuel, 0) << "a ground party out of fuel stays with 0";
}

// An idle jet burns half its movement points, 12 / 2 = 6, at the turn's end. The parties differ
// from the idle jet in one respect each: acted, helicopter, carried, almost empty, or of the other
// nation.
TEST_F(MoveFuelTest, TurnFuelBurnsIdleJetsOfTheNationOnMove) {
    SetLoadout(kJet, 12, 40);
    const uint16_t idle = AddParty(1, kJet, 1, 1);
    const uint16_t acted = AddParty(1, kJet, 2, 1);
    const uint16_t heli = AddParty(1, kHeli, 3, 1);
    const uint16_t carried = AddParty(1, kJet, 4, 1);
    const uint16_t empty = AddParty(1, kJet, 5, 1);
    const uint16_t enemy = AddParty(2, kJet, 6, 6);
    Party(acted).status = kPartyActed;
    Party(carried).status = kPartyCarried;
    Party(empty).fuel = 6;
    // The burning has to look at the acted flags before they are cleared. In the other order the
    // jet that acted would pay 6 as well.
    ConsumeTurnFuel();
    EXPECT_EQ(Party(idle).fuel, 34);
    EXPECT_EQ(Party(acted).fuel, 40) << "a party that acted burns nothing";
    EXPECT_EQ(Party(acted).status & kPartyActed, 0) << "then the acted flags are cleared";
    EXPECT_EQ(Party(heli).fuel, 40) << "helicopters do not burn fuel idling";
    EXPECT_EQ(Party(carried).fuel, 40);
    EXPECT_EQ(Party(enemy).fuel, 40) << "only the nation on move";
    EXPECT_EQ(Party(empty).weapon, kNoIndex) << "a jet at fuel 0 is lost";
    EXPECT_EQ(Cell(5, 1).party, kNoIndex);
    EXPECT_EQ(CallsStartingWith("redraw map").size(), 1u) << "a loss redraws the map";

    // The jet that acted has lost its flag by now, so handling 0x10 is what keeps the second call
    // from burning fuel. With no loss there is no redraw either.
    Weapon(kJet).handling = 0x10;
    Seams().calls.clear();
    ConsumeTurnFuel();
    EXPECT_EQ(Party(idle).fuel, 34) << "handling 0x10 burns nothing";
    EXPECT_TRUE(CallsStartingWith("redraw map").empty());
}

// Goes through AdvancePhase instead of calling ConsumeTurnFuel, so it fails if the phase change no
// longer triggers the burning. The jet pays 6 of 40.
TEST_F(MoveFuelTest, TheEndOfPhaseSixBurnsTurnFuel) {
    SetLoadout(kJet, 12, 40);
    const uint16_t jet = AddParty(1, kJet, 1, 1);
    AddParty(2, kTank, 6, 6);
    Header().phase = kPhaseProduction;
    AdvancePhase();
    EXPECT_EQ(Party(jet).fuel, 34);
}

} // namespace
