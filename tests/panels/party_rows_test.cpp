/*
 * Takes a small nation's parties through the row pipeline: BuildPartyRows fills the rows,
 * SortPartyRows reorders them in place, and FormatPartyRowText and PartyRowField make tabbed text
 * and pick a field out of it. The set-up holds three parties that show and two that do not, so
 * filtering and ordering are both visible. Until a sort runs, a row's index equals its slot, and
 * the tests that use rows[slot] directly rely on this.
 */
#include "panels/party_rows.h"

#include <cstring>
#include <vector>

#include "platform/codec/cp932.h"
#include "support/panels_fixture.h"

namespace {

// Nation 1: slots 0, 1 and 3 hold parties, 2 is free, 4 is site-bound, 5 a launched munition.
class PartyRowsTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        PutWeapon(1, "戦車", 20);
        PutWeapon(2, "戦闘機", 3);
        Put(0, 1, "b", 5, 10, 3, 20, 50, 35, 0);
        Put(1, 2, "a", 10, 10, 1, 5, 10, 120, 0x01);
        Put(3, 1, "c", 5, 255, 255, 30, 90, 0, 0x40);
        PutParty(4, 1, "bound", 1, 1).status = kPartySiteBound;
        PutParty(5, 2, "missile", 1, 1).munitionFlags = 1;
    }
    void Put(uint16_t slot, uint16_t weapon, const char* name, uint16_t strength, uint16_t x, uint16_t y,
             uint16_t morale, uint16_t fuel, uint16_t experience, uint16_t status) {
        PartyRecord& p = PutParty(slot, weapon, name, x, y);
        p.strength = strength;
        p.morale = morale;
        p.fuel = fuel;
        p.experience = experience;
        p.status = status;
    }
    // Builds the rows afresh on each call, so a case never starts from the order the previous sort
    // left; ties would otherwise depend on the order of the cases.
    std::vector<int> Sorted(int key, int reverse, int count) {
        PartyRowRecord rows[kPartyRows];
        BuildPartyRows(1, rows);
        SortPartyRows(rows, 1, key, reverse);
        std::vector<int> slots;
        for (int i = 0; i < count; ++i) slots.push_back(rows[i].slot);
        return slots;
    }
};

TEST_F(PartyRowsTest, RowsShowOnlyPartiesOnTheirOwnFeet) {
    PartyRowRecord rows[kPartyRows];
    BuildPartyRows(1, rows);
    EXPECT_EQ(CountShownRows(rows), 3);
    // Slots 4 and 5 do have weapons, but their status and munition flags empty the row; the row
    // still keeps its slot number.
    const uint16_t weapons[] = {1, 2, kEmptyRow, 1, kEmptyRow, kEmptyRow};
    for (uint16_t slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(rows[slot].slot, slot);
        EXPECT_EQ(rows[slot].weapon, weapons[slot]) << slot;
    }
    // Nation 2 has no parties here; 0 and 5 are numbers GetViewNation can answer, so they must
    // give empty rows too.
    for (int nation : {0, 2, 5}) {
        BuildPartyRows(nation, rows);
        EXPECT_EQ(CountShownRows(rows), 0) << nation;
    }
}

struct SortCase {
    int key, reverse;
    std::vector<int> slots; // the first rows after sorting
};

TEST_F(PartyRowsTest, EveryKeySortsOccupiedRowsAheadOfEmptyOnes) {
    const SortCase cases[] = {
        {kSortSlot, 0, {0, 1, 2, 3, 4}},
        {kSortSlot, 1, {199, 198, 197}},        // the slot key sorts empty rows too
        {kSortClass, 0, {1, 0, 3, 2}},
        {kSortClass, 1, {3, 0, 1, 2}},          // equal classes swap when reversed
        {kSortStatus, 0, {0, 1, 3, 2}},
        {kSortPlace, 0, {1, 0, 3, 2}},          // same X: Y decides; off the map (255) last
        {kSortName, 0, {1, 0, 3, 2}},
        {kSortWeaponName, 0, {0, 3, 1, 2}},
        {kSortStrength, 0, {1, 0, 3, 2}},       // descending, ties keep their order
        {kSortStrength, 1, {3, 0, 1, 2}},       // ascending, ties reversed
        {kSortLevel, 0, {1, 0, 3, 2}},
        {kSortMorale, 0, {3, 0, 1, 2}},
        {kSortFuel, 0, {3, 0, 1, 2}},
        {kSortFuel, 1, {1, 0, 3, 2}},
    };
    // The length of the expected list decides how many rows are compared: three for the reversed
    // slot order, otherwise enough to reach at least one empty row.
    for (const SortCase& c : cases) EXPECT_EQ(Sorted(c.key, c.reverse, static_cast<int>(c.slots.size())), c.slots) << c.key << " " << c.reverse;
}

// With several flags set the higher rank wins: 0x0084 ranks 2 although 0x0080 alone ranks 1. The
// bits of 0x1100 add no rank.
TEST_F(PartyRowsTest, StatusRankTakesTheFirstMatchingFlag) {
    const struct { uint16_t flags; int rank; } cases[] = {
        {0x0000, 0}, {0x0080, 1}, {0x0084, 2}, {0x0010, 3}, {0x0024, 3}, {0x0038, 4},
        {0x0009, 5}, {0x0003, 6}, {0x00FF, 7}, {0x1100, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetPartyStatusRank(c.flags), c.rank) << c.flags;
}

TEST_F(PartyRowsTest, RowTextsHoldTheColumnsAsTabbedFields) {
    PartyRowRecord rows[kPartyRows];
    BuildPartyRows(1, rows);
    // The text counts slots from 1, so row 1 begins with "2"; position 255 prints as dashes in the
    // next case.
    EXPECT_EQ(Cp932ToUtf8(FormatPartyRowText(rows[1], 1)), "2\t行動済\t10  1\ta\t戦闘機\t10\tＢ\t5\t10\t0\t   \t");
    EXPECT_EQ(Cp932ToUtf8(FormatPartyRowText(rows[3], 1)), "4\t故障中\t-- --\tc\t戦車\t5\tＥ\t30\t90\t0\t   \t");
    EXPECT_EQ(FormatPartyRowText(rows[2], 1),
              "  3\t------\t-- --\t----------------\t----------------\t--\t--\t--\t---\t--\t---");
    EXPECT_EQ(PartyRowField("a\tbb\t\tc", 1), "bb");
    EXPECT_EQ(PartyRowField("a\tbb\t\tc", 2), "");
    EXPECT_EQ(PartyRowField("a\tbb\t\tc", 3), "c");
    EXPECT_EQ(PartyRowField("a\tbb", 5), "");
}

TEST_F(PartyRowsTest, NamesAreCutAtTheirFieldKeepingCharactersWhole) {
    PartyRecord& p = GetPartyTable()[0];
    const std::string full = Utf8ToCp932("第一戦車大隊の先鋒部");  // 20 bytes: the field holds 16
    // All 16 bytes are filled, so no zero ends the name. Bytes 14 and 15 held the eighth character
    // and are replaced below.
    std::memcpy(p.name, full.data(), sizeof(p.name));
    p.name[14] = 'x';
    p.name[15] = static_cast<char>(0x91); // a lead byte without its trail byte ends the field
    PartyRowRecord rows[kPartyRows];
    BuildPartyRows(1, rows);
    EXPECT_EQ(Cp932ToUtf8(PartyRowField(FormatPartyRowText(rows[0], 1), 3)), "第一戦車大隊のx");
}

} // namespace
