// Committing moves: FinishMove and FinishMoveBeforeAction charge different values, CommitUnitMove
// carries cargo along; the saved cells, the reset and the target marks.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/cargo.h"
#include "rules/target_marks.h"
#include "tests/rules/move_fixture.h"

namespace {

// Checks what ending, committing or dropping a move leaves behind in the party records, the cells
// and the shared command state. Tests of a finished move call Walked, which picks the party
// through SelectMoveParty and then writes by hand what a walk would leave: target, saved
// destination, cell words and move progress. The function under test then reads that shared state,
// so Walked has to come after the party and its status, ammunition and cargo are set up. Other
// tests set the state, the grid or the view table directly.
class MoveCommitTest : public MoveTest {
  public:
    // The party as picked at (sx, sy) and walked to (tx, ty) with the given steps and end cost.
    void Walked(uint16_t u, int sx, int sy, int tx, int ty, uint32_t steps, uint32_t cost) {
        // A failed ASSERT leaves only this helper, so the calling test would go on with a party
        // that was not picked.
        ASSERT_EQ(SelectMoveParty(u, sx, sy), 1);
        State().targetX = State().afterX = static_cast<uint16_t>(tx);
        State().targetY = State().afterY = static_cast<uint16_t>(ty);
        State().selection = kSelectDestination;
        SetSavedDestinationCell(Cell(tx, ty));
        // The source is emptied before the destination is filled. When both are the same hex, as
        // for the built-in party at 2,2, the reverse order would leave the cell without its party.
        Cell(sx, sy).party = kNoIndex;
        Cell(tx, ty).party = u;
        GetMoveProgress().stepsWalked = steps;
        GetMoveProgress().endCost = cost;
    }
};

// Three steps and an end cost of 5 differ on purpose in the result: FinishMove charges the
// helicopter 5 (40 to 35), FinishMoveBeforeAction charges it 3 (40 to 37). The jet's minimum of
// half its 12 movement points, 6, lies above both values, so it ends at 34 either way.
TEST_F(MoveCommitTest, FuelOfAFinishedMove) {
    SetLoadout(kJet, 12, 40);
    SetLoadout(kHeli, 12, 40);
    struct Case {
        const char* what;
        uint16_t weapon;
        bool beforeAction;
        uint16_t fuelLeft;
    };
    const Case cases[] = {
        {"a jet's plain move of cost 3 pays 6", kJet, false, 34},
        {"a jet that walked 3 hexes and attacks pays 6", kJet, true, 34},
        {"a helicopter's confirmed move pays the cost", kHeli, false, 35},
        {"a helicopter pays the hexes when a command follows", kHeli, true, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is set up again for each case so that the command state and move progress of
        // the last one are gone; the loadouts are then given again before the party is added.
        SetUp();
        SetLoadout(kJet, 12, 40);
        SetLoadout(kHeli, 12, 40);
        const uint16_t u = AddParty(1, c.weapon, 1, 1);
        Walked(u, 1, 1, 4, 1, 3, 5);
        if (c.beforeAction)
            FinishMoveBeforeAction();
        else
            FinishMove();
        EXPECT_EQ(Party(u).fuel, c.fuelLeft);
        EXPECT_EQ(Party(u).x, 4);
        // Masking both bits and comparing with one checks two things at once: the acted flag is
        // set and the picked flag is cleared.
        EXPECT_EQ(Party(u).status & (kPartyActed | kPartyPicked), kPartyActed);
        EXPECT_EQ(Cell(4, 1).party, u);
        EXPECT_EQ(Cell(1, 1).party, kNoIndex);
        EXPECT_EQ(CallsStartingWith("hex ").back(), "hex 4,1 broadcast");
    }
}

// The cost of 3 uses up exactly the 3 fuel given, and reaching 0 is already a loss: the record is
// freed and the destination cell emptied.
TEST_F(MoveCommitTest, AnAircraftOutOfFuelCrashesAtTheEnd) {
    SetLoadout(kHeli, 12, 3);
    const uint16_t u = AddParty(1, kHeli, 1, 1);
    Walked(u, 1, 1, 4, 1, 3, 3);
    FinishMove();
    EXPECT_EQ(Party(u).weapon, kNoIndex);
    EXPECT_EQ(Cell(4, 1).party, kNoIndex);
    EXPECT_EQ(CallsStartingWith("fall dialog").size(), 1u);
}

TEST_F(MoveCommitTest, ABuiltInPartyHandsItsAmmunitionBack) {
    const uint16_t base = AddSite(38, 2, 2, 1);
    const uint16_t u = AddParty(1, kMissileBaseWeapon, 2, 2);
    Party(u).status = kPartySiteBound;
    Party(u).targetOrSite = base;
    // 0x0103 is 259, but only its low byte, 3, is expected to reach the site, so a copy of the
    // whole word would fail.
    Party(u).ammo[0] = 0x0103;
    Party(u).ammo[1] = 2;
    Walked(u, 2, 2, 2, 2, 0, 0);
    FinishMove();
    EXPECT_EQ(Party(u).weapon, kNoIndex);
    EXPECT_EQ(Site(base).usedThisTurn, 1);
    EXPECT_EQ(Site(base).builtInAmmo[0], 3) << "the low byte";
    EXPECT_EQ(Site(base).builtInAmmo[1], 2);
}

TEST_F(MoveCommitTest, CommitCarriesTheCargoAlong) {
    const uint16_t truck = AddParty(1, kTruck, 1, 1);
    Weapon(kTruck).capacity = 2;
    const uint16_t rifles = AddParty(1, kRifles, 1, 1);
    // Both parties were added on 1,1; the cell has to name the carrier, not its cargo, before the
    // truck is picked there.
    Cell(1, 1).party = truck;
    ASSERT_EQ(LoadIntoCarrier(rifles, truck), 1);
    Party(rifles).status |= kPartyCarried;
    Party(rifles).carrier = truck;
    Walked(truck, 1, 1, 3, 2, 2, 2);
    CommitUnitMove();
    EXPECT_EQ(State().afterX, 3);
    EXPECT_EQ(Party(truck).x, 3);
    EXPECT_EQ(Party(rifles).x, 3);
    EXPECT_EQ(Party(rifles).y, 2);
    EXPECT_EQ(Party(truck).fuel, 40) << "the command charges the fuel, not the commit";
    EXPECT_EQ(Cell(3, 2).party, truck);
}

// GetMoveStartCell chooses between two saved cells. It gives the destination only in the
// destination state with a target that differs from the source; otherwise it gives the start. The
// returned coordinates follow the same choice, and GetActingCellInfo reports that cell.
TEST_F(MoveCommitTest, SavedCellOfTheActingParty) {
    const uint16_t u = AddParty(1, kTank, 1, 1);
    const uint16_t other = AddParty(1, kTruck, 3, 3);
    ASSERT_EQ(SelectMoveParty(u, 1, 1), 1);
    int x = 0;
    int y = 0;
    EXPECT_EQ(GetMoveStartCell(&x, &y).party, u) << "state 1: the start cell";
    EXPECT_EQ(x, 1);
    SetSavedDestinationCell(Cell(3, 3));
    State().targetX = 3;
    State().targetY = 3;
    State().selection = kSelectDestination;
    EXPECT_EQ(GetMoveStartCell(&x, &y).party, other) << "state 2 elsewhere: the destination";
    EXPECT_EQ(x, 3);
    CellInfoRecord info{};
    GetActingCellInfo(&info);
    EXPECT_EQ(info.party, other);
    EXPECT_EQ(info.partyRecord, &Party(other));
    EXPECT_EQ(info.siteRecord, nullptr);
    State().targetX = 1;
    State().targetY = 1;
    EXPECT_EQ(GetMoveStartCell(&x, &y).party, u) << "state 2 on the source: the start cell";

    Cell(2, 2).edgeLinks = 5;
    const uint16_t site = AddSite(31, 2, 2, 1);
    // Set after the links and the site are in place, so the saved start cell shows both. Source
    // and target then both become 2,2, which selects the start cell although the state is still
    // the destination one.
    SetSavedStartCell(Cell(2, 2));
    State().sourceX = State().targetX = 2;
    State().sourceY = State().targetY = 2;
    GetActingCellInfo(&info);
    EXPECT_EQ(info.site, site);
    EXPECT_EQ(info.siteRecord, &Site(site));
    EXPECT_EQ(info.edgeLinks, 5);
    EXPECT_EQ(info.party, kNoIndex);
    EXPECT_EQ(info.weaponRecord, nullptr);
}

TEST_F(MoveCommitTest, SightAlongThePathAndAtTheEnd) {
    Header().fogOfWar = 1;
    // A weapon gets the same range in all six classes, so looking at a single sight word later is
    // enough.
    for (int c = 0; c < 6; ++c) {
        Weapon(kTank).sight[c] = 1;
        Weapon(kTruck).sight[c] = 3;
    }
    // Bit 0 of a sight word belongs to nation 1, the one that moves here.
    const auto seen = [this](int x, int y) { return (Cell(x, y).sightMask[2] & 1) != 0; };
    struct Case {
        const char* what;
        uint16_t weapon;
        uint16_t transformsInto;
        uint16_t move;
        bool farFromPath, farFromEnd;
    };
    const Case cases[] = {
        {"its own ranges everywhere", kTank, kNoIndex, 6, false, false},
        {"a transforming weapon that can move uses its own", kTank, kTruck, 6, false, false},
        {"unable to move: the lower form along the path, the other at the end", kTank, kTruck, 0, false, true},
        {"the same from the higher form", kTruck, kTank, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sight bits left by the last case would otherwise count as seen in this one.
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x)
                Cell(x, y).sightMask[2] = 0;
        Weapon(c.weapon).transformsInto = c.transformsInto;
        Weapon(c.weapon).loadouts[1].move = c.move;
        const uint16_t u = AddParty(1, c.weapon, 0, 0);
        State().actingNation = 1;
        State().sourceX = 0;
        State().sourceY = 0;
        State().afterX = 5;
        State().afterY = 5;
        GetMoveProgress().stepsWalked = 0;
        UpdatePathSighting(c.weapon, 1);
        EXPECT_TRUE(seen(0, 1)) << "beside the start";
        EXPECT_EQ(seen(0, 2), c.farFromPath) << "two hexes from the start";
        EXPECT_TRUE(seen(5, 4)) << "beside the end";
        EXPECT_EQ(seen(5, 2), c.farFromEnd) << "three hexes from the end";
        Party(u).weapon = kNoIndex;
        Weapon(c.weapon).transformsInto = kNoIndex;
    }
}

TEST_F(MoveCommitTest, ResetKeepsTheAnswerWithoutRepair) {
    const uint16_t u = AddParty(1, kTank, 1, 1);
    ASSERT_EQ(SelectMoveParty(u, 1, 1), 1);
    State().answer = 7;
    State().pending = kBattleCommand;
    // The cell words now contradict the record, which still says 1,1. Only the reset with 1 may
    // put them right.
    Cell(1, 1).party = kNoIndex;
    Cell(5, 5).party = u;
    ResetMoveState(0);
    EXPECT_EQ(State().actingParty, kNoIndex);
    EXPECT_EQ(State().actingNation, kNoNation);
    EXPECT_EQ(State().sourceX, kOffMap);
    EXPECT_EQ(State().targetPartyY, kOffMap);
    EXPECT_EQ(State().selection, kSelectNothing);
    EXPECT_EQ(State().pending, kNoCommand);
    EXPECT_EQ(State().answer, 7);
    EXPECT_EQ(Cell(5, 5).party, u) << "no repair";
    ResetMoveState(1);
    EXPECT_EQ(State().answer, 0);
    EXPECT_EQ(Cell(5, 5).party, kNoIndex) << "the cell words follow the records again";
    EXPECT_EQ(Cell(1, 1).party, u);
}

TEST_F(MoveCommitTest, ClearingTheTargetMarks) {
    ViewCellRecord* view = GetViewCellTable();
    const uint32_t flags = kViewTargetMark | kViewVisible;
    // Copying the bytes makes no assumption about the type or alignment of the flags field. Two
    // bits are set to show that only the target mark goes.
    std::memcpy(&view[65].flags, &flags, sizeof flags);
    SetTargetMarking(1);
    ClearTargetMarks();
    uint32_t left = 0;
    std::memcpy(&left, &view[65].flags, sizeof left);
    EXPECT_EQ(left, uint32_t{kViewVisible});
    EXPECT_EQ(GetTargetMarking(), 0);
}

} // namespace
