// The selected-terrain popup: its texts for a hex with and without a site, and the popup made
// through the window table.
#include "panels/terrain_info.h"

#include "model/site_types.h"
#include "model/terrain_table.h"
#include "platform/codec/cp932.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "support/info_window_fixture.h"

namespace {

class TerrainInfoTest : public InfoWindowFixture {
protected:
    void SetUp() override {
        InfoWindowFixture::SetUp();
        // The popup's texts are looked up by terrain kind, so the table is installed before a test
        // builds them.
        SetTerrainTypeTable(GetBuiltInTerrainTable());
    }
};

TEST_F(TerrainInfoTest, NameAlwaysAndSiteValuesOnlyWithASite) {
    EXPECT_TRUE(BuildTerrainInfoTexts(0, 5, 0xFFFF).empty()) << "terrain 0 shows only the background";
    // Site index 0xFFFF stands for no site, which leaves the name as the single text.
    const std::vector<InfoText> bare = BuildTerrainInfoTexts(3, 5, 0xFFFF);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].at.x, 48);
    // The four values differ from each other, so a value drawn at another one's place would be
    // noticed.
    SiteRecord& site = GetSiteTable()[7];
    site.type = 41;
    site.owner = 2;
    site.income = 120;
    site.durability = 25;
    site.occupationPoints = 44;
    const std::vector<InfoText> fort = BuildTerrainInfoTexts(41, 2, 7);
    ASSERT_EQ(fort.size(), 5u);
    // Entry 0 is the name, so these are compared with entries 1 to 4. The first value comes from
    // the site type's row, found at 41 - kFirstSiteType; the other three come from the record of
    // site 7.
    const struct { long x, y; std::string text; } expected[] = {
        {72, 24, std::to_string(LockSiteTypeTable()[41 - kFirstSiteType].sightRange[0])},
        {116, 24, "120"}, {42, 44, "25"}, {132, 44, "44"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fort[i + 1].at.x, expected[i].x);
        EXPECT_EQ(fort[i + 1].at.y, expected[i].y);
        EXPECT_EQ(fort[i + 1].text, expected[i].text);
    }
    // Site 7 still holds its values here; changing only the owner argument from 2 to 5 drops them
    // and leaves the name.
    EXPECT_EQ(BuildTerrainInfoTexts(41, 5, 7).size(), 1u) << "owner 5: no site";
}

TEST_F(TerrainInfoTest, PopupOpensThroughTheTableWithItsClientSize) {
    ASSERT_EQ(OpenChildWindow(WIN_TERRAININFO), 1);
    HWND popup = GetChildWindow(WIN_TERRAININFO);
    ASSERT_NE(popup, nullptr);
    RECT client{};
    GetClientRect(popup, &client);
    EXPECT_EQ(client.right, kTerrainInfoWidth);
    EXPECT_EQ(client.bottom, kTerrainInfoHeight);
    // Toggling a window that is open closes it, so the table must then report none.
    ToggleChildWindow(WIN_TERRAININFO);
    EXPECT_EQ(IsChildWindow(WIN_TERRAININFO), 0);
}

} // namespace
