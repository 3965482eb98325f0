// Turn statistics: setters, adders, sums, and the bounds of the table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "rules/nation_income.h"
#include "rules/turn_stats.h"
#include "tests/rules/tiny_map.h"
#include "tests/support/packed_value.h"

namespace {

constexpr uint16_t kPlains = 1;

class TurnStatsTest : public TinyMapTest {
  public:
    // The table is storage that outlives a single test, so it is cleared here before each one.
    // Turn 5 becomes the current turn, which is why the writers below are checked at Stats(n, 5).
    void SetUp() override {
        TinyMapTest::SetUp();
        MakeMap(16, kPlains);
        ClearTurnStats();
        Header().turn = 5;
    }
    // Computes the place independently of GetTurnStatsRecord: 101 records for turns 0 to 100 of
    // nation 1, then nation 2 and so on, so nation 2 at turn 5 is record 106. Nothing is
    // range-checked, so pass nations 1 to 4 and turns 0 to 100.
    TurnStatsRecord& Stats(int nation, int turn) { return GetTurnStatsTable()[(nation - 1) * 101 + turn]; }
    // Compares raw bytes over all 404 records, so a stray write to any field shows, including one
    // that no test names.
    bool TableIsZero() {
        const auto* bytes = reinterpret_cast<const uint8_t*>(GetTurnStatsTable());
        for (size_t i = 0; i < 4 * 101 * sizeof(TurnStatsRecord); ++i)
            if (bytes[i])
                return false;
        return true;
    }
};

TEST_F(TurnStatsTest, RecordOfTheNationAndTheCurrentTurn) {
    EXPECT_EQ(SetTurnIncome(2, 777), 1);
    EXPECT_EQ(Value(Stats(2, 5).income), 777);
    EXPECT_EQ(GetTurnStatsRecord(2, 5), &Stats(2, 5));
    EXPECT_EQ(GetTurnStatsRecord(4, 100), &Stats(4, 100));
    // Without the range check this would be record 404, one past the end, and turn -1 of nation 1
    // would be the record before the table.
    EXPECT_EQ(GetTurnStatsRecord(4, 101), nullptr);
    EXPECT_EQ(GetTurnStatsRecord(0, 1), nullptr);
    EXPECT_EQ(GetTurnStatsRecord(1, -1), nullptr);
}

TEST_F(TurnStatsTest, NothingIsWrittenOutsideNations1To4AndTurns0To100) {
    // Three of the writers answer 0 when they refuse. The others return nothing that is checked
    // here, so only the zero table at the end shows that they wrote nothing.
    const std::vector<std::function<void(int)>> writers = {
        [](int n) { EXPECT_EQ(SetTurnIncome(n, 5), 0); },
        [](int n) { EXPECT_EQ(SetTurnSiteCount(n), 0); },
        [](int n) { EXPECT_EQ(SetTurnPartyTotals(n), 0); },
        [](int n) { RecordTurnStats(n); },
        [](int n) { RecordTurnStatsNoIncome(n); },
        [](int n) { AddCombatKills(n, 3); },
        [](int n) { AddLostStrength(n, 3, kTank); },
        [](int n) { AddLostParties(n, 1); },
        [](int n) { AddKilledParties(n, 1); },
        [](int n) { AddSpentFunds(n, 100); },
        [](int n) { AddSitesLost(n, 1); },
    };
    // Gives nation 1 something to count, so a record wrongly written for it would not be zero by
    // chance.
    AddParty(1, kTank, 1, 1);
    Nation(1).sitesOwned[0] = 1;
    for (int nation : {0, 5, 255}) {
        for (const auto& write : writers)
            write(nation);
    }
    // Unchecked, turn 101 of nation 1 would land on turn 0 of nation 2, still inside the table,
    // which is why the whole table is inspected.
    Header().turn = 101; // a turn the table has no record for
    for (int nation = 1; nation <= 4; ++nation) {
        for (const auto& write : writers)
            write(nation);
    }
    EXPECT_TRUE(TableIsZero());
    // The last turn and the last nation are still accepted, so the bound is not one too tight.
    Header().turn = 100;
    EXPECT_EQ(SetTurnIncome(4, 9), 1);
    EXPECT_EQ(Value(Stats(4, 100).income), 9);
}

TEST_F(TurnStatsTest, PartyTotalsCountEveryHeldWeaponWithStrength) {
    const uint16_t a = AddParty(3, kTank, 1, 1);
    // A carried party and one without a place on the map both count. The wiped-out party is
    // dropped for its zero strength, leaving 3 of the nation's 4.
    const uint16_t carried = AddParty(3, kRifles, 1, 1);
    Party(carried).status = kPartyCarried;
    AddParty(3, kJet, 255, 255); // not placed yet
    const uint16_t wiped = AddParty(3, kTank, 2, 2);
    Party(wiped).strength = 0;
    Party(a).strength = 7;
    AddParty(2, kTank, 3, 3); // another nation's
    EXPECT_EQ(SetTurnPartyTotals(3), 1);
    EXPECT_EQ(Value(Stats(3, 5).parties), 3);
    EXPECT_EQ(Value(Stats(3, 5).forceValue),
              Weapon(kTank).price * 7 + Weapon(kRifles).price * 10 + Weapon(kJet).price * 10);
}

TEST_F(TurnStatsTest, RecordedIncomeSitesAndParties) {
    AddSite(27, 1, 1, 2);                      // capital 500
    AddSite(30, 2, 2, 2);                      // small city 200
    Site(AddSite(28, 3, 3, 2)).durability = 0; // destroyed: nothing
    AddSite(31, 4, 4, 2);                      // port: nothing
    AddSite(29, 5, 5, 1);                      // another nation's
    // The recorded site count is the sum of this array, 1 + 2 + 4 = 7, not the number of sites
    // placed on the map above.
    Nation(2).sitesOwned[0] = 1;
    Nation(2).sitesOwned[3] = 2;
    Nation(2).sitesOwned[15] = 4;
    AddParty(2, kTank, 6, 6);
    EXPECT_EQ(GetNationIncome(2), 700);
    RecordTurnStats(2);
    EXPECT_EQ(Value(Stats(2, 5).income), 700);
    EXPECT_EQ(Value(Stats(2, 5).sitesOwned), 7);
    EXPECT_EQ(Value(Stats(2, 5).parties), 1);
    // This variant stores 0 over the earlier 700 instead of leaving the income alone, while the
    // other totals are kept up.
    RecordTurnStatsNoIncome(2);
    EXPECT_EQ(Value(Stats(2, 5).income), 0);
    EXPECT_EQ(Value(Stats(2, 5).sitesOwned), 7);
    RecordTurnStats(2 + 256); // the nation is taken as its low 8 bits
    EXPECT_EQ(Value(Stats(2, 5).income), 700);
}

TEST_F(TurnStatsTest, AddersGrowTheirFieldsAndWordsWrap) {
    AddCombatKills(1, 65535);
    // 65535 + 3 is 65538, which leaves 2 in a 16-bit field.
    AddCombatKills(1, 3);
    AddLostStrength(1, 4, kTank);
    // A loss without a weapon still adds to machinesLost, making 5, but has no price, so lostValue
    // stays at four tanks.
    AddLostStrength(1, 1, kNoIndex);
    AddLostParties(1, 2);
    AddKilledParties(1, 3);
    AddSpentFunds(1, 2147483647);
    // 2147483647 + 2 passes the top of the signed 32-bit range and comes out as -2147483647.
    AddSpentFunds(1, 2);
    AddSitesLost(1, 1);
    const TurnStatsRecord& r = Stats(1, 5);
    EXPECT_EQ(r.machinesDestroyed, 2);
    EXPECT_EQ(r.machinesLost, 5);
    EXPECT_EQ(r.lostValue, 4 * Weapon(kTank).price);
    EXPECT_EQ(r.partiesLost, 2);
    EXPECT_EQ(r.partiesDestroyed, 3);
    EXPECT_EQ(r.fundsSpent, -2147483647);
    EXPECT_EQ(r.sitesLost, 1);
    EXPECT_EQ(Value(Stats(1, 4).machinesDestroyed), 0);
    EXPECT_EQ(Value(Stats(2, 5).machinesDestroyed), 0);
}

TEST_F(TurnStatsTest, SumsRunFromTurn0ToTheCurrentTurn) {
    // Turns 0, 3 and 5 add up to 321, with both ends of the range included.
    Stats(2, 0).fundsSpent = 1;
    Stats(2, 3).fundsSpent = 20;
    Stats(2, 5).fundsSpent = 300;
    Stats(2, 6).fundsSpent = 4000; // after the current turn
    // 65535 + 2 wraps to 1 although each record alone fits its field.
    Stats(2, 1).partiesLost = 65535;
    Stats(2, 2).partiesLost = 2;
    Stats(2, 4).partiesDestroyed = 9;
    Stats(3, 4).partiesDestroyed = 50;
    EXPECT_EQ(SumSpentFunds(2), 321);
    EXPECT_EQ(SumLostParties(2), 1) << "16-bit sums wrap";
    EXPECT_EQ(SumKilledParties(2 + 256), 9);
    EXPECT_EQ(SumSpentFunds(0), 0);
    Header().turn = 250; // sums stop at the last record of the table
    // With the turn past the table the sum also takes in turn 6: 321 + 4000 + 50000 = 54321.
    Stats(2, 100).fundsSpent = 50000;
    EXPECT_EQ(SumSpentFunds(2), 54321);
}

TEST_F(TurnStatsTest, ClearEmptiesTheWholeTable) {
    // The last and the first nation's rows are dirtied at their far ends, so a clear that covers
    // part of the table fails.
    Stats(4, 100).sitesLost = 3;
    Stats(1, 0).income = -4;
    EXPECT_EQ(ClearTurnStats(), 1);
    EXPECT_TRUE(TableIsZero());
}

} // namespace
