// Sighting under the fog of war, and who plays and who is allied with whom.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

namespace {

constexpr uint16_t kPlains = 1;
constexpr uint16_t kFortress = 41; // sighting range 5 for every class

// Gives each test a 16 x 16 plains map with fog on and nation 1 played by a person. Sight is kept
// per cell as six words, one for each target class, in which bit n - 1 stands for nation n.
class SightingTest : public TinyMapTest {
  protected:
    void SetUp() override {
        TinyMapTest::SetUp();
        // MakeMap turns the fog off and makes all nations absent, so the fog and the nation have
        // to be set after it. Tests that call MakeMap again must repeat both.
        MakeMap(16, kPlains);
        Header().fogOfWar = 1;
        SetNation(1, kControllerPerson);
    }
    // How many hexes nation n sees for target class c.
    int SeenCount(int nation, int targetClass) {
        int count = 0;
        // The loop runs over the whole 64 x 64 grid, not just the map, so a mark outside the map
        // would raise the count too.
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x)
                count += IsHexSeenByNation(x, y, nation, targetClass);
        return count;
    }
    // 1 when every hex of the map within r of (x, y) is seen by the nation for class c, and no other.
    void ExpectSeenDisc(int nation, int targetClass, int x, int y, int r) {
        // Cells beyond the map are checked as well and must be unseen. A failed ASSERT_EQ leaves
        // only this helper, so the calling test goes on with its next line.
        for (int cy = 0; cy < kMapGrid; ++cy)
            for (int cx = 0; cx < kMapGrid; ++cx) {
                const bool inside = cx < GetMapSize() && cy < GetMapSize() && HexDistance(x, y, cx, cy) <= r;
                ASSERT_EQ(IsHexSeenByNation(cx, cy, nation, targetClass), inside ? 1 : 0) << cx << "," << cy;
            }
    }
};

TEST_F(SightingTest, FogOffEveryHexIsSeen) {
    Header().fogOfWar = 0;
    ComputeSighting();
    // With the fog off the four nation bits are set even in the grid's last corner, far outside
    // the 16 x 16 map, and for the last class.
    EXPECT_EQ(Cell(63, 63).sightMask[5], 0x0F);
    EXPECT_EQ(IsHexSeenByNation(40, 50, 3, 4), 1);
    // A packed position holds x in the low 16 bits and y above them, so this is hex (40, 50).
    EXPECT_EQ(IsPosSeenByNation(40 + 50 * 65536, 3), 1);
}

TEST_F(SightingTest, PartySightsItsWeaponRangePerClass) {
    // Only class 2 gets a range. The other classes have range 0, which still covers the party's
    // own hex, as the disc of radius 0 below checks.
    for (int c = 0; c < 6; ++c)
        Weapon(kTank).sight[c] = static_cast<uint16_t>(c == 2 ? 3 : 0);
    AddParty(1, kTank, 6, 7);
    ComputeSighting();
    ExpectSeenDisc(1, 2, 6, 7, 3);
    ExpectSeenDisc(1, 4, 6, 7, 0);
    // Hex (9, 7) is 3 away from (6, 7) along the row and seen for class 2 alone, which is enough
    // for kAnyTargetClass. Hex (10, 7) is 4 away and stays unseen.
    EXPECT_EQ(IsHexSeenByNation(9, 7, 1, kAnyTargetClass), 1);
    EXPECT_EQ(IsPosSeenByNation(10 + 7 * 65536, 1), 0);
}

TEST_F(SightingTest, RangeStopsAtTheMapSize) {
    // The map now ends at column and row 4, while a range of 4 from (3, 3) would reach column 7.
    // Fog and nation are set again because MakeMap resets them.
    MakeMap(5, kPlains);
    Header().fogOfWar = 1;
    SetNation(1, kControllerPerson);
    AddParty(1, kTank, 3, 3);
    for (int c = 0; c < 6; ++c)
        Weapon(kTank).sight[c] = 4;
    ComputeSighting();
    ExpectSeenDisc(1, 0, 3, 3, 4);
    // Hex (5, 3) is only 2 away from the party, but it lies one column past the map, so its word
    // must stay 0.
    EXPECT_EQ(Cell(5, 3).sightMask[0], 0);
}

// The row runs of AddSighting against the hex distance, on both row parities, at the map's edges
// and corners, on a full and on a small map.
TEST_F(SightingTest, SightedHexesAreThoseWithinTheHexDistance) {
    struct Case {
        int mapSize, x, y, range;
    };
    // The last case sights from x = 20, outside a map of 16. Hex (15, 3) is 5 away and so within
    // the range of 6: a centre off the map still marks the hexes on it.
    const Case cases[] = {{16, 6, 7, 3},  {16, 6, 8, 3},   {16, 0, 0, 5},    {16, 15, 15, 4},
                          {16, 15, 0, 6}, {16, 0, 15, 7},  {16, 7, 7, 0},    {16, 8, 3, 1},
                          {9, 5, 6, 8},   {64, 63, 62, 9}, {64, 31, 33, 12}, {16, 20, 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapSize) + ": " + std::to_string(c.x) + "," + std::to_string(c.y) +
                     " r " + std::to_string(c.range));
        MakeMap(c.mapSize, kPlains);
        Header().fogOfWar = 1;
        SetNation(1, kControllerPerson);
        // Each class its own range, 0 (the hex itself) among them.
        const int r = c.range;
        // For r = 5 the ranges are 5, 0, 2, 6, 1 and 3; for r = 0 they are 0, 0, 0, 1, 1 and 2.
        // Since the ranges differ within one call, a mark written to the wrong class's word shows
        // up.
        const uint16_t ranges[6] = {
            static_cast<uint16_t>(r),     0, static_cast<uint16_t>(r / 2),
            static_cast<uint16_t>(r + 1), 1, static_cast<uint16_t>(r > 2 ? r - 2 : 2)};
        // Mask 0x11 holds nation 1's bit and bit 4, which belongs to no nation. The last loop of
        // the case checks that bit 4 never reaches a cell.
        AddSighting(c.x, c.y, ranges, 0x11);
        for (int targetClass = 0; targetClass < 6; ++targetClass) {
            SCOPED_TRACE("class " + std::to_string(targetClass));
            ExpectSeenDisc(1, targetClass, c.x, c.y, ranges[targetClass]);
        }
        for (int cy = 0; cy < kMapGrid; ++cy)
            for (int cx = 0; cx < kMapGrid; ++cx)
                for (int targetClass = 0; targetClass < 6; ++targetClass)
                    ASSERT_EQ(Cell(cx, cy).sightMask[targetClass] & ~0x1, 0)
                        << "only nation bits are written";
    }
}

TEST_F(SightingTest, WhatSightsAndWhatDoesNot) {
    struct Case {
        const char* what;
        int siteDurability; // -1: no site; the site is a fortress at (8, 8)
        uint16_t partyStatus;
        bool partyPlaced;
        uint16_t slotsInUse;
        uint16_t controller;
        uint16_t fallTurn;
        int expectedSeen; // hexes of class 0 seen by nation 1
    };
    // A full disc of radius r holds 1 + 3r(r + 1) hexes: 91 for r = 5 and 19 for r = 2. Both fit
    // around (8, 8) on a map of 16, so the edge cuts nothing off. The party's range of 2 is the
    // one DefineWeapon gives to every class.
    const int fortressDisc = 91; // hexes within 5 of an inner hex
    const int partyDisc = 19;    // hexes within 2
    const Case cases[] = {
        {"intact fortress", 30, 0, false, 200, kControllerPerson, 0, fortressDisc},
        {"destroyed fortress", 0, 0, false, 200, kControllerPerson, 0, 0},
        {"party on the map", -1, 0, true, 200, kControllerPerson, 0, partyDisc},
        {"carried party", -1, kPartyCarried, true, 200, kControllerPerson, 0, 0},
        {"stowed party", -1, kPartyStowed, true, 200, kControllerPerson, 0, 0},
        {"party beyond the slots in use", -1, 0, true, 3, kControllerPerson, 0, 0},
        {"fallen nation", 30, 0, true, 200, kControllerPerson, 4, 0},
        {"absent nation", 30, 0, true, 200, kControllerAbsent, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly emptied map, so sites, parties and sight marks of the
        // case before cannot add to the count.
        SetUp();
        Nation(1).controller = c.controller;
        Nation(1).fallTurn = c.fallTurn;
        // With 3 slots in use only slots 0 to 2 count, so the party in slot 5 sees nothing
        // although it stands on the map.
        Nation(1).partySlotsInUse = c.slotsInUse;
        if (c.siteDurability >= 0)
            Site(AddSite(kFortress, 8, 8, 1)).durability = static_cast<uint16_t>(c.siteDurability);
        if (c.partyPlaced) {
            for (int i = 0; i < 5; ++i)
                AddParty(1, kTank, 0, 0); // slots 0 to 4 stand far away...
            // A party in these slots would otherwise see the hexes around (0, 0) and spoil the
            // expected count. Nation 1's slots start at 0, so the slot numbers are also the table
            // indexes.
            for (uint16_t u = 0; u < 5; ++u)
                Party(u).status = kPartyStowed;
            const uint16_t u = AddParty(1, kTank, 8, 8); // ... the one that counts is slot 5
            Party(u).status = c.partyStatus;
        }
        ComputeSighting();
        EXPECT_EQ(SeenCount(1, 0), c.expectedSeen);
    }
}

TEST_F(SightingTest, AlliesShareWhatTheySee) {
    // SetNation adds the nation's own bit, so nations 1 and 2 both end up with mask 0x3, while
    // nation 3 has 0x4 alone. The party's range of 2 covers (5, 5).
    SetNation(1, kControllerPerson, 0x2);
    SetNation(2, kControllerComputer, 0x1);
    SetNation(3, kControllerComputer);
    AddParty(1, kTank, 4, 4);
    ComputeSighting();
    EXPECT_EQ(IsHexSeenByNation(5, 5, 2, 0), 1);
    EXPECT_EQ(IsHexSeenByNation(5, 5, 3, 0), 0);
    // Nation numbers 0 and 5 lie outside 1 to 4 and are answered with 0, even for a hex that
    // others see.
    EXPECT_EQ(IsHexSeenByNation(5, 5, 0, 0), 0);
    EXPECT_EQ(IsHexSeenByNation(5, 5, 5, 0), 0);
}

TEST_F(SightingTest, RecomputeReplacesOnlyTheAllianceOfTheNationOnMove) {
    SetNation(2, kControllerComputer);
    AddParty(1, kTank, 4, 4);
    Cell(12, 12).sightMask[0] = 0x1 | 0x2; // stale sight of nation 1, and nation 2's own
    // Nation 1 is on move and its alliance mask is just 0x1, so only that bit is cleared and
    // computed again. The stale 0x3 becomes 0x2, and the party at (4, 4) marks its neighbour (4,
    // 5) with 0x1.
    RecomputeAllianceSighting();
    EXPECT_EQ(Cell(12, 12).sightMask[0], 0x2);
    EXPECT_EQ(Cell(4, 5).sightMask[0], 0x1);
}

TEST_F(SightingTest, PartySeenByNationOfItsClassOnItsHex) {
    const uint16_t u = AddParty(2, kFrigate, 3, 3); // target class 3
    // The mark is written by hand, with no sighting computed: 0x4 is nation 3's bit in the word
    // for class 3, the frigate's class. Nation 1 has no bit there and so does not see the party.
    Cell(3, 3).sightMask[3] = 0x4;
    EXPECT_EQ(IsPartySeenBy(3, u), 1);
    EXPECT_EQ(IsPartySeenBy(1, u), 0);
    // The hex keeps its mark, yet a carried party cannot be seen on it. An index of kNoIndex is
    // likewise answered with 0.
    Party(u).status = kPartyCarried;
    EXPECT_EQ(IsPartySeenBy(3, u), 0);
    EXPECT_EQ(IsPartySeenBy(3, kNoIndex), 0);
}

TEST_F(SightingTest, WhoIsPlayedByAPersonHere) {
    struct Case {
        int singleGame;
        int ownSlot;
        uint16_t controller;
        int expected;
    };
    // In a single game both person kinds count and the network kinds do not. In a network game
    // only the kind kControllerNetSlot0 plus the own slot counts, so slot 1 does not play
    // kControllerNetSlot0, nor does it play a nation of the kind kControllerPerson.
    const Case cases[] = {
        {1, 0, kControllerNone, 0},         {1, 0, kControllerAbsent, 0},   {1, 0, kControllerPerson, 1},
        {1, 0, kControllerComputer, 0},     {1, 0, kControllerPerson2, 1},  {1, 0, kControllerNetSlot0, 0},
        {0, 1, kControllerNetSlot0 + 1, 1}, {0, 1, kControllerNetSlot0, 0}, {0, 1, kControllerPerson, 0},
        // A joiner not yet told its slot plays nothing, not the second person kind (4 = 5 - 1).
        {0, -1, kControllerPerson2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.singleGame << " " << c.ownSlot << " " << c.controller);
        Seams().singleGame = c.singleGame;
        Seams().ownPlayerNo = c.ownSlot;
        Nation(3).controller = c.controller;
        EXPECT_EQ(IsHumanNation(3), c.expected);
        // The test by nation and the test by controller kind must agree in every case.
        EXPECT_EQ(IsHumanNationKind(c.controller), c.expected);
    }
    EXPECT_EQ(IsHumanNation(0), 0);
    EXPECT_EQ(IsHumanNation(5), 0);
}

TEST_F(SightingTest, AllianceTests) {
    SetNation(1, kControllerPerson, 0x2);
    SetNation(2, kControllerComputer); // one-sided: 2's mask lacks 1's bit
    // The first nation's mask decides, so the answer depends on the order of the arguments: 1 is
    // allied with 2, but 2 is not allied with 1.
    EXPECT_EQ(IsSameOrAlliedNation(1, 2), 1);
    EXPECT_EQ(IsSameOrAlliedNation(2, 1), 0);
    // A nation counts as the same as itself even when it is absent, as nation 3 is here.
    EXPECT_EQ(IsSameOrAlliedNation(3, 3), 1);
    EXPECT_EQ(IsSameOrAlliedNation(1, 5), 0);
    EXPECT_EQ(IsAlliedNation(1, 2), 1);
    EXPECT_EQ(IsAlliedNation(2, 1), 0);
    EXPECT_EQ(IsAlliedNation(0, 1), 0);
    EXPECT_EQ(IsAlliedNation(1, 0), 0);
    EXPECT_EQ(FindHumanNation(), 1);
    Nation(1).controller = kControllerPerson2;
    // The answer 5, one past the last nation, means that none was found. Callers must check for it
    // before using the result as a nation number.
    EXPECT_EQ(FindHumanNation(), 5) << "only kind 2 counts";
}

// Random centres, ranges and map sizes against the hex distance: every word of every cell, over
// garbage in the bits above the nation bits, which stay.
TEST_F(SightingTest, AddSightingMarksExactlyTheHexesInRangeOnRandomCases) {
    // The seed is fixed and the raw output of mt19937 is laid down by the C++ standard, so a
    // failing round number comes up again on the next run.
    std::mt19937 draw(7);
    const int sizes[] = {1, 5, 16, 33, 64, 64};
    const uint16_t farRanges[] = {16, 17, 40, 130, 65535};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int n = sizes[draw() % 6];
        MakeMap(n, kPlains);
        Header().fogOfWar = 1;
        // The low four bits start at 0, so any nation bit found later was set by AddSighting. The
        // random bits above them show whether it overwrites a word instead of adding to it.
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x)
                for (uint16_t& word : Cell(x, y).sightMask)
                    word = static_cast<uint16_t>(draw() & 0xFFF0);
        // About one coordinate in eight is drawn from 0 to 299 and may lie off the map or off the
        // grid. The others lie on the map.
        const int x = draw() % 8 == 0 ? static_cast<int>(draw() % 300) : static_cast<int>(draw() % n);
        const int y = draw() % 8 == 0 ? static_cast<int>(draw() % 300) : static_cast<int>(draw() % n);
        // Ranges beyond the grid only from a hex of the grid (no hex of it is 128 or more away).
        const bool onGrid = x < kMapGrid && y < kMapGrid;
        uint16_t ranges[6];
        for (uint16_t& range : ranges)
            range = onGrid && draw() % 6 == 0 ? farRanges[draw() % 5] : static_cast<uint16_t>(draw() % 17);
        // All 16 bits are random, but only the low four may reach a cell. The expected value
        // therefore takes mask & 0xF.
        const uint16_t mask = static_cast<uint16_t>(draw());
        // AddSighting changes the words in place, so their old values are kept here to compare
        // with.
        uint16_t before[kMapGrid][kMapGrid][6];
        for (int cy = 0; cy < kMapGrid; ++cy)
            for (int cx = 0; cx < kMapGrid; ++cx)
                for (int c = 0; c < 6; ++c)
                    before[cy][cx][c] = Cell(cx, cy).sightMask[c];
        AddSighting(x, y, ranges, mask);
        for (int cy = 0; cy < kMapGrid; ++cy) {
            for (int cx = 0; cx < kMapGrid; ++cx) {
                const bool onMap = cx < n && cy < n;
                for (int c = 0; c < 6; ++c) {
                    const bool inRange = onMap && HexDistance(x, y, cx, cy) <= ranges[c];
                    // The old word stays as it was outside the range and outside the map. With old
                    // word 0xAB10, mask 0x7735 and the hex in range, the result must be 0xAB15.
                    ASSERT_EQ(Cell(cx, cy).sightMask[c], before[cy][cx][c] | (inRange ? mask & 0xF : 0))
                        << "from " << x << "," << y << " at " << cx << "," << cy << " class " << c
                        << " range " << ranges[c] << " map " << n;
                }
            }
        }
    }
}

// The whole recomputation against adding each nation's sighting in turn: random nations,
// alliances, sites and parties, over stale nation bits and other bits that stay.
TEST_F(SightingTest, ComputeSightingMatchesAddingEachNationOnRandomGames) {
    std::mt19937 draw(11);
    const int sizes[] = {3, 16, 40, 64, 64};
    const uint16_t controllers[] = {kControllerNone, kControllerAbsent, kControllerPerson,
                                    kControllerComputer, kControllerComputer};
    // The repeated zeros make a status of 0 more likely than each of the others, so that enough
    // parties really see something.
    const uint16_t statuses[] = {0, 0, 0, kPartyCarried, kPartyStowed, 0x20, 0x02, 0x40};
    for (int game = 0; game < 60; ++game) {
        SCOPED_TRACE(game);
        const int n = sizes[draw() % 5];
        MakeMap(n, kPlains);
        Header().fogOfWar = 1;
        for (int nation = 1; nation <= kNationCount; ++nation) {
            // About one nation in four gets a fully random alliance mask, including bits above the
            // four nations. SetNation adds the own bit in each case, and alliances may be
            // one-sided.
            SetNation(nation, controllers[draw() % 5], static_cast<uint16_t>(draw() % 4 == 0 ? draw() : 0));
            Nation(nation).fallTurn = static_cast<uint16_t>(draw() % 8 == 0 ? 3 : 0);
            Nation(nation).partySlotsInUse = static_cast<uint16_t>(draw() % 6 == 0 ? draw() % 300 : 200);
        }
        // The weapon table is not reset by MakeMap, so the ranges are drawn anew for every game. A
        // range of 70 reaches past the end of a 64 hex row.
        for (uint16_t w = kJet; w <= kSubmarine; ++w)
            for (uint16_t& range : Weapon(w).sight)
                range = static_cast<uint16_t>(draw() % 12 == 0 ? 70 : draw() % 8);
        // The records are written straight into the table and the cells are not told, because the
        // comparison needs only the table. Weapon 700 is not one the fixture defines, and x = 255
        // lies off the grid; both computations must treat such records alike.
        for (int u = 0; u < kPartyCount; ++u) {
            if (draw() % 3 != 0)
                continue;
            PartyRecord& party = Party(static_cast<uint16_t>(u));
            party.weapon = static_cast<uint16_t>(draw() % 20 == 0 ? 700 : kJet + draw() % 8);
            party.x = static_cast<uint16_t>(draw() % 20 == 0 ? 255 : draw() % n);
            party.y = static_cast<uint16_t>(draw() % n);
            party.status = statuses[draw() % 8];
        }
        for (int s = 0; s < 30; ++s) {
            SiteRecord& site = Site(static_cast<uint16_t>(s));
            // A site of type kNoIndex keeps an owner, a place and ranges, so the type alone must
            // mark it as empty. Owner 0 belongs to no nation, and y can run to 69, past the grid.
            site.type = static_cast<uint16_t>(draw() % 5 == 0 ? kNoIndex : kFortress);
            site.owner = static_cast<uint16_t>(draw() % 5);
            site.durability = static_cast<uint16_t>(draw() % 4 == 0 ? 0 : 20);
            site.x = static_cast<uint16_t>(draw() % n);
            site.y = static_cast<uint16_t>(draw() % 70);
            for (uint16_t& range : site.sightRange)
                range = static_cast<uint16_t>(draw() % 7);
        }
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x)
                for (uint16_t& word : Cell(x, y).sightMask)
                    word = static_cast<uint16_t>(draw());
        ComputeSighting();
        std::vector<uint16_t> computed;
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x)
                for (uint16_t& word : Cell(x, y).sightMask) {
                    // The word is saved first and only then loses its nation bits, which makes the
                    // same grid ready for the second computation. The upper 12 bits stay, so the
                    // comparison also shows that ComputeSighting kept them.
                    computed.push_back(word);
                    word &= 0xFFF0;
                }
        // Each call adds its marks to those already there, so after the loop the grid holds the
        // sight of all four nations. This checks that the two ways agree; the shape of the discs
        // is checked by the tests above.
        for (int nation = 1; nation <= kNationCount; ++nation)
            AddNationSighting(nation);
        // The index runs on in the same order of rows, columns and classes in which the words were
        // saved. Changing one loop means changing the other.
        size_t i = 0;
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x)
                for (int c = 0; c < 6; ++c, ++i)
                    ASSERT_EQ(computed[i], Cell(x, y).sightMask[c]) << x << "," << y << " class " << c;
    }
}

TEST(HexGeometryTest, NeighboursAndDistances) {
    struct Case {
        int x, y, direction, nx, ny;
    };
    // Directions 0 and 5 lead to the next row, 2 and 3 to the row before, 1 and 4 along the row.
    // Odd rows lie half a hex to the right, so direction 0 leads from (4, 4) to (3, 5) but from
    // (4, 5) to (4, 6). A step off the grid, or direction 6, gives -1, -1.
    const Case neighbours[] = {
        {4, 4, 0, 3, 5},   {4, 4, 1, 3, 4},     {4, 4, 2, 3, 3},     {4, 4, 3, 4, 3},   {4, 4, 4, 5, 4},
        {4, 4, 5, 4, 5},   {4, 5, 0, 4, 6},     {4, 5, 2, 4, 4},     {4, 5, 3, 5, 4},   {4, 5, 5, 5, 6},
        {0, 0, 1, -1, -1}, {63, 63, 5, -1, -1}, {63, 62, 4, -1, -1}, {3, 3, 6, -1, -1},
    };
    for (const Case& c : neighbours) {
        int nx = 0, ny = 0;
        GetHexNeighbour(c.x, c.y, c.direction, &nx, &ny);
        EXPECT_EQ(nx, c.nx) << c.x << "," << c.y << " d" << c.direction;
        EXPECT_EQ(ny, c.ny) << c.x << "," << c.y << " d" << c.direction;
        // Distance is checked only where a neighbour exists, since -1, -1 is not a hex.
        if (c.nx >= 0) {
            EXPECT_EQ(HexDistance(c.x, c.y, c.nx, c.ny), 1);
        }
    }
    EXPECT_EQ(HexDistance(0, 1, 1, 0), 1);
    EXPECT_EQ(HexDistance(0, 0, 0, 2), 2);
    EXPECT_EQ(HexDistance(0, 0, 5, 0), 5);
    // Four steps cross the four rows and gain at most two columns on the way, from 2 to 4. Column
    // 5 takes one more step, which makes 5, and the way back is as long.
    EXPECT_EQ(HexDistance(2, 2, 5, 6), 5);
    EXPECT_EQ(HexDistance(5, 6, 2, 2), 5);
}

} // namespace
