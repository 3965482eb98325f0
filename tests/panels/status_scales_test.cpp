// The status table's arithmetic: scales from 0 to the funds limit, axis ticks and labels, bar
// lengths, and the pages' data from the game state.
#include "panels/status_pages.h"
#include "panels/status_scales.h"

#include "net/net_mode.h"
#include "rules/turn_stats.h"
#include "support/panels_fixture.h"

namespace {

// Keeps the values of labelled marks in axis order, so a test can compare an axis with a plain
// list; unlabelled ticks are dropped.
std::vector<int> Labels(const std::vector<AxisMark>& marks) {
    std::vector<int> values;
    for (const AxisMark& m : marks)
        if (m.labelled) values.push_back(m.value);
    return values;
}

// The maximum is 50, 100 or 200, and a limit belongs to the smaller scale: 50 stays at 50 while 51
// moves to 100. Larger counts, such as 999, stay at 200.
TEST(StatusScales, SiteScaleDoublesToTwoHundredFromAFreshStartEveryTime) {
    const struct { int largest, maximum, interval, step; } cases[] = {
        {0, 50, 10, 5}, {50, 50, 10, 5}, {51, 100, 25, 5}, {100, 100, 25, 5}, {101, 200, 50, 10}, {999, 200, 50, 10}};
    for (const auto& c : cases) {
        const SiteScale s = ChooseSiteScale(c.largest);
        EXPECT_EQ(s.maximum, c.maximum) << c.largest;
        EXPECT_EQ(s.labelInterval, c.interval) << c.largest;
        EXPECT_EQ(s.tickStep, c.step) << c.largest;
    }
    // The answer is dropped on purpose: this call only shows that choosing 200 leaves nothing
    // behind that would change the scale for 80.
    ChooseSiteScale(500);
    const SiteScale after = ChooseSiteScale(80);
    EXPECT_EQ(Labels(AxisMarks(43, 244, after.maximum, after.tickStep, after.labelInterval)), (std::vector<int>{25, 50, 75, 100}))
        << "a paint after one at 200 still labels its axis";
}

TEST(StatusScales, GraphScaleGrowsToHundredTurnsAndPicksTheFirstMaximumNotBelowTheData) {
    GraphScale s;
    // The scale is handed back in, as from one paint to the next, so the turn range grows from 50
    // to 100 and then holds.
    s = ChooseGraphScale(s, 50, 0);
    EXPECT_EQ(s.turnsShown, 50);
    s = ChooseGraphScale(s, 51, 0);
    EXPECT_EQ(s.turnsShown, 100);
    EXPECT_EQ(s.labelInterval, 25);
    EXPECT_EQ(Labels(AxisMarks(3, 204, s.turnsShown, s.tickStep, s.labelInterval)), (std::vector<int>{25, 50, 75, 100}));
    s = ChooseGraphScale(s, 101, 0);
    EXPECT_EQ(s.turnsShown, 100) << "never past 100";
    const struct { int largest, maximum; } maxima[] = {
        {0, 100}, {100, 100}, {101, 200}, {401, 600}, {1001, 1500}, {4000, 5000}, {6000, 6000}, {99999, 6000}};
    // Starts from an empty scale each time, so no earlier maximum can carry over into the next
    // case.
    for (const auto& m : maxima) EXPECT_EQ(ChooseGraphScale(GraphScale{}, 1, m.largest).yMaximum, m.maximum) << m.largest;
}

TEST(StatusScales, GraphHeightsStayOnThePlotAndAxisTicksFollowTheFactor) {
    // Heights are value x 200 / maximum, truncated and held to 0 to 200: 1499 of 1500 gives 199,
    // while 9000 of 6000 stops at 200 and -5 at 0.
    const struct { int value, maximum, height; } heights[] = {
        {1500, 1500, 200}, {750, 1500, 100}, {1499, 1500, 199}, {50, 100, 100}, {0, 6000, 0}, {9000, 6000, 200}, {-5, 100, 0}};
    for (const auto& h : heights) EXPECT_EQ(GraphHeight(h.value, h.maximum), h.height) << h.value << "/" << h.maximum;
    // The factor is in tenths of a pixel per unit, which keeps the arithmetic whole: 7 units at 40
    // are 7 x 40 / 10 = 28 pixels.
    EXPECT_EQ(AxisFactor(43, 244, 50), 40);
    EXPECT_EQ(BarLength(50, 40), 200);
    EXPECT_EQ(BarLength(7, 40), 28);
    const std::vector<AxisMark> marks = AxisMarks(43, 244, 50, 5, 10);
    EXPECT_EQ(Labels(marks), (std::vector<int>{10, 20, 30, 40, 50}));
    ASSERT_GE(marks.size(), 3u);
    EXPECT_EQ(marks[1].x, 43);
    // One tick step of 5 units is 5 x 40 / 10 = 20 pixels to the right of the axis start at 43.
    EXPECT_EQ(marks[2].x, 63);
    for (const AxisMark& m : marks)
        if (m.labelled) {
            // A label moves left by its number of digits to sit about its tick: two digits shift
            // by 6.
            EXPECT_EQ(m.labelX, m.x - (m.value >= 100 ? 12 : m.value >= 10 ? 6 : 4));
        }
}

class StatusPagesTest : public PanelsFixture {};

TEST_F(StatusPagesTest, SiteAndPartyCategories) {
    const struct { int type, category; } sites[] = {{32, 0}, {31, 1}, {38, 2}, {41, 2}, {40, 3}, {33, 3}, {27, 4}, {42, 4}, {26, -1}, {43, -1}};
    for (const auto& s : sites) EXPECT_EQ(SiteCategoryOfType(s.type), s.category) << s.type;
    // Classes do not fall into unbroken ranges: 17 and 33 share category 2, yet 27 between them is
    // 5 and 31 has none.
    const struct { int cls, category; } classes[] = {{0, 0}, {10, 0}, {11, 1}, {16, 1}, {17, 2}, {33, 2}, {50, 2}, {34, 3},
                                                     {36, 4}, {52, 4}, {27, 5}, {49, 5}, {31, -1}, {35, -1}, {53, -1}};
    for (const auto& c : classes) EXPECT_EQ(PartyCategoryOfClass(c.cls), c.category) << c.cls;
    NationRecord& n = GetNationTable()[1];
    n.sitesOwned[0] = 2;  // capital
    n.sitesOwned[15] = 3; // urban area
    n.sitesOwned[5] = 1;  // airport
    // sitesOwned is indexed by type less 27, so entries 0 and 15 are types 27 and 42. Both fall in
    // category 4, which adds up to 2 + 3 = 5.
    EXPECT_EQ(SiteCategoryCount(2, 4), 5);
    EXPECT_EQ(SiteCategoryCount(2, 0), 1);
    EXPECT_EQ(LargestSiteCount(), 5);
    GetMapHeader()->sitesInPlay[4] = 7; // ports
    // Nation 0 reads the map's sitesInPlay instead of a nation's own counts.
    EXPECT_EQ(SiteCategoryCount(0, 1), 7);
}

TEST_F(StatusPagesTest, OnlyPartiesThePersonSeesCountAndNoneWithoutAPerson) {
    PutWeapon(1, "jet", 3).targetClass = 0;
    PutParty(200, 1, "seen", 4, 4);
    PutParty(201, 1, "fog", 5, 5);
    // Only the cell at (4, 4) is marked as seen, so the party at (5, 5) must stay uncounted in the
    // checks below.
    GetCellPtr(4, 4)->sightMask[0] = 1;
    EXPECT_EQ(VisiblePartyCounts(2)[0], 0) << "no person plays";
    GetNationTable()[0].controller = kControllerPerson;
    EXPECT_EQ(VisiblePartyCounts(2)[0], 1);
    // A network game counts what the nation this machine plays sees (its viewing nation).
    GetNationTable()[0].controller = kControllerNetSlot0;
    GetMapHeader()->viewingNation = 1;
    SetSingleGame(0);
    // The count is kept in a variable so that the single-game mode is restored before the result
    // is checked.
    const int counted = VisiblePartyCounts(2)[0];
    SetSingleGame(1);
    EXPECT_EQ(counted, 1) << "a network game";
}

TEST_F(StatusPagesTest, AFallenNationsLineEndsTheTurnBeforeItsFall) {
    GetMapHeader()->turn = 10;
    GetNationTable()[2].controller = kControllerComputer;
    GetNationTable()[2].fallTurn = 6;
    for (int turn = 0; turn < 10; ++turn) GetTurnStatsRecord(3, turn)->machinesDestroyed = static_cast<uint16_t>(turn * 10);
    // The largest value still takes in the turns after the fall: 90 comes from turn 9, though the
    // line ends at turn 5.
    EXPECT_EQ(LargestGraphValue(kPageKills), 90);
    const GraphScale scale = ChooseGraphScale(GraphScale{}, 10, 90);
    const std::vector<POINT> points = GraphPoints(kPageKills, 3, scale);
    // A fall in turn 6 leaves turns 0 to 5, six points. The last has value 50 on a scale of 100,
    // so it stands 100 pixels above y 201; its x is 20 pixels right of 3.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[5].x, 5 * 40 / 10 + 3);
    EXPECT_EQ(points[5].y, 201 - 50 * 200 / 100);
    EXPECT_TRUE(GraphPoints(kPageKills, 4, scale).empty()) << "a nation that does not take part";
}

} // namespace
