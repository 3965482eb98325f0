/*
 * Checks the built-in terrain and site tables and the name lookups for nationalities, weapon
 * classes and movement types. The model keeps its names in code page 932 while the expected ones
 * are UTF-8, so small helpers read each name and convert it before the comparison. Numbers are
 * compared field by field, with the type or column in the failure text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/cp932.h"
#include "model/site_types.h"
#include "model/terrain_table.h"
#include "model/weapon_names.h"

namespace {

constexpr uint16_t X = kImpassable;

// Reads the field by its width of 16 bytes, not up to a terminator, before converting it.
std::string Utf8Name(const char* field) { return Cp932ToUtf8(FixedFieldToString(field, 16)); }

TEST(TerrainTableTest, RowsHoldTheirNamesCostsAndDefences) {
    struct Case {
        int type;
        const char* name;
        uint16_t cost[8];
        uint16_t defence[8];
    };
    // Costs and defences are compared at the same column index. The mountain row, type 14, is open
    // to column 0 only, yet columns 2 to 4 still have defences of 45, 45 and 60, so a defence does
    // not imply that the hex can be entered.
    const Case cases[] = {
        {0, "進入禁止", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {8, "深い河", {1, 1, 3, 3, 2, 1, 3, X}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {14, "山岳", {1, X, X, X, X, X, X, X}, {0, 0, 45, 45, 60, 0, 0, 0}},
        {17, "市街地DY", {1, 1, 2, 3, 1, X, X, X}, {0, 0, 20, 20, 45, 0, 0, 0}},
        {31, "港湾", {1, 1, 1, 1, 1, 2, 2, 2}, {0, 0, 30, 30, 40, 0, 0, 0}},
        {38, "ﾐｻｲﾙ基地", {1, 1, 1, 1, 1, X, X, X}, {0, 0, 10, 10, 20, 0, 0, 0}},
        {42, "市街地", {1, 1, 1, 1, 1, X, X, X}, {0, 0, 30, 30, 40, 0, 0, 0}},
    };
    const TerrainTypeRecord* table = GetBuiltInTerrainTable();
    ASSERT_EQ(table, GetBuiltInTerrainTable()); // built once
    for (const Case& c : cases) {
        const TerrainTypeRecord& row = table[c.type];
        EXPECT_EQ(Utf8Name(row.name), c.name) << c.type;
        for (int m = 0; m < 8; ++m) {
            EXPECT_EQ(row.moveCost[m], c.cost[m]) << c.type << " cost " << m;
            EXPECT_EQ(row.defence[m], c.defence[m]) << c.type << " defence " << m;
        }
    }
}

TEST(SiteTypeTableTest, RowsFollowTheSiteTypes) {
    const SiteTypeRecord* rows = LockSiteTypeTable();
    ASSERT_NE(rows, nullptr);
    struct Case {
        int type;
        uint16_t income, range, flags, capacity, group, durability, occupation;
    };
    // The numbers follow the order of the fields in Case. In these rows the occupation points are
    // twice the durability, as in 60 and 30 for type 27.
    const Case cases[] = {
        {27, 500, 6, 3, 6, 10, 30, 60}, {30, 200, 3, 1, 2, 10, 10, 20}, {32, 0, 5, 3, 6, 9, 15, 30},
        {38, 0, 2, 0, 0, 0, 20, 40},    {40, 0, 1, 0, 6, 2, 15, 30},    {41, 0, 5, 1, 6, 10, 30, 60},
        {42, 0, 1, 0, 0, 0, 10, 20},
    };
    for (const Case& c : cases) {
        // The table's first row belongs to kFirstSiteType, so the type is shifted before it serves
        // as an index.
        const SiteTypeRecord& row = rows[c.type - kFirstSiteType];
        EXPECT_EQ(row.income, c.income) << c.type;
        // The sight range is an array in the record, and every element must hold the same expected
        // value.
        for (uint16_t range : row.sightRange) EXPECT_EQ(range, c.range) << c.type;
        EXPECT_EQ(row.stowFlags, c.flags) << c.type;
        EXPECT_EQ(row.capacity, c.capacity) << c.type;
        EXPECT_EQ(row.groupWord, c.group) << c.type;
        EXPECT_EQ(row.durability, c.durability) << c.type;
        EXPECT_EQ(row.occupationPoints, c.occupation) << c.type;
    }
    // Pairs with the lock above; the rows are read only between the two calls.
    ReleaseSiteTypeTable();
}

std::string NationalityName(uint32_t mask) {
    char buffer[17];
    GetNationalityName(mask, buffer, sizeof buffer);
    return Cp932ToUtf8(buffer);
}

// With bits 5 and 21 both set, bit 5 decides the name. Bits from 23 up are ignored, so a mask
// holding only those reads the same as 0.
TEST(WeaponNamesTest, NationalityIsTheLowestOfBitsZeroToTwentyTwo) {
    EXPECT_EQ(NationalityName(1u | 1u << 5), "イギリス");
    EXPECT_EQ(NationalityName(1u << 5 | 1u << 21), "シリア");
    EXPECT_EQ(NationalityName(1u << 6), "サウジアラビア"); // the longest name, 14 bytes
    EXPECT_EQ(NationalityName(1u << 22), "イラク");
    EXPECT_EQ(NationalityName(1u << 23 | 1u << 31), "無所属");
    EXPECT_EQ(NationalityName(0), "無所属");
}

std::string ClassName(int code) {
    char buffer[17];
    GetWeaponClassName(code, buffer, sizeof buffer);
    return Cp932ToUtf8(buffer);
}

// The size can be given smaller than the real buffer, to exercise the cut.
std::string MoveTypeName(int type, size_t size = 17) {
    char buffer[17];
    GetMoveTypeName(type, buffer, size);
    return Cp932ToUtf8(buffer);
}

TEST(WeaponNamesTest, ClassAndMoveTypeNamesAreEmptyOutOfRange) {
    EXPECT_EQ(ClassName(0), "要撃機");
    EXPECT_EQ(ClassName(32), "戦術防空ﾚｰﾀﾞｰ");
    EXPECT_EQ(ClassName(49), "司令部");
    EXPECT_EQ(ClassName(52), "特殊潜航艇");
    // Code 52 is the last class; anything past it or negative gives an empty string.
    EXPECT_EQ(ClassName(53), "");
    EXPECT_EQ(ClassName(0xFFFF), "");
    EXPECT_EQ(ClassName(-1), "");
    EXPECT_EQ(MoveTypeName(0), "高空");
    EXPECT_EQ(MoveTypeName(2), "ｷｬﾀﾋﾟﾗ");
    EXPECT_EQ(MoveTypeName(7), "海中");
    EXPECT_EQ(MoveTypeName(8), "");
    EXPECT_EQ(MoveTypeName(-1), "");
    // Six bytes leave five for text: two double-byte characters take four, and half of a third
    // must not fill the fifth.
    EXPECT_EQ(MoveTypeName(5, 6), "水陸"); // a small buffer keeps whole characters
}

} // namespace
