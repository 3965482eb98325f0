// Victory and defeat of the person's nation, and the predicates around them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rules/victory.h"
#include "rules/war_state.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

namespace {

constexpr uint16_t kPlains = 1;
constexpr uint16_t kCapital = 27;
constexpr uint16_t kFactory = 33;

using Calls = std::vector<std::string>;
// The calls the seams record when a game ends: first the result, 1 for a win or 2 for a defeat,
// then the end of the game. The order matters because whole lists are compared.
const Calls kGoesOn = {};
const Calls kWon = {"result 1", "game over"};
const Calls kLost = {"result 2", "game over"};

// Nation 1 is the person's (kind 2), nation 2 its enemy (computer), nation 3 its ally.
// Each has one ordinary party.
class VictoryTest : public TinyMapTest {
  public:
    // The third argument is an alliance mask with bit n - 1 for nation n: 0x4 on nation 1 names
    // nation 3, and 0x1 on nation 3 names nation 1, so the alliance holds both ways. The table
    // tests call this again for each case.
    void SetUp() override {
        TinyMapTest::SetUp();
        MakeMap(16, kPlains);
        SetNation(1, kControllerPerson, 0x4);
        SetNation(2, kControllerComputer);
        SetNation(3, kControllerComputer, 0x1);
        own = AddParty(1, kTank, 1, 1);
        enemy = AddParty(2, kTank, 9, 9);
        ally = AddParty(3, kTank, 2, 2);
    }
    // Party indices set anew by SetUp. Cases must read them through the fixture and not keep them
    // from an earlier run.
    uint16_t own = 0, enemy = 0, ally = 0;
};

// One change to the starting position and the calls it must lead to. The arrange function gets the
// fixture as an argument because the table is built before the position it will change.
struct VictoryCase {
    const char* what;
    std::function<void(VictoryTest&)> arrange;
    Calls expected;
};

// victoryConditions is a set of bits: 1 for capitals, 2 for key sites, 4 for target parties, 8 for
// destinations. Bit 1 of defeatConditions asks for a must-survive party. The cases also fix the
// order of the tests: survival comes before the last-enemy rule, and that rule still applies when
// the chosen conditions are not met.
TEST_F(VictoryTest, OutcomesByCondition) {
    const VictoryCase cases[] = {
        {"no conditions, both sides standing", [](VictoryTest&) {}, kGoesOn},
        {"no conditions, no enemy party left", [](VictoryTest& t) { t.Party(t.enemy).weapon = kNoIndex; },
         kWon},
        {"no conditions, no own party left although the ally stands",
         [](VictoryTest& t) { t.Party(t.own).weapon = kNoIndex; }, kLost},
        {"an absent nation's party still counts as an enemy",
         [](VictoryTest& t) {
             // A party without a weapon index no longer counts as present. With nation 2's party
             // gone, nation 4's is what keeps the game open.
             t.Party(t.enemy).weapon = kNoIndex;
             t.AddParty(4, kTank, 5, 5);
         },
         kGoesOn},
        {"capitals: enemy capital standing",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             t.AddSite(kCapital, 9, 8, 2);
         },
         kGoesOn},
        {"capitals: enemy capital destroyed",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             // The site record stays in the list, but zero durability is enough for it to count as
             // destroyed.
             t.Site(t.AddSite(kCapital, 9, 8, 2)).durability = 0;
         },
         kWon},
        {"capitals: a neutral capital counts as an enemy",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             t.AddSite(kCapital, 9, 8, 0);
         },
         kGoesOn},
        {"capitals: allied and own capitals do not count",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             t.AddSite(kCapital, 9, 8, 3);
             // Neither site belongs to an enemy, so the condition is met although two capitals
             // stand.
             t.AddSite(kCapital, 3, 8, 1);
         },
         kWon},
        {"capitals: a capital off the map in both coordinates does not count",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             const uint16_t s = t.AddSite(kCapital, 9, 8, 2);
             // Both coordinates must be off the map for the site to be skipped. The next case
             // moves x alone to 64 and leaves y at 8, and that capital still blocks the win.
             t.Site(s).x = 64;
             t.Site(s).y = 70;
         },
         kWon},
        {"capitals: a capital off the map in x only still counts",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             t.Site(t.AddSite(kCapital, 9, 8, 2)).x = 64;
         },
         kGoesOn},
        {"key sites: an enemy key site standing",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 2;
             t.Site(t.AddSite(kFactory, 9, 8, 2)).keySite = 1;
         },
         kGoesOn},
        {"key sites: only allied key sites left",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 2;
             t.Site(t.AddSite(kFactory, 9, 8, 3)).keySite = 1;
             // An enemy factory that is not marked as a key site must not hold back the win.
             t.AddSite(kFactory, 9, 7, 2);
         },
         kWon},
        {"target parties: an enemy target left",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 4;
             t.Party(t.enemy).targetOrSite = 1;
         },
         kGoesOn},
        {"target parties: an enemy site-bound party counts by its site index",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 4;
             const uint16_t u = t.AddParty(2, kRifles, 9, 8);
             t.Party(u).status = kPartySiteBound;
             // For a site-bound party the same field holds a site index, so 7 is read as a nonzero
             // target mark. The enemy tank from SetUp has no mark and would not block the win.
             t.Party(u).targetOrSite = 7;
         },
         kGoesOn},
        {"target parties: none left", [](VictoryTest& t) { t.Nation(1).victoryConditions = 4; }, kWon},
        {"destinations: an own party not yet there",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 8;
             t.Party(t.own).destinationOrTarget = 1;
             // The party stands at 1,1 and has to reach 4,4, so the condition is still open.
             t.Party(t.own).destX = 4;
             t.Party(t.own).destY = 4;
         },
         kGoesOn},
        {"destinations: every destination party there (the ally's too)",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 8;
             t.Party(t.own).destinationOrTarget = 1;
             t.Party(t.own).destX = 1;
             t.Party(t.own).destY = 1;
             t.Party(t.ally).destinationOrTarget = 1;
             // The ally's party already stands at 2,2. Both marked parties are in place, so
             // neither blocks the win.
             t.Party(t.ally).destX = 2;
             t.Party(t.ally).destY = 2;
         },
         kWon},
        {"destinations: no destination party left is a defeat, other conditions met or not",
         [](VictoryTest& t) { t.Nation(1).victoryConditions = 1 | 8; }, kLost},
        {"destinations: a launched munition with a target word is no destination party",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 8;
             t.Party(t.own).destinationOrTarget = 1;
             // The munition flag takes the only marked party out of the count, leaving no
             // destination party at all, which is a defeat.
             t.Party(t.own).munitionFlags = 1;
         },
         kLost},
        {"must survive: none left", [](VictoryTest& t) { t.Nation(1).defeatConditions = 1; }, kLost},
        {"must survive: an ally's must-survive party keeps the game going",
         [](VictoryTest& t) {
             t.Nation(1).defeatConditions = 1;
             t.Party(t.ally).mustSurvive = 1;
         },
         kGoesOn},
        {"must survive is tested before the last-enemy rule",
         [](VictoryTest& t) {
             t.Nation(1).defeatConditions = 1;
             // With no enemy party left the game would be won if the survival test did not come
             // first.
             t.Party(t.enemy).weapon = kNoIndex;
         },
         kLost},
        {"conditions not met fall through to the last-enemy rule",
         [](VictoryTest& t) {
             t.Nation(1).victoryConditions = 1;
             t.AddSite(kCapital, 9, 8, 2);
             // The enemy capital still stands, so the win comes from the last-enemy rule alone.
             t.Party(t.enemy).weapon = kNoIndex;
         },
         kWon},
        {"no nation of kind 2: no test at all",
         [](VictoryTest& t) {
             t.Nation(1).controller = kControllerPerson2;
             // This would be a win for a nation of kind 2, so an empty call list shows that the
             // test was skipped.
             t.Party(t.enemy).weapon = kNoIndex;
         },
         kGoesOn},
    };
    for (const VictoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds nations, parties and the recorded calls. Without it, calls and changes from
        // earlier cases would add to this one.
        SetUp();
        c.arrange(*this);
        // The return value is 1 for a win and for a defeat alike, so the call list has to tell
        // them apart.
        EXPECT_EQ(CheckVictoryConditions(), c.expected.empty() ? 0 : 1);
        EXPECT_EQ(Seams().calls, c.expected);
    }
}

// A computer nation needs a capital to be in play, while the person's nation stays in with either
// a capital or a party. A fall turn or an absent controller rules a nation out whatever it holds.
TEST_F(VictoryTest, NationInPlayChangesNothing) {
    struct Case {
        const char* what;
        int nation;
        uint16_t controller;
        bool capital;
        bool parties;
        uint16_t fallTurn;
        int expected;
    };
    const Case cases[] = {
        {"computer nation with a capital", 2, kControllerComputer, true, true, 0, 1},
        {"computer nation without a capital", 2, kControllerComputer, false, true, 0, 0},
        {"person's nation with parties but no capital", 1, kControllerPerson, false, true, 0, 1},
        {"person's nation with a capital only", 1, kControllerPerson, true, false, 0, 1},
        {"person's nation with nothing left", 1, kControllerPerson, false, false, 0, 0},
        {"fallen nation", 2, kControllerComputer, true, true, 3, 0},
        {"absent nation", 2, kControllerAbsent, true, true, 0, 0},
        {"no nation 0", 0, kControllerComputer, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // For nation 0 the position is set up on nation 2, so the 0 answer comes from the number
        // asked about and not from an empty map.
        const int n = c.nation ? c.nation : 2;
        Nation(n).controller = c.controller;
        Nation(n).fallTurn = c.fallTurn;
        if (c.capital)
            AddSite(kCapital, 5, 5, static_cast<uint16_t>(n));
        if (!c.parties)
            Party(n == 1 ? own : enemy).weapon = kNoIndex;
        // The query must stay free of side effects even where a victory test would report a win.
        // For other nations the line puts back the value already there.
        Party(enemy).weapon = c.nation == 1 ? kNoIndex : Party(enemy).weapon; // a won game for nation 1
        EXPECT_EQ(IsNationInPlay(c.nation), c.expected);
        EXPECT_TRUE(Seams().calls.empty());
    }
    EXPECT_EQ(CanOfferSurrender(), 0);
}

TEST_F(VictoryTest, WarDecided) {
    // No capital is placed in this test, so nation 2 counts as an active opponent without one,
    // unlike in the in-play test above.
    EXPECT_EQ(HasActiveOpponent(1), 1);
    EXPECT_EQ(HasActiveOpponent(3), 1) << "3 is allied with 1 but not with 2";
    EXPECT_EQ(IsWarDecided(), 0);
    // A fall turn removes nation 2, and the two nations that remain are allied, so nobody is left
    // to fight.
    Nation(2).fallTurn = 5;
    EXPECT_EQ(HasActiveOpponent(1), 0);
    EXPECT_EQ(IsWarDecided(), 1);
    // Nation 2 is brought back first, so the second decision can come only from the loss of nation
    // 1's last party.
    Nation(2).fallTurn = 0;
    Party(own).weapon = kNoIndex; // the person's nation is out of play
    EXPECT_EQ(IsWarDecided(), 1);
}

} // namespace
