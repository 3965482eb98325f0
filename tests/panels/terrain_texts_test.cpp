// The terrain window's column of each kind: costs per movement type, doubled defence, the site
// rows, and the weapon behind a click on a missile base or fortress.
#include "panels/terrain_texts.h"

#include <algorithm>

#include "model/site_types.h"
#include "model/terrain_table.h"
#include "platform/codec/cp932.h"
#include "support/panels_fixture.h"

namespace {

class TerrainTextsTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        SetTerrainTypeTable(GetBuiltInTerrainTable());
    }
};

TEST_F(TerrainTextsTest, FortyOneKindsWithoutSeventeen) {
    const auto& kinds = TerrainWindowKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 17), 0);
    EXPECT_EQ(kinds.front(), 1);
    EXPECT_EQ(kinds.back(), 18);
    // Sorting a copy brings equal kinds side by side, where adjacent_find can see them. The
    // original keeps its display order, which starts at 1 and ends at 18.
    std::array<int, kTerrainWindowKinds> sorted = kinds;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "each kind once";
}

TEST_F(TerrainTextsTest, CostsDefenceAndSiteRowsFollowTheTables) {
    // The edits go into a copy, so the built-in table stays as it was. They give kind 3 an
    // impassable cost, a plain cost and a defence whose shown values are known beforehand.
    TerrainTypeRecord table[kTerrainTypeCount];
    std::copy(GetTerrainTypeTable(), GetTerrainTypeTable() + kTerrainTypeCount, table);
    table[3].moveCost[6] = kImpassable;
    table[3].moveCost[2] = 4;
    table[3].defence[2] = 15;
    // A non-zero defence makes sure that the dash of kind 18 comes from the kind and not from a
    // zero value.
    table[18].defence[0] = 9;
    SetTerrainTypeTable(table);
    const TerrainColumn plain = BuildTerrainColumn(3);
    EXPECT_EQ(Cp932ToUtf8(plain.cost[6]), "×") << "impassable";
    // Numbers are padded to three places: cost 4 gives two leading blanks, and defence 15 is
    // doubled to 30 with one.
    EXPECT_EQ(plain.cost[2], "  4");
    EXPECT_EQ(plain.defence[2], " 30") << "defence shown doubled";
    for (const std::string& s : plain.site) EXPECT_EQ(Cp932ToUtf8(s), "－") << "not a site";
    for (const std::string& d : BuildTerrainColumn(18).defence) EXPECT_EQ(Cp932ToUtf8(d), "－") << "kind 18";
    // The site type table begins at kFirstSiteType, so a terrain kind is turned into a row by
    // subtracting it.
    const SiteTypeRecord& fortress = LockSiteTypeTable()[41 - kFirstSiteType];
    const TerrainColumn column = BuildTerrainColumn(41);
    EXPECT_EQ(column.site[0], std::to_string(fortress.sightRange[0])) << "sight is the type row's word 1";
    EXPECT_EQ(column.site[1], std::to_string(fortress.income));
    EXPECT_EQ(column.site[2], std::to_string(fortress.capacity));
    EXPECT_EQ(column.site[3], std::to_string(fortress.durability));
    EXPECT_EQ(column.site[4], std::to_string(fortress.occupationPoints));
    EXPECT_TRUE(BuildTerrainColumn(43).name.empty());
    // Takes the edited table out of use again. The checks above are all EXPECTs, so this line is
    // reached even when one of them fails.
    SetTerrainTypeTable(GetBuiltInTerrainTable());
}

TEST_F(TerrainTextsTest, ClicksOnMissileBasesAndFortressesNameTheirWeapons) {
    // For type 38 the variant is added to 583, so variant 6 gives 589, and variant 7 is past the
    // end and gives 0xFFFF. Types 39 and 27 have no weapon even for variant 0.
    const struct { int type, variant; uint16_t weapon; } cases[] = {
        {38, 0, 583}, {38, 6, 589}, {38, 7, 0xFFFF}, {41, 3, 590}, {39, 0, 0xFFFF}, {27, 0, 0xFFFF}};
    for (const auto& c : cases) EXPECT_EQ(SiteArmamentWeapon(c.type, c.variant), c.weapon) << c.type << " " << c.variant;
}

} // namespace
