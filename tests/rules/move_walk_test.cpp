// The move state machine driven by map clicks: picking, walking, confirming, the hidden-enemy
// stop with its encounter, and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "rules/command_buttons.h"
#include "rules/party_range.h"
#include "rules/sighting.h"
#include "tests/rules/move_fixture.h"
#include "tests/support/packed_value.h"

namespace {

// Drives a move through its states: nothing picked, a party picked with its range computed, a
// walked destination awaiting confirmation, and back by cancelling. During a walk the map cells
// change while the party record keeps its old position and fuel; confirming, attacking or running
// into a hidden enemy commits both and sends the order once. Display and network calls are read
// from the log in Seams(). The range has to be calculated after the pick and before a destination
// click, because the walk follows the costs in the reach grid.
class MoveWalkTest : public MoveTest {
  public:
    void SetUp() override {
        MoveTest::SetUp();
        mover = AddParty(1, kTank, 1, 1);
    }
    // Picks the mover where it stands and computes its range, as the map canvas does.
    void Pick() {
        // A failed ASSERT returns from this helper alone. The calling test records the failure but
        // goes on, so later failures in it may only follow from this one.
        ASSERT_EQ(SelectMoveParty(mover, 1, 1), 1);
        ASSERT_EQ(CalcPartyMoveRange(mover, 1, 1), 1);
    }
    // Fog on; nation 1 sees every hex but (x, y).
    void FogHiding(int x, int y) {
        // All six sight masks of a cell are written, so whatever stands on (x, y) is hidden
        // regardless of its kind. The value 1 is the bit of nation 1.
        Header().fogOfWar = 1;
        for (int cy = 0; cy < kMapGrid; ++cy)
            for (int cx = 0; cx < kMapGrid; ++cx)
                for (int c = 0; c < 6; ++c)
                    Cell(cx, cy).sightMask[c] = (cx == x && cy == y) ? 0 : 1;
    }
    size_t Count(const std::string& call) {
        return static_cast<size_t>(std::count(Seams().calls.begin(), Seams().calls.end(), call));
    }
    uint16_t mover = 0;
};

TEST_F(MoveWalkTest, PickRefusals) {
    const uint16_t enemy = AddParty(2, kTank, 5, 5);
    const uint16_t munition = AddParty(1, kJet, 3, 3);
    Party(munition).munitionFlags = 1;
    struct Case {
        const char* what;
        uint16_t party;
        int x, y;
        uint16_t status;
    };
    const Case cases[] = {
        {"another nation's party", enemy, 5, 5, 0},
        {"a party that acted", mover, 1, 1, kPartyActed},
        {"a held party", mover, 1, 1, kPartyHeld},
        {"a disabled party", mover, 1, 1, kPartyDisabled},
        {"a munition while no computer acts", munition, 3, 3, 0},
        {"a free slot", 7, 1, 1, 0},
        {"no party index", kNoIndex, 1, 1, 0},
        {"a hex off the grid", mover, 255, 255, 0},
    };
    for (const Case& c : cases) {
        Party(mover).status = c.status;
        EXPECT_EQ(SelectMoveParty(c.party, c.x, c.y), 0) << c.what;
        EXPECT_EQ(State().selection, kSelectNothing) << c.what;
        EXPECT_EQ(State().actingParty, kNoIndex) << c.what;
    }
    Party(mover).status = 0;
    // The munition refused above is accepted once a computer acts. That pick is not cancelled, so
    // the last line tries the mover while another party is already picked and is turned down for
    // that reason.
    SetComputerActing(1);
    EXPECT_EQ(SelectMoveParty(munition, 3, 3), 1) << "the computer flies its munitions";
    SetComputerActing(0);
    EXPECT_EQ(SelectMoveParty(mover, 1, 1), 0) << "only in state 0";
}

TEST_F(MoveWalkTest, PickSavesTheStartCell) {
    const uint16_t site = AddSite(31, 1, 1, 1);
    Cell(1, 1).party = kNoIndex; // the party comes out of the port
    ASSERT_EQ(SelectMoveParty(mover, 1, 1), 1);
    EXPECT_EQ(State().selection, kSelectParty);
    EXPECT_EQ(State().actingNation, 1);
    EXPECT_EQ(State().sourceX, 1);
    EXPECT_EQ(State().targetY, 1);
    // The cell is saved before the mover is put on the map, which is why the copy has no party
    // while the live cell shows the mover. The source hex gets this earlier occupant back when the
    // mover walks away.
    EXPECT_EQ(GetSavedStartCell().party, kNoIndex);
    EXPECT_EQ(GetSavedStartCell().site, site);
    EXPECT_EQ(Cell(1, 1).party, mover);
    EXPECT_EQ(Party(mover).status & kPartyPicked, kPartyPicked);
    EXPECT_EQ(CallsStartingWith("party sound"), std::vector<std::string>{"party sound 1 3"});
}

TEST_F(MoveWalkTest, WalkThenConfirm) {
    Pick();
    EXPECT_EQ(SelectMoveTarget(kNoIndex, 7, 7), 0) << "beyond the range";
    EXPECT_EQ(State().selection, kSelectParty);
    // From (1, 1) to (4, 1) there are three steps at a total cost of 3. The cost waits in the move
    // progress until the confirmation takes it from the fuel, 40 - 3 = 37.
    EXPECT_EQ(SelectMoveTarget(kNoIndex, 4, 1), 1);
    EXPECT_EQ(State().selection, kSelectDestination);
    EXPECT_EQ(State().afterX, 4);
    EXPECT_EQ(Cell(1, 1).party, kNoIndex) << "the source gets its previous occupant back";
    EXPECT_EQ(Cell(4, 1).party, mover);
    EXPECT_EQ(Party(mover).x, 1) << "nothing committed before the confirmation";
    EXPECT_EQ(GetMoveProgress().stepsWalked, 3u) << "every walk counts its steps";
    EXPECT_EQ(GetMoveProgress().endCost, 3u);
    EXPECT_EQ(IsReachable(4, 1), 0) << "the reach grid is cleared";
    EXPECT_EQ(CallsStartingWith("command window").back(), "command window 0");
    EXPECT_EQ(CallsStartingWith("relay order").size(), 0u);

    EXPECT_EQ(ConfirmMoveTarget(kNoIndex, 3, 1), 0) << "only the hex after confirms";
    EXPECT_EQ(SelectMoveTarget(mover, 4, 1), 0) << "state 2 takes no state-1 click";
    EXPECT_EQ(ConfirmMoveTarget(mover, 4, 1), 1);
    EXPECT_EQ(State().selection, kSelectNothing);
    EXPECT_EQ(State().actingParty, kNoIndex);
    EXPECT_EQ(Party(mover).x, 4);
    EXPECT_EQ(Party(mover).status & (kPartyActed | kPartyPicked), kPartyActed);
    EXPECT_EQ(Party(mover).fuel, 37);
    EXPECT_EQ(Cell(4, 1).party, mover);
    EXPECT_EQ(Cell(1, 1).party, kNoIndex);
    EXPECT_EQ(Count("relay order"), 1u);
}

// Under fog a walk is drawn step by step for the person at this machine; in a network game that
// is the nation this machine plays, as no nation there has a person's controller of a local game.
TEST_F(MoveWalkTest, AWalkUnderFogIsDrawnStepByStepInANetworkGameToo) {
    FogHiding(9, 9);
    struct Case {
        const char* what;
        int singleGame;
        uint16_t controller;
    };
    const Case cases[] = {{"a game on this machine", 1, kControllerPerson},
                          {"a network game", 0, kControllerNetSlot0}};
    for (const Case& c : cases) {
        SetNation(1, c.controller);
        Seams().singleGame = c.singleGame;
        Seams().calls.clear();
        Pick();
        ASSERT_EQ(SelectMoveTarget(kNoIndex, 4, 1), 1) << c.what;
        EXPECT_EQ(Count("redraw map"), 3u) << c.what << ": once a step";
        ASSERT_EQ(ConfirmMoveTarget(mover, 4, 1), 1) << c.what;
        // The confirmed move is undone by hand, in the party record and in both cells. The next
        // case would otherwise find a party that has already acted and no longer stands on (1, 1).
        Party(mover).status = 0;
        Party(mover).x = 1;
        Party(mover).fuel = 40;
        Cell(4, 1).party = kNoIndex;
        Cell(1, 1).party = mover;
    }
    Seams().singleGame = 1;
}

TEST_F(MoveWalkTest, AClickWhosePathDoesNotLeadThereIsRefused) {
    Pick();
    // Reached by the grid, but no cheaper neighbour leads back towards the source.
    GetReachGrid()[10 * kMapGrid + 10].cost = 5;
    ASSERT_EQ(IsReachable(10, 10), 1);
    const int afterX = State().afterX;
    EXPECT_EQ(SelectMoveTarget(kNoIndex, 10, 10), 0);
    EXPECT_EQ(State().selection, kSelectParty);
    EXPECT_EQ(State().targetX, 1);
    EXPECT_EQ(State().afterX, afterX);
    EXPECT_EQ(Cell(1, 1).party, mover);
    EXPECT_EQ(Cell(10, 10).party, kNoIndex);
    EXPECT_EQ(ConfirmMoveTarget(kNoIndex, 10, 10), 0) << "no walk to confirm";
    EXPECT_EQ(Party(mover).x, 1);
    EXPECT_EQ(Party(mover).status & kPartyActed, 0);
    EXPECT_EQ(CallsStartingWith("relay order").size(), 0u);
}

TEST_F(MoveWalkTest, ClickOnTheSourceStaysThere) {
    Pick();
    // Source and destination are the same cell here. Leaving the source normally empties it, so
    // the mover has to be on the cell again once this walk of no steps is over.
    EXPECT_EQ(SelectMoveTarget(mover, 1, 1), 1);
    EXPECT_EQ(State().selection, kSelectDestination);
    EXPECT_EQ(ConfirmMoveTarget(mover, 1, 1), 1);
    EXPECT_EQ(Party(mover).x, 1);
    EXPECT_EQ(Cell(1, 1).party, mover);
}

TEST_F(MoveWalkTest, AVisiblePartyIsNoDestinationUnlessItTakesTheMover) {
    const uint16_t friendHex = AddParty(1, kTruck, 3, 1);
    Pick();
    // The copy is taken before the click because trying a destination replaces the saved cell. The
    // truck's hex lies within the range, since an own party can be passed, but that does not make
    // it a place to stop.
    const CellRecord before = GetSavedDestinationCell();
    ASSERT_EQ(IsReachable(3, 1), 1);
    EXPECT_EQ(SelectMoveTarget(friendHex, 3, 1), 0) << "a truck takes no tank";
    EXPECT_EQ(State().selection, kSelectParty);
    EXPECT_EQ(State().targetX, 1);
    EXPECT_EQ(GetSavedDestinationCell().party, Value(before.party)) << "the saved destination is put back";
    EXPECT_EQ(Cell(3, 1).party, friendHex);
}

TEST_F(MoveWalkTest, HiddenEnemyStopsTheWalk) {
    struct Case {
        const char* what;
        bool autoPlay;
        bool noticeShown;
    };
    const Case cases[] = {{"a person here is told", false, true}, {"silent in auto-play", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the mover on (3, 1), already acted, so the fixture is built again.
        // ToggleAutoPlay flips the setting, so it also relies on auto-play being off at this
        // point.
        SetUp();
        const uint16_t enemy = AddParty(2, kTank, 4, 1);
        for (int k = 0; k < 6; ++k)
            Weapon(kTank).defence[k] = 500; // the mover survives the encounter
        FogHiding(4, 1);
        if (c.autoPlay)
            ToggleAutoPlay();
        Pick();
        // The unseen enemy does not shape the range, so (6, 1) is on offer and the path along row
        // 1 leads over (4, 1). The walk halts after two steps, and the call still returns 1
        // although the clicked hex was not reached.
        EXPECT_EQ(SelectMoveTarget(kNoIndex, 6, 1), 1);
        EXPECT_EQ(State().selection, kSelectNothing) << "an encounter ends the order";
        EXPECT_EQ(Party(mover).x, 3) << "one hex short of the hidden enemy";
        EXPECT_EQ(Cell(3, 1).party, mover);
        EXPECT_EQ(Cell(4, 1).party, enemy);
        EXPECT_EQ(Party(mover).status & kPartyActed, kPartyActed);
        EXPECT_LT(Party(mover).fuel, 40) << "the walked move is paid";
        EXPECT_EQ(Count("relay order"), 1u) << "the stopped move is sent once";
        EXPECT_EQ(CallsStartingWith("encounter notice").size(), c.noticeShown ? 1u : 0u);
        if (c.noticeShown) {
            EXPECT_EQ(CallsStartingWith("encounter notice").front(), "encounter notice tank");
        }
        EXPECT_EQ(Count("tool and command 0 1"), 1u) << "the encounter runs in the bracket";
        EXPECT_LT(Party(mover).morale, 30) << "the battle took place";
    }
}

TEST_F(MoveWalkTest, SeenEnemiesDoNotStopAWalk) {
    AddParty(2, kTank, 6, 6);
    Pick();
    EXPECT_EQ(SelectMoveTarget(kNoIndex, 4, 1), 1);
    EXPECT_EQ(State().selection, kSelectDestination);
    EXPECT_TRUE(CallsStartingWith("encounter").empty());
}

TEST_F(MoveWalkTest, EncounterNoticeCutsTheNameWhole) {
    const uint16_t enemy = AddParty(2, kTank, 4, 1);
    // 15 bytes of ASCII, then a double-byte character across the field's end, no terminator.
    std::memcpy(Weapon(kTank).name, "ABCDEFGHIJKLMNO\x82", 16);
    // These non-zero bytes follow the name, which fills its 16 bytes without a terminator. Reading
    // on would add them to the notice. The lone first byte of the double-byte character has to be
    // dropped too, which leaves the 15 letters.
    Weapon(kTank).flags = 0x3F3F; // the words after the name
    (void)enemy;
    FogHiding(4, 1);
    Pick();
    SelectMoveTarget(kNoIndex, 6, 1);
    ASSERT_EQ(CallsStartingWith("encounter notice").size(), 1u);
    EXPECT_EQ(CallsStartingWith("encounter notice").front(), "encounter notice ABCDEFGHIJKLMNO");
}

TEST_F(MoveWalkTest, APersonAttacksAfterTheMoveByClicks) {
    for (int k = 0; k < 6; ++k)
        Weapon(kTank).defence[k] = 60;
    const uint16_t enemy = AddParty(2, kTank, 5, 1);
    ComputeSighting();
    const uint32_t visible = kViewVisible; // the view shows every hex
    for (int i = 0; i < kMapGrid * kMapGrid; ++i)
        std::memcpy(&GetViewCellTable()[i].flags, &visible, sizeof visible);
    Pick();
    ASSERT_EQ(SelectMoveTarget(kNoIndex, 4, 1), 1);
    ASSERT_EQ(PressCommandButton(kBattleCommand), 1);
    EXPECT_EQ(State().pending, kBattleCommand);
    // While a battle is pending, ConfirmMoveTarget takes the click as the choice of a target and
    // no longer as the confirmation of (4, 1).
    EXPECT_EQ(ConfirmMoveTarget(kNoIndex, 6, 6), 0) << "not a marked target";
    EXPECT_EQ(ConfirmMoveTarget(enemy, 5, 1), 0) << "the weapon choice was cancelled";
    EXPECT_EQ(State().pending, kBattleCommand) << "the battle stays pending";
    EXPECT_EQ(CallsStartingWith("command window").back(), "command window 1") << "shown again";

    // The queued answer 0 settles the weapon choice, which had no answer to take on the first
    // click.
    Seams().dialogAnswers = {0};
    EXPECT_EQ(ConfirmMoveTarget(enemy, 5, 1), 1);
    // The attack commits the walk as well: position and fuel are settled with it, and one order
    // covers both the move and the battle.
    EXPECT_EQ(State().selection, kSelectNothing);
    EXPECT_EQ(Party(mover).x, 4);
    EXPECT_EQ(Party(mover).fuel, 37) << "three steps before the attack";
    EXPECT_LT(Party(enemy).morale, 30);
    EXPECT_EQ(Count("relay order"), 1u);
}

TEST_F(MoveWalkTest, CancelStepsBack) {
    Pick();
    ASSERT_EQ(SelectMoveTarget(kNoIndex, 4, 1), 1);
    // The command is set directly, without its button. Cancelling now has three layers to take
    // off, one per call: the command, the walk and the pick.
    State().pending = kBattleCommand;
    EXPECT_EQ(CancelMoveStep(), 1);
    EXPECT_EQ(State().pending, kNoCommand) << "a pending command goes first";
    EXPECT_EQ(State().selection, kSelectDestination);

    EXPECT_EQ(CancelMoveStep(), 1);
    EXPECT_EQ(State().selection, kSelectParty);
    EXPECT_EQ(State().targetX, 1);
    EXPECT_EQ(Cell(4, 1).party, kNoIndex) << "the destination as it was";
    EXPECT_EQ(Cell(1, 1).party, mover);
    // The walk cleared the reach grid, so stepping back has to calculate the range again. Without
    // that, the next destination click would find no hex reachable.
    EXPECT_EQ(IsReachable(4, 1), 1) << "the range is shown again";
    EXPECT_EQ(GetMoveProgress().stepsWalked, 0u) << "the cancelled walk is not charged later";
    EXPECT_EQ(CallsStartingWith("centre").back(), "centre 1,1 forced");

    EXPECT_EQ(CancelMoveStep(), 1);
    EXPECT_EQ(State().selection, kSelectNothing);
    EXPECT_EQ(State().actingParty, kNoIndex);
    EXPECT_EQ(Party(mover).status & kPartyPicked, 0);
    EXPECT_EQ(Cell(1, 1).party, mover);
    EXPECT_EQ(Party(mover).fuel, 40);
    EXPECT_EQ(CancelMoveStep(), 0) << "nothing left to cancel";
}

TEST_F(MoveWalkTest, CancellingABuiltInPartyRemovesIt) {
    AddSite(38, 2, 2, 1);
    const uint16_t u = AddParty(1, kMissileBaseWeapon, 2, 2);
    // This party is bound to its site and its hex is empty before the pick. Cancelling therefore
    // frees its slot, with weapon back at kNoIndex, and leaves the hex empty, whereas an ordinary
    // mover stays on its hex.
    Party(u).status = kPartySiteBound;
    Cell(2, 2).party = kNoIndex;
    ASSERT_EQ(SelectMoveParty(u, 2, 2), 1);
    EXPECT_EQ(CancelMoveStep(), 1);
    EXPECT_EQ(Party(u).weapon, kNoIndex);
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
}

} // namespace
