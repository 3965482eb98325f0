// The view-cell cache on a small fixture: what each hex shows to the viewer, with fog, site-bound
// parties, picked parties, the reach result and the first turn's viewer.
#include <gtest/gtest.h>

#include "display/view_cells.h"
#include "model/game_arenas.h"
#include "rules/flow_flags.h"
#include "net/net_mode.h"
#include "rules/net_mode.h"

namespace {

constexpr uint16_t kTank = 10;
constexpr uint16_t kRedParty = 200; // parties 200 to 399 are Red's

// Gives each test fresh arenas with no parties or sites. Tests write records through Place and
// SeeAll, which do not touch the view cells; RebuildViewCells must run before a view cell shows
// the change.
class ViewCells : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        MapHeader* h = GetMapHeader();
        // Any turn after the first keeps the special first-turn viewer out of the other tests.
        h->turn = 3;
        // Nation n's sight is bit n - 1 of a mask, so this viewer needs 0x1 and nation 2 has 0x2.
        h->viewingNation = 1;
        h->mapSize = 8;
        NationRecord* nations = GetNationTable();
        // The only person is nation 2 while the viewer is nation 1, so the first-turn test can
        // tell whose sight is used.
        nations[0].controller = kControllerComputer;
        nations[1].controller = kControllerPerson;
        // Index 0 is a real party, so empty slots and cells need kNoIndex rather than zero.
        for (int i = 0; i < kPartyCount; ++i) GetPartyTable()[i].weapon = kNoIndex;
        for (int i = 0; i < kMapGrid * kMapGrid; ++i) {
            CellRecord& c = GetCellTable()[i];
            c.party = kNoIndex;
            c.site = kNoIndex;
            c.siteOwner = 5;
        }
        // Class 2 makes sightMask[2] the mask that decides whether the tank is seen.
        GetWeaponTable()[kTank].targetClass = 2;
        SetComputerActing(0);
    }
    void TearDown() override { FreeGameArenas(); }

    static CellRecord& Cell(int x, int y) { return GetCellTable()[y * kMapGrid + x]; }
    // Links the party to the cell only; the party's own x and y are not set, so these tests rely
    // on the cell's link.
    static void Place(uint16_t index, int x, int y, uint16_t status) {
        PartyRecord& p = GetPartyTable()[index];
        p.weapon = kTank;
        p.strength = 7;
        p.status = status;
        Cell(x, y).party = index;
    }
    // Fills the mask of every target class, so the party's class does not matter.
    static void SeeAll(int x, int y, uint16_t nationBits) {
        for (uint16_t& w : Cell(x, y).sightMask) w = nationBits;
    }
};

TEST_F(ViewCells, VisiblePartyGivesIconTintDigitAndMarks) {
    Place(kRedParty, 2, 3, kPartyActed | kPartyCarrying);
    SeeAll(2, 3, 0x1);
    // Both flags are set before the rebuild to show which one lasts: the target mark is kept,
    // while the reach flag is worked out anew and drops because the reach grid has no mark here.
    GetViewCell(2, 3)->flags = kViewTargetMark | kViewInReach;
    RebuildViewCells();
    const ViewCellRecord& v = *GetViewCell(2, 3);
    EXPECT_EQ(v.weapon, kTank);
    EXPECT_EQ(v.nation, 2);
    EXPECT_EQ(v.strength, 7);
    EXPECT_EQ(v.flags, kViewTargetMark | kViewVisible | kViewActed | kViewCarrying);
}

TEST_F(ViewCells, FogHidesThePartyButKeepsTheTargetMark) {
    Place(kRedParty, 2, 3, 0);
    Cell(2, 3).sightMask[2] = 0x2; // only Red sees it
    GetViewCell(2, 3)->flags = kViewTargetMark;
    RebuildViewCells();
    const ViewCellRecord& v = *GetViewCell(2, 3);
    EXPECT_EQ(v.weapon, kNoIndex);
    EXPECT_EQ(v.nation, 0);
    EXPECT_EQ(v.flags, uint32_t{kViewTargetMark});
}

TEST_F(ViewCells, PartyOutOfItsClassSightShowsOnlyTheHex) {
    Place(kRedParty, 2, 3, 0);
    // One class's bit is enough to show the hex, but the party needs the bit of its own class, 2.
    Cell(2, 3).sightMask[0] = 0x1; // seen in the air class, the tank is ground
    RebuildViewCells();
    EXPECT_EQ(GetViewCell(2, 3)->weapon, kNoIndex);
    EXPECT_EQ(GetViewCell(2, 3)->flags, uint32_t{kViewVisible});
}

TEST_F(ViewCells, SiteBoundPartyDrawsNoIconButGivesItsValues) {
    Place(kRedParty, 4, 4, kPartySiteBound | kPartyActed);
    SeeAll(4, 4, 0x1);
    Cell(4, 4).site = 3;
    Cell(4, 4).siteOwner = 2;
    SiteRecord& site = GetSiteTable()[3];
    for (uint16_t& slot : site.parties) slot = kNoIndex;
    // A single filled slot among empty ones is enough to flag the site as occupied.
    site.parties[5] = 7;
    RebuildViewCells();
    const ViewCellRecord& v = *GetViewCell(4, 4);
    EXPECT_EQ(v.weapon, kNoIndex);
    EXPECT_EQ(v.nation, 2);
    EXPECT_EQ(v.strength, 7);
    EXPECT_EQ(v.flags, kViewVisible | kViewActed | kViewSiteOccupied);
}

TEST_F(ViewCells, SiteUsedThisTurnMarksAnEmptyHexActed) {
    SeeAll(1, 1, 0x1);
    Cell(1, 1).site = 4;
    Cell(1, 1).siteOwner = 0;
    SiteRecord& site = GetSiteTable()[4];
    for (uint16_t& slot : site.parties) slot = kNoIndex;
    site.usedThisTurn = 1;
    RebuildViewCells();
    EXPECT_EQ(GetViewCell(1, 1)->flags, kViewVisible | kViewActed);
}

TEST_F(ViewCells, PickedPartyKeepsItsHexVisibleUnlessTheComputerActs) {
    // No sight bit is set, so the picked status alone makes the hex visible. 0xFFFF asks about the
    // hex in general instead of one target class.
    Place(kRedParty, 5, 5, kPartyPicked);
    EXPECT_EQ(IsCellVisibleToViewer(Cell(5, 5), 0xFFFF), 1);
    SetComputerActing(1);
    EXPECT_EQ(IsCellVisibleToViewer(Cell(5, 5), 0xFFFF), 0);
}

TEST_F(ViewCells, FirstTurnShowsTheFirstHumanNationsSight) {
    Cell(6, 6).sightMask[3] = 0x2; // Red (the person) sees it; Blue is the viewer
    // On turn 3 the viewer's bit 0x1 is missing from mask 3, so the answer is 0. On turn 1 the
    // person's bit 0x2 is used and the same mask answers 1, while class 2, whose mask is empty,
    // stays hidden.
    EXPECT_EQ(IsCellVisibleToViewer(Cell(6, 6), 3), 0);
    GetMapHeader()->turn = 1;
    EXPECT_EQ(IsCellVisibleToViewer(Cell(6, 6), 3), 1);
    EXPECT_EQ(IsCellVisibleToViewer(Cell(6, 6), 2), 0);
    GetNationTable()[1].controller = kControllerComputer; // no person: everything fogged
    EXPECT_EQ(IsCellVisibleToViewer(Cell(6, 6), 0xFFFF), 0);
}

// A network game has no person's nation at this machine (its nation is a network slot's): its
// first turn shows this machine's nation, the viewing nation, or a player would see no party of
// its own until turn 2.
TEST_F(ViewCells, FirstTurnOfANetworkGameShowsThisMachinesNation) {
    NationRecord* nations = GetNationTable();
    nations[0].controller = kControllerNetSlot0;
    nations[1].controller = kControllerNetSlot0 + 1;
    GetMapHeader()->turn = 1;
    GetMapHeader()->viewingNation = 2;
    Place(kRedParty, 6, 6, 0);
    SeeAll(6, 6, 0x2);
    // The mode is global and TearDown only frees the arenas, so it is put back right after the
    // rebuild, before the checks.
    SetSingleGame(0);
    RebuildViewCells();
    SetSingleGame(1);
    EXPECT_EQ(GetViewCell(6, 6)->weapon, kTank);
    EXPECT_EQ(GetViewCell(6, 6)->nation, 2);
}

TEST_F(ViewCells, ReachResultIsShownOnlyWhileAPersonMoves) {
    // The grid is stored row by row, so this index is hex (1, 2).
    GetReachGrid()[2 * kMapGrid + 1].mark = 1;
    RebuildViewCells();
    EXPECT_TRUE(GetViewCell(1, 2)->flags & kViewInReach);
    // Left on at the end; SetUp clears it before the next test of this fixture.
    SetComputerActing(1);
    RebuildViewCells();
    EXPECT_FALSE(GetViewCell(1, 2)->flags & kViewInReach);
}

} // namespace
