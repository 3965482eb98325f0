// Who may strike a mover, when a munition has arrived, who may get off a carrier, and whether a
// walking party is shown.
#include <gtest/gtest.h>

#include "tests/rules/move_fixture.h"

namespace {

using MovePredicatesTest = MoveTest;

// Starts from an enemy tank that may strike and changes one condition at a time, putting it back
// before the next, so each 0 has a single cause.
TEST_F(MovePredicatesTest, WhoMayStrikeAMover) {
    const uint16_t mover = AddParty(1, kTank, 1, 1);
    const uint16_t enemy = AddParty(2, kTank, 6, 6);
    const uint16_t own = AddParty(1, kTank, 2, 2);
    EXPECT_EQ(CanStrikeMover(enemy, mover), 1) << "at any distance";
    EXPECT_EQ(CanStrikeMover(own, mover), 0);
    // The third argument is the alliance mask; setting the nation again without it ends the
    // alliance.
    SetNation(2, kControllerComputer, 0x01);
    EXPECT_EQ(CanStrikeMover(enemy, mover), 0) << "an ally";
    SetNation(2, kControllerComputer);
    // These kinds rule an armament out against a mover. They are a list and not a range: 5 lies
    // between them and is allowed just below.
    for (int kind : {2, 3, 4, 6, 11}) {
        Weapon(kTank).armaments[0].kind = static_cast<uint16_t>(kind);
        EXPECT_EQ(CanStrikeMover(enemy, mover), 0) << "kind " << kind;
    }
    Weapon(kTank).armaments[0].kind = 5;
    EXPECT_EQ(CanStrikeMover(enemy, mover), 1);
    Party(enemy).ammo[0] = 0;
    EXPECT_EQ(CanStrikeMover(enemy, mover), 0) << "no armament to fire";
    EXPECT_EQ(CanStrikeMover(kNoIndex, mover), 0);
}

// Arrival has two independent causes: the munition is on or next to its destination, or its target
// party can no longer be followed. At 2,2 it is four hexes short of 6,2, so neither holds at
// first.
TEST_F(MovePredicatesTest, MunitionArrival) {
    const uint16_t target = AddParty(2, kTank, 6, 2);
    const uint16_t munition = AddParty(1, kJet, 2, 2);
    Party(munition).munitionFlags = 1;
    Party(munition).destX = 6;
    Party(munition).destY = 2;
    Party(munition).destinationOrTarget = target;
    EXPECT_EQ(HasMunitionArrived(munition), 0) << "on its way to a target it sees";
    Party(munition).x = 5;
    EXPECT_EQ(HasMunitionArrived(munition), 1) << "next to the destination";
    Party(munition).x = 6;
    EXPECT_EQ(HasMunitionArrived(munition), 1) << "on the destination counts as next to it";
    // Back at its far start, so that from here on distance cannot be the reason for an arrival.
    Party(munition).x = 2;
    Party(target).status = kPartyStowed;
    EXPECT_EQ(HasMunitionArrived(munition), 1) << "the target hid in a site";
    // The stowed status is cleared before fog is switched on, and fog is switched off before the
    // target is removed, so the reasons do not mask each other.
    Party(target).status = 0;
    Header().fogOfWar = 1;
    EXPECT_EQ(HasMunitionArrived(munition), 1) << "the target is out of sight";
    Header().fogOfWar = 0;
    Party(target).weapon = kNoIndex;
    EXPECT_EQ(HasMunitionArrived(munition), 1) << "the target is gone";
    Party(munition).destinationOrTarget = kNoIndex;
    EXPECT_EQ(HasMunitionArrived(munition), 0) << "a site target: only the hex counts";
}

// The carrier's class code decides the rule: 44 needs shoal, terrain 5, under the ship, while 19
// needs a neighbouring hex the cargo can enter.
TEST_F(MovePredicatesTest, UnloadingFromACarrier) {
    Weapon(kFrigate).classCode = 44;
    Weapon(kTruck).classCode = 19;
    const uint16_t ship = AddParty(1, kFrigate, 3, 3);
    const uint16_t truck = AddParty(1, kTruck, 5, 5);
    const uint16_t rifles = AddParty(1, kRifles, 3, 3);
    Party(rifles).status = kPartyCarried;
    Party(rifles).carrier = ship;
    Cell(3, 3).party = ship;
    EXPECT_EQ(CanUnloadParty(rifles), 0) << "a landing ship off the shoal";
    Cell(3, 3).terrain = 5;
    EXPECT_EQ(CanUnloadParty(rifles), 1) << "a landing ship on the shoal";
    EXPECT_EQ(CanUnloadParty(ship), 1) << "not carried";

    Party(rifles).carrier = truck;
    // The rifles' own coordinates must move along with the change of carrier, as the hex to get
    // off on is now 5,5.
    Party(rifles).x = Party(rifles).y = 5;
    EXPECT_EQ(CanUnloadPartyRecord(Party(rifles)), 1) << "a troop carrier beside open ground";
    // The 3 x 3 block around 5,5 holds all six hex neighbours and two more cells, so no way out
    // remains; the hex itself keeps its terrain.
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 6; ++x)
            if (x != 5 || y != 5)
                Cell(x, y).terrain = 0;
    EXPECT_EQ(CanUnloadPartyRecord(Party(rifles)), 0) << "no neighbour the rifles can enter";

    const uint16_t enemy = AddParty(2, kTank, 5, 5);
    Cell(5, 5).party = enemy;
    // With class code 42 the closed neighbours no longer matter. The record check then passes, and
    // what still refuses is the check by index, which also looks at who stands on the hex.
    Weapon(kTruck).classCode = 42;
    EXPECT_EQ(CanUnloadPartyRecord(Party(rifles)), 1);
    EXPECT_EQ(CanUnloadParty(rifles), 0) << "an enemy on the hex";
    EXPECT_EQ(CanUnloadParty(kNoIndex), 0);
}

TEST_F(MovePredicatesTest, ShownToAViewer) {
    // Nation 1 is played by a person here, nation 2 by the computer.
    const uint16_t own = AddParty(1, kTank, 1, 1);
    const uint16_t enemy = AddParty(2, kJet, 2, 2);
    // One word per target class, with a bit per nation: 0x03 means seen by nations 1 and 2. The
    // jet's class is word 0, so seenHigh shows it and seenLow does not.
    const uint16_t hidden[6] = {0, 0, 0, 0, 0, 0};
    const uint16_t seenHigh[6] = {0x03, 0, 0, 0, 0, 0};
    const uint16_t seenLow[6] = {0, 0x03, 0, 0, 0, 0};
    EXPECT_EQ(IsPartyShownTo(enemy, hidden, 2), 1) << "fog off";
    Header().fogOfWar = 1;
    struct Case {
        const char* what;
        uint16_t party;
        const uint16_t* masks;
        int nation;
        int shown;
    };
    // The jet belongs to nation 2 itself, yet the fourth case hides it from nation 2: for a
    // computer nation only the sight bit counts, not ownership. A person's nation skips the masks,
    // but a missing party still gives 0.
    const Case cases[] = {
        {"a person here is shown every party", enemy, hidden, 1, 1},
        {"the computer's nation, its bit clear", own, hidden, 2, 0},
        {"seen in the party's class, high air", enemy, seenHigh, 2, 1},
        {"seen only in another class", enemy, seenLow, 2, 0},
        {"no party", kNoIndex, seenHigh, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPartyShownTo(c.party, c.masks, c.nation), c.shown) << c.what;
}

} // namespace
