// The weapon list's model: which weapons it holds, its sorts and their reverse rule, its rows.
#include "panels/weapon_list.h"

#include "platform/codec/cp932.h"
#include "support/panels_fixture.h"

namespace {

class WeaponListTest : public PanelsFixture {
protected:
    // The weapons are chosen so that class, movement and price each give an order different from
    // the slot order. Weapons 3 and 14 share movement 5 to provide a tie.
    void SetUp() override {
        PanelsFixture::SetUp();
        Put(3, "戦闘機", 3, 5, 900);
        Put(5, "戦車", 20, 3, 400);
        Put(9, "歩兵", 34, 2, 100);
        Put(12, "ミサイル基地", 28, 0, 0); // site-bound: no price
        Put(14, "ヘリ", 11, 5, 650);
    }
    void Put(uint16_t index, const char* name, uint16_t cls, uint16_t move, uint16_t price) {
        WeaponRecord& w = PutWeapon(index, name, cls);
        // Movement is written to loadout 1 and not 0, so a row is right only if it follows
        // initialLoadout.
        w.initialLoadout = 1;
        w.loadouts[1].move = move;
        w.price = price;
    }
    // Builds the entries anew for each call, so every sort starts from slot order and none depends
    // on an earlier one.
    static std::vector<int> Order(int column, int reverse) {
        std::vector<WeaponListEntry> entries = BuildWeaponEntries();
        SortWeaponEntries(entries, column, reverse);
        std::vector<int> weapons;
        for (const WeaponListEntry& e : entries) weapons.push_back(e.weapon);
        return weapons;
    }
};

TEST_F(WeaponListTest, HoldsOnlyWeaponsWithAClassAndAPrice) {
    const std::vector<WeaponListEntry> entries = BuildWeaponEntries();
    // Five weapons were put, but number 12 has price 0 and drops out. The free slots drop out
    // through their class 0xFFFF.
    ASSERT_EQ(entries.size(), 4u);
    const uint16_t weapons[] = {3, 5, 9, 14};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].weapon, weapons[i]);
        // The serial counts the listed entries from 0 and is not the slot: weapon 9 has serial 2.
        EXPECT_EQ(entries[i].serial, i);
    }
    // The row shows the serial plus one, then class name, weapon name, movement padded to two
    // places and price, with a tab after each, the last one included.
    EXPECT_EQ(Cp932ToUtf8(FormatWeaponRowText(entries[1])), "2\t偵察車\t戦車\t 3\t400\t");
}

TEST_F(WeaponListTest, EveryColumnSortsBothWays) {
    // Column 1 compares class codes: 3, 11, 20 and 34 give weapons 3, 14, 5, 9. Column 4 compares
    // prices: 100, 400, 650 and 900 give 9, 5, 14, 3.
    const struct { int column, reverse; std::vector<int> weapons; } cases[] = {
        {0, 0, {3, 5, 9, 14}},  {0, 1, {14, 9, 5, 3}}, {1, 0, {3, 14, 5, 9}}, {1, 1, {9, 5, 14, 3}},
        {3, 0, {9, 5, 3, 14}},  {4, 0, {9, 5, 14, 3}}, {4, 1, {3, 14, 5, 9}},
    };
    for (const auto& c : cases) EXPECT_EQ(Order(c.column, c.reverse), c.weapons) << c.column << " " << c.reverse;
    // Names are compared by their CP932 bytes. Weapon 14 is the only listed one that starts with
    // katakana, whose lead byte is below those of kanji.
    const std::vector<int> names = Order(2, 0);
    EXPECT_EQ(names.front(), 14) << "katakana before kanji in CP932";
    const std::vector<int> moves = Order(3, 0);
    EXPECT_TRUE((moves[2] == 3 && moves[3] == 14) || (moves[2] == 14 && moves[3] == 3)) << "equal keys in either order";
}

TEST_F(WeaponListTest, ASecondClickTurnsTheOrderAndAnotherColumnStartsAscending) {
    // The sort state is used without a list here: a click on the current column flips the
    // direction, and a click on another one clears it.
    WeaponSort sort;
    sort.Click(4);
    EXPECT_EQ(sort.reverse, 0);
    sort.Click(4);
    EXPECT_EQ(sort.reverse, 1) << "price twice: descending";
    sort.Click(2);
    EXPECT_EQ(sort.column, 2);
    EXPECT_EQ(sort.reverse, 0) << "the name column starts ascending again";
}

} // namespace
