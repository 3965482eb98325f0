// The briefing's blinking targets: which parties and sites the player's conditions name, in row
// order, with bad cell words skipped.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "model/game_arenas.h"
#include "net/net_mode.h"
#include "shell/briefing_targets.h"

namespace {

class BlinkTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        for (int y = 0; y < kMapGrid; ++y)
            for (int x = 0; x < kMapGrid; ++x) {
                GetCellPtr(x, y)->party = kNoIndex;
                GetCellPtr(x, y)->site = kNoIndex;
            }
        for (int n = 0; n < kNationCount; ++n) {
            std::memset(&GetNationTable()[n], 0, sizeof(NationRecord));
            GetNationTable()[n].controller = kControllerComputer;
            GetNationTable()[n].allianceMask = static_cast<uint16_t>(1u << n);
        }
        GetNationTable()[1].controller = kControllerPerson; // Red is the player
        GetNationTable()[2].allianceMask |= 2;              // Green and Red are allied
        GetNationTable()[1].allianceMask |= 4;
    }
    void TearDown() override { FreeGameArenas(); }
    void Party(uint16_t u, int x, int y, uint16_t dest, uint16_t target, uint16_t must, uint16_t munition) {
        PartyRecord& p = GetPartyTable()[u];
        p.weapon = 1;
        p.destinationOrTarget = dest;
        p.targetOrSite = target;
        p.mustSurvive = must;
        p.munitionFlags = munition;
        GetCellPtr(x, y)->party = u;
    }
    void Site(uint16_t s, int x, int y, uint16_t type, uint16_t owner, uint16_t key) {
        SiteRecord& site = GetSiteTable()[s];
        site.type = type;
        site.owner = owner;
        site.keySite = key;
        GetCellPtr(x, y)->site = s;
    }
    static std::vector<std::pair<int, int>> Hexes() {
        std::vector<std::pair<int, int>> hexes;
        for (const BlinkTarget& t : CollectBlinkTargets()) hexes.emplace_back(t.x, t.y);
        return hexes;
    }
};

TEST_F(BlinkTargets, TheConditionsNameTheirPartiesAndSitesInRowOrder) {
    Party(210, 10, 0, 1, 0, 0, 0); // a destination party
    Party(211, 3, 1, 0, 0, 1, 0);  // must survive
    Party(212, 4, 1, 0, 5, 0, 1);  // a launched munition with a target: never
    Party(213, 5, 1, 0, 0, 0, 0);  // plays no part
    Site(0, 0, 2, 31, 1, 1);       // a key site
    Site(1, 1, 2, 27, 1, 0);       // Blue's capital: not allied
    Site(2, 2, 2, 27, 3, 0);       // Green's capital: allied
    Site(3, 3, 1, 28, 1, 1);       // a key site under the must-survive party: listed twice
    GetCellPtr(6, 1)->party = 900; // words naming no record
    GetCellPtr(7, 1)->site = 500;
    struct Case {
        uint16_t victory, defeat;
        std::vector<std::pair<int, int>> hexes;
    } cases[] = {
        {8, 0, {{10, 0}, {3, 1}}},
        {0, 1, {{10, 0}, {3, 1}}},
        {2, 0, {{3, 1}, {0, 2}}},
        {1, 0, {{3, 1}, {0, 2}, {1, 2}}},
        {4 | 1, 0, {{10, 0}, {3, 1}, {3, 1}, {0, 2}, {1, 2}}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.victory) + " " + std::to_string(c.defeat));
        GetNationTable()[1].victoryConditions = c.victory;
        GetNationTable()[1].defeatConditions = c.defeat;
        EXPECT_EQ(Hexes(), c.hexes);
    }
    // Without a person's nation at this machine nothing blinks.
    GetNationTable()[1].victoryConditions = 15;
    GetNationTable()[1].controller = kControllerComputer;
    EXPECT_TRUE(Hexes().empty());
    // A network game's player is the nation this machine plays (its viewing nation).
    GetNationTable()[1].controller = kControllerNetSlot0 + 1;
    GetNationTable()[1].victoryConditions = 8;
    GetMapHeader()->viewingNation = 2;
    SetSingleGame(0);
    const std::vector<std::pair<int, int>> network = Hexes();
    SetSingleGame(1);
    EXPECT_EQ(network, (std::vector<std::pair<int, int>>{{10, 0}, {3, 1}}));
}

TEST_F(BlinkTargets, AtMostTheFirstSixtyFourInRowOrder) {
    for (uint16_t s = 0; s < 70; ++s) Site(s, s % 64, s / 64, 31, 1, 1);
    GetNationTable()[1].victoryConditions = 2;
    const std::vector<std::pair<int, int>> hexes = Hexes();
    ASSERT_EQ(hexes.size(), 64u);
    EXPECT_EQ(hexes.back(), std::make_pair(63, 0));
}

TEST(BlinkPhase, DarkToLightAndBack) {
    const COLORREF expected[8] = {RGB(0, 0, 0),       RGB(127, 127, 127), RGB(223, 223, 223), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(223, 223, 223), RGB(127, 127, 127), RGB(0, 0, 0)};
    for (int phase = 0; phase < 8; ++phase) EXPECT_EQ(BlinkPhaseColor(phase), expected[phase]) << phase;
}

} // namespace
