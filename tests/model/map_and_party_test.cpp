/*
 * Checks the map, party and nation queries against arenas allocated afresh for each test. The
 * fixture empties the cells' party words and the parties' weapons, so a test starts with nobody on
 * the map, writes records through the table getters and then calls the query. A party's place is
 * held twice, in its own record and in the cell's party word; the repair test sets the two at odds
 * and shows that the record wins.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/game_arenas.h"
#include "model/nation_queries.h"

namespace {

class MapAndPartyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        // Zero is a real party index, so an empty cell has to be marked with kNoIndex explicitly.
        for (int i = 0; i < kMapGrid * kMapGrid; ++i) GetCellTable()[i].party = kNoIndex;
        for (int i = 0; i < kPartyCount; ++i) GetPartyTable()[i].weapon = kNoIndex;
    }
    void TearDown() override { FreeGameArenas(); }

    // Writes the party's record only and leaves the cell's word alone, so a test can make the two
    // disagree. Any weapon other than the fixture's kNoIndex marks the slot as taken.
    static void PlaceParty(uint16_t u, uint16_t x, uint16_t y, uint16_t status = 0) {
        PartyRecord& party = GetPartyTable()[u];
        party.weapon = 1;
        party.x = x;
        party.y = y;
        party.status = status;
    }
    static uint16_t CellParty(int x, int y) { return GetCellPtr(x, y)->party; }
    static void SetCellParty(int x, int y, uint16_t u) { GetCellPtr(x, y)->party = u; }
};

TEST_F(MapAndPartyTest, PartyIndexGivesItsNation) {
    struct Case {
        uint16_t party, nation;
    };
    // Each nation owns 200 consecutive parties and nations count from 1 here: 599 / 200 + 1 = 3.
    // Index 800 is one past the last party.
    const Case cases[] = {{0, 1}, {199, 1}, {200, 2}, {599, 3}, {799, 4}, {800, kNoIndex}, {kNoIndex, kNoIndex}};
    for (const Case& c : cases) EXPECT_EQ(GetPartyNation(c.party), c.nation) << c.party;
    EXPECT_EQ(IsNoIndex(kNoIndex), 1);
    EXPECT_EQ(IsNoIndex(0), 0);
}

TEST_F(MapAndPartyTest, RepairMovesStrayWordsToTheirPartiesAndClearsTheRest) {
    PlaceParty(5, 3, 4);
    SetCellParty(10, 10, 5); // names a party standing elsewhere
    SetCellParty(3, 4, 7);   // the party's own cell names another index
    SetCellParty(1, 1, 9);   // a free slot
    PlaceParty(12, 2, 2);
    SetCellParty(2, 2, 12);  // correct already
    // A carried or stowed party does not stand on the map, so the stray word goes and its own cell
    // stays empty too.
    PlaceParty(20, 6, 6, kPartyCarried);
    SetCellParty(5, 5, 20);
    PlaceParty(21, 8, 8, kPartyStowed);
    SetCellParty(9, 9, 21);
    PlaceParty(30, kOffMap, kOffMap);
    SetCellParty(7, 7, 30);
    PlaceParty(31, 64, 3);   // a hex just past the grid
    SetCellParty(11, 3, 31);
    SetCellParty(0, 63, 900); // no such party
    PlaceParty(40, 4, 20);
    SetCellParty(4, 5, 40);   // same column, other row

    RepairCellPartyWords();

    EXPECT_EQ(CellParty(10, 10), kNoIndex);
    EXPECT_EQ(CellParty(3, 4), 5);
    EXPECT_EQ(CellParty(1, 1), kNoIndex);
    EXPECT_EQ(CellParty(2, 2), 12);
    EXPECT_EQ(CellParty(5, 5), kNoIndex);
    EXPECT_EQ(CellParty(6, 6), kNoIndex);
    EXPECT_EQ(CellParty(9, 9), kNoIndex);
    EXPECT_EQ(CellParty(8, 8), kNoIndex);
    EXPECT_EQ(CellParty(7, 7), kNoIndex);
    EXPECT_EQ(CellParty(11, 3), kNoIndex);
    EXPECT_EQ(CellParty(0, 63), kNoIndex);
    EXPECT_EQ(CellParty(4, 5), kNoIndex);
    EXPECT_EQ(CellParty(4, 20), 40);
    // Counting over the whole grid also catches words written to cells not named above. The three
    // left are parties 5, 12 and 40.
    int named = 0;
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) named += GetCellTable()[i].party != kNoIndex;
    EXPECT_EQ(named, 3);
}

TEST_F(MapAndPartyTest, NationNameOfSixteenBytesIsTerminated) {
    NationRecord& nation = GetNationTable()[1];
    std::memcpy(nation.name, "ABCDEFGHIJKLMNOP", 16);
    nation.hqX = 0x4141; // the bytes after the name are not part of it
    char buffer[17];
    GetNationName(1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "ABCDEFGHIJKLMNOP");
    // The buffer still holds the previous name, so an index outside 0 to 3 has to write an empty
    // string.
    GetNationName(4, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    GetNationName(-1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST_F(MapAndPartyTest, SiteCountOfMinusOneReadsTheWholeMap) {
    GetMapHeader()->sitesInPlay[3] = 9;
    GetNationTable()[0].sitesOwned[3] = 2;
    GetNationTable()[3].sitesOwned[15] = 4;
    EXPECT_EQ(GetNationSiteCount(-1, 3), 9);
    EXPECT_EQ(GetNationSiteCount(0, 3), 2);
    EXPECT_EQ(GetNationSiteCount(3, 15), 4);
    // Nation 4 and site type 16 are each one past the end and count as 0; a bad type gives 0 even
    // when the whole map is asked for.
    EXPECT_EQ(GetNationSiteCount(4, 3), 0);
    EXPECT_EQ(GetNationSiteCount(0, 16), 0);
    EXPECT_EQ(GetNationSiteCount(-1, -1), 0);
    GetMapHeader()->turn = 17;
    uint16_t turn = 0;
    GetCurrentTurn(&turn);
    EXPECT_EQ(turn, 17);
}

} // namespace
