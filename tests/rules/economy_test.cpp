// The turn start's economy on small hand-made games: income and the funds cap, the market rate,
// morale, resupply by carrier, site and neighbouring supplier, and replenishment for money.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/cargo.h"
#include "rules/economy_steps.h"
#include "rules/flow_flags.h"
#include "rules/hex_blink.h"
#include "rules/party_supply.h"
#include "rules/replenish.h"
#include "rules/replenish_dialog.h"
#include "rules/turn_stats.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"
#include "tests/support/packed_value.h"

namespace {

// The person's answer to the replenishment dialog.
int gReplenishAnswer = 1;

// Site types as the map stores them. The six from capital to airport are consecutive, which the
// income test uses to place them side by side.
constexpr uint16_t kPlains = 1;
constexpr uint16_t kCapital = 27, kLargeCity = 28, kMiddleCity = 29, kSmallCity = 30;
constexpr uint16_t kPort = 31, kAirport = 32, kFactory = 33, kTunnel = 40, kFortress = 41;
constexpr uint16_t kStockArmament = 1; // the supply trucks' armament of kind 8

// Both nations start under the computer, so purchases go through without a question unless a test
// hands nation 1 to a person. The weapon table is changed freely by the tests, which set the
// values they depend on themselves.
class EconomyTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        MakeMap(8, kPlains);
        SetNation(1, kControllerComputer);
        SetNation(2, kControllerComputer);
        gReplenishAnswer = 1;
        // Whether the computer is acting is a flag outside the game data, so it is put back for
        // each test.
        SetComputerActing(0);
        // The truck becomes a supply vehicle with a stock armament.
        Weapon(kTruck).classCode = 33;
        // The stock is held as the ammunition of this armament slot; a weapon with no armament of
        // kind 8 has nowhere to keep one.
        Weapon(kTruck).armaments[kStockArmament].kind = 8;
        Weapon(kFrigate).capacity = 2;
    }
    void TearDown() override {
        gReplenishAnswer = 1;
        TinyMapTest::TearDown();
    }
    // The economy steps take no arguments and read the nation and turn from the header, so this
    // must come before each of them.
    void OnMove(int nation, int turn) {
        Header().nationOnMove = static_cast<uint16_t>(nation);
        Header().turn = static_cast<uint16_t>(turn);
    }
    // A party of nation 1 at (x, y) short of fuel and ammunition.
    uint16_t Drained(uint16_t weapon, int x, int y) {
        // Both values are lowered, so that a refill shows in fuel and in ammunition alike.
        const uint16_t u = AddParty(1, weapon, x, y);
        Party(u).fuel = 1;
        Party(u).ammo[0] = 0;
        return u;
    }
    // A partial refill counts as not full: fuel must be back at 40 and the first armament at 5.
    // The result is an int to compare directly with the 0 or 1 in the case tables.
    int Full(uint16_t u) { return Party(u).fuel == 40 && Party(u).ammo[0] == 5; }
};

} // namespace

// Stands in for the real dialog, so it has to be outside the unnamed namespace for the rules to
// link to it. It logs the request in the order party, funds remaining, strength, machines added,
// cost, and gives the answer the test chose.
int ShowReplenishDialog(const ReplenishRequest& r) {
    Seams().calls.push_back("replenish dialog " + std::to_string(r.party) + " " + std::to_string(r.fundsRemaining) +
                            " " + std::to_string(r.strength) + " " + std::to_string(r.machinesAdded) + " " +
                            std::to_string(r.cost));
    return gReplenishAnswer;
}
// The same function is defined in the windows' seams; a program can link only one of the two.
void BlinkHex(int x, int y, int count) {
    Seams().calls.push_back("blink " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(count));
}

// Cities pay by type (capital 500, large 400, middle 300, small 200); ports, destroyed cities
// and others' cities pay nothing. Funds never pass 9,999,999, even from a huge figure in a file.
TEST_F(EconomyTest, IncomeIsPaidFromTurnTwoAndCappedWithoutOverflow) {
    // Type minus 27 is the column, so the capital lands at x = 0 and the airport at x = 5.
    for (uint16_t type : {kCapital, kLargeCity, kMiddleCity, kSmallCity, kPort, kAirport})
        AddSite(type, type - 27, 0, 1);
    const uint16_t ruined = AddSite(kLargeCity, 0, 2, 1);
    // Durability 0 is what makes the city a destroyed one. Without it the second large city would
    // raise the income from 1,400 to 1,800.
    Site(ruined).durability = 0;
    AddSite(kCapital, 0, 4, 2);
    // Gives the party count in the statistics something to count.
    AddParty(1, kTank, 5, 5);
    struct Case {
        int turn;
        int32_t before, after;
    } cases[] = {
        {1, 100, 100},                // turn 1 pays nothing
        {2, 100, 1500},               // 500 + 400 + 300 + 200
        {2, 9999990, 9999999},        // capped
        {3, 2147483000, 9999999},     // a file's figure near the 32-bit limit does not wrap
        {2, -2000, -600},
    };
    // The four paying cities yield 1,400 in each case. 9,999,990 + 1,400 is 10,001,390 and is cut
    // to the cap; 2,147,483,000 + 1,400 would exceed the 32-bit maximum of 2,147,483,647, so the
    // sum may not be formed in 32 bits. A debt is simply reduced: -2,000 + 1,400 = -600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        SCOPED_TRACE(c.before);
        // Several cases share turn 2, so the record is emptied to keep one case's figures out of
        // the next.
        ClearTurnStats();
        Nation(1).funds = c.before;
        OnMove(1, c.turn);
        AddNationIncome();
        EXPECT_EQ(Nation(1).funds, c.after);
        EXPECT_EQ(Value(GetTurnStatsRecord(1, c.turn)->income), 1400) << "recorded on turn 1 too";
        EXPECT_EQ(Value(GetTurnStatsRecord(1, c.turn)->parties), 1);
        // Nation 2 owns a capital but is not on move, so it is paid nothing.
        EXPECT_EQ(Nation(2).funds, 0);
    }
}

// rate := (spending x 17 / 10 / income x 100 + rate x 3) / 4, kept within 70 to 200, from turn 4.
TEST_F(EconomyTest, MarketRateFollowsLastTurnsSpending) {
    // The three sites must be added one after another: the loop below reaches them as capital + 0,
    // 1 and 2.
    const uint16_t capital = AddSite(kCapital, 1, 1, 1);
    AddSite(kMiddleCity, 2, 1, 1);
    AddSite(kSmallCity, 3, 1, 1); // income 1,000
    struct Case {
        const char* what;
        int turn;
        int32_t spending;
        int cityDurability;
        uint16_t before, after;
    } cases[] = {
        {"turns 1 to 3 keep the rate", 3, 5000, 100, 100, 100},
        {"spending below the income decays a quarter", 4, 500, 100, 100, 75},
        {"down to 70 at least", 5, 500, 100, 75, 70},
        {"spending 1.7 of the income holds", 4, 1000, 100, 100, 100},
        {"no income: spending itself counts", 4, 100, 0, 100, 200},
        {"huge spending does not wrap", 4, 2000000000, 100, 100, 200},
        {"a rate outside the range from a file", 4, 0, 100, 0, 70},
    };
    // The divisions drop fractions, which decides the results. Spending 500 gives 850 / 1,000 = 0,
    // so the rate is (0 + 300) / 4 = 75; spending 1,000 gives 1,700 / 1,000 = 1, so it is (100 +
    // 300) / 4 = 100. From 75 the result is 225 / 4 = 56, raised to 70. With 2,000,000,000 the
    // product with 17 no longer fits 32 bits, and the result must still end at 200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTurnStats();
        // Durability 0 in all three cities is how a case gets an income of nothing, which must not
        // lead to a division by zero.
        for (int s = 0; s < 3; ++s)
            Site(static_cast<uint16_t>(capital + s)).durability = static_cast<uint16_t>(c.cityDurability);
        Nation(1).marketRate = c.before;
        Header().turn = static_cast<uint16_t>(c.turn - 1);
        // The spending is written to the record of the turn before, and the header moves to the
        // current turn only afterwards. A figure placed in the current turn would not be the one
        // this step uses.
        GetTurnStatsRecord(1, c.turn - 1)->productionSpending = c.spending;
        OnMove(1, c.turn);
        UpdateMarketRate();
        EXPECT_EQ(Nation(1).marketRate, c.after);
    }
}

// Rank bases 0, 20, 50, 100, 170, 250 add 8, 10, 13, 18, 25, 33 (to 30 at most); a party that
// fought gains nothing but loses the flag.
TEST_F(EconomyTest, MoraleRegainedByRankUnlessThePartyFought) {
    struct Case {
        uint16_t experience, morale, status, after;
    } cases[] = {
        {0, 0, 0, 8},          {20, 0, 0, 10},  {50, 0, 0, 13}, {100, 0, 0, 18},
        {170, 0, 0, 25},       {170, 10, 0, 30}, {250, 0, 0, 30},
        {170, 3, kPartyFought, 3},
    };
    // All parties are set up first and regenerated by a single call, so the indices are kept to
    // match each party with its case afterwards.
    std::vector<uint16_t> parties;
    for (const Case& c : cases) {
        // Six parties to a row, so no two share a hex: the seventh goes to (1, 2) and the eighth
        // to (2, 2).
        const uint16_t u = AddParty(1, kTank, 1 + static_cast<int>(parties.size() % 6), 1 + static_cast<int>(parties.size() / 6));
        Party(u).experience = c.experience;
        Party(u).morale = c.morale;
        Party(u).status = c.status;
        parties.push_back(u);
    }
    const uint16_t enemy = AddParty(2, kTank, 7, 7);
    Party(enemy).morale = 0;
    OnMove(1, 2);
    RegenerateParties();
    // Worked cases: experience 170 gives 25, so morale 0 becomes 25, but 10 + 25 = 35 is held at
    // 30. Experience 250 gives 33 and is held at 30 even from 0. The party that fought stays at 3
    // instead of reaching 28.
    for (size_t i = 0; i < parties.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Party(parties[i]).morale, cases[i].after);
        EXPECT_EQ(Party(parties[i]).status & kPartyFought, 0);
    }
    EXPECT_EQ(Party(enemy).morale, 0) << "only the nation on move";
}

// Aboard a carrier, helicopter carrier or HQ; else inside a site; else from the first supplier
// next to it in neighbour order (down-right, right, up-right, up-left, left, down-left).
TEST_F(EconomyTest, ResupplyChain) {
    // Each case arranges its own neighbours through a plain function pointer. Such a lambda can
    // capture nothing, which is why the test object and the party are passed in.
    struct Case {
        const char* what;
        void (*arrange)(EconomyTest&, uint16_t p);
        int refilled;
        int stockAfter; // of the truck on the right, -1 when there is none
    } cases[] = {
        {"aboard a carrier", [](EconomyTest& t, uint16_t p) {
             // The ship is at (6, 6), far from the party's first hex (3, 3), so a refill here
             // cannot come from a neighbour.
             const uint16_t ship = t.AddParty(1, kFrigate, 6, 6);
             t.Weapon(kFrigate).classCode = 42;
             LoadIntoCarrier(p, ship);
         }, 1, -1},
        {"aboard a transport: no refill, not even from a supplier beside it", [](EconomyTest& t, uint16_t p) {
             // The same ship with another class code. The truck stands next to the party's hex
             // with stock to spare, so its untouched 3 shows that being aboard ends the search.
             const uint16_t ship = t.AddParty(1, kFrigate, 6, 6);
             t.Weapon(kFrigate).classCode = 17;
             LoadIntoCarrier(p, ship);
             SetSupplyStock(t.AddParty(1, kTruck, 4, 3), 3);
         }, 0, 3},
        {"stowed in a site", [](EconomyTest& t, uint16_t p) { t.Party(p).status = kPartyStowed; }, 1, -1},
        {"stowed, second kind", [](EconomyTest& t, uint16_t p) { t.Party(p).status = kPartyStowed2; }, 1, -1},
        {"a supplier beside it spends one stock", [](EconomyTest& t, uint16_t) {
             SetSupplyStock(t.AddParty(1, kTruck, 4, 3), 3);
         }, 1, 2},
        {"an empty first supplier ends the search", [](EconomyTest& t, uint16_t) {
             // The right neighbour comes before the left in the search order. The truck on the
             // right has nothing, and the one on the left with 5 is not asked.
             SetSupplyStock(t.AddParty(1, kTruck, 4, 3), 0);
             SetSupplyStock(t.AddParty(1, kTruck, 2, 3), 5);
         }, 0, 0},
        {"an enemy supplier is passed over", [](EconomyTest& t, uint16_t) {
             SetSupplyStock(t.AddParty(2, kTruck, 4, 3), 3);
         }, 0, 3},
        {"not supplied by neighbours", [](EconomyTest& t, uint16_t p) {
             // Only this case replaces the handling value 0x04, which the loop sets before
             // arranging, so the truck beside the party is ignored.
             t.Weapon(t.Party(p).weapon).handling = 0x02;
             SetSupplyStock(t.AddParty(1, kTruck, 4, 3), 3);
         }, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts on a new map, so trucks and ships of the case before cannot supply
        // this one.
        MakeMap(8, kPlains);
        Weapon(kTank).handling = 0x04;
        const uint16_t p = Drained(kTank, 3, 3);
        c.arrange(*this, p);
        OnMove(1, 2);
        RegenerateParties();
        EXPECT_EQ(Full(p), c.refilled);
        if (c.stockAfter >= 0) {
            // The truck is looked up through its hex, since the arranging functions return
            // nothing. In the cases with -1 no truck was placed there.
            EXPECT_EQ(GetSupplyStock(Cell(4, 3).party), c.stockAfter);
        }
    }
}

// Who supplies whom, and a refill that raises no fuel costs no stock.
TEST_F(EconomyTest, SuppliersServeTheirTargetClasses) {
    struct Case {
        uint16_t supplierClass, target, handling;
        // Both the supplier's class and the target's handling count. Class 33 refuses the jet with
        // 0x08 but serves it once 0x10 is added; class 10 serves the jet and not the tank; class
        // 47 serves ship and submarine and not the tank.
        int refilled;
    } cases[] = {
        {33, kTank, 0x08, 1},  {33, kHeli, 0x08, 1},      {33, kJet, 0x08, 0}, {33, kJet, 0x08 | 0x10, 1},
        {10, kJet, 0x04, 1},   {10, kTank, 0x04, 0},      {47, kFrigate, 0x04, 1}, {47, kSubmarine, 0x04, 1},
        {47, kTank, 0x04, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.supplierClass << " to weapon " << c.target);
        MakeMap(8, kPlains);
        // Only the class changes. The stock armament from SetUp stays, so a supplier of any class
        // here can hold its stock of 2.
        Weapon(kTruck).classCode = c.supplierClass;
        Weapon(c.target).handling = c.handling;
        const uint16_t p = Drained(c.target, 3, 3);
        const uint16_t truck = AddParty(1, kTruck, 4, 3);
        SetSupplyStock(truck, 2);
        OnMove(1, 2);
        RegenerateParties();
        EXPECT_EQ(Full(p), c.refilled);
        // A refill costs exactly one of the two, and a refused target costs nothing.
        EXPECT_EQ(GetSupplyStock(truck), c.refilled ? 1 : 2);
    }
    MakeMap(8, kPlains);
    Weapon(kTruck).classCode = 33;
    Weapon(kTank).handling = 0x04;
    const uint16_t p = AddParty(1, kTank, 3, 3);
    // Only the ammunition is emptied and the fuel is left full, unlike in Drained. The refill
    // still happens, but it is not charged to the truck.
    Party(p).ammo[0] = 0;
    const uint16_t truck = AddParty(1, kTruck, 4, 3);
    SetSupplyStock(truck, 2);
    RegenerateParties();
    EXPECT_EQ(Party(p).ammo[0], 5);
    EXPECT_EQ(GetSupplyStock(truck), 2) << "the fuel was full";
}

TEST_F(EconomyTest, SupplyStockNeedsAStockArmament) {
    const uint16_t tank = AddParty(1, kTank, 1, 1);
    const uint16_t truck = AddParty(1, kTruck, 2, 1);
    SetSupplyStock(tank, 7);
    // The tank and the truck are given the same stock, but only the truck has an armament of kind
    // 8. For the tank the call must also leave the ammunition of that slot alone.
    SetSupplyStock(truck, 7);
    EXPECT_EQ(GetSupplyStock(tank), 0);
    EXPECT_EQ(Party(tank).ammo[kStockArmament], 0);
    EXPECT_EQ(GetSupplyStock(truck), 7);
    EXPECT_EQ(GetSupplyStock(kNoIndex), 0);
    SetSupplyStock(kNoIndex, 1);
    Party(tank).loadout = 9; // outside the four loadouts
    // The loadout is used to look up what full means, so one outside the table refuses the refill
    // instead of reading past it.
    EXPECT_EQ(RefillParty(tank), 0);
    EXPECT_EQ(RefillParty(kNoIndex), 0);
}

// Machines up to full strength, the weapon's limit and what the funds pay; a person is asked.
TEST_F(EconomyTest, ReplenishBuysWhatTheFundsPay) {
    struct Case {
        const char* what;
        uint16_t strength, limit;
        int32_t funds;
        int result;
        uint16_t strengthAfter;
        int32_t fundsAfter;
    } cases[] = {
        {"limited by funds", 6, 3, 250, 1, 8, 50},
        {"limited by the weapon", 6, 3, 1000, 1, 9, 700},
        {"limited by full strength", 8, 5, 1000, 1, 10, 800},
        {"cannot pay one", 6, 3, 50, 0, 6, 50},
        {"in debt", 6, 3, -10, 0, 6, -10},
        {"full", 10, 3, 1000, 0, 10, 1000},
        {"above full in a file", 12, 3, 1000, 0, 12, 1000},
        {"weapon refills nothing", 6, 0, 1000, 0, 6, 1000},
    };
    // The number bought is the smallest of three limits. With 250 the funds pay 2, below the
    // weapon's 3 and the 4 missing to 10, so strength goes to 8 and 50 remain. At strength 8 only
    // 2 are missing although the weapon allows 5. At 12 the missing number is negative; nothing is
    // removed and no money comes back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTurnStats();
        Weapon(kTank).price = 100;
        Weapon(kTank).replenishMax = c.limit;
        const uint16_t p = AddParty(1, kTank, 2, 2);
        Party(p).strength = c.strength;
        // Low values for morale and fuel, checked again below: buying machines neither restores
        // nor averages them.
        Party(p).morale = 4;
        Party(p).fuel = 3;
        Nation(1).funds = c.funds;
        EXPECT_EQ(ReplenishParty(p), c.result);
        EXPECT_EQ(Party(p).strength, c.strengthAfter);
        EXPECT_EQ(Nation(1).funds, c.fundsAfter);
        // The money spent is recorded as well as deducted. It is 0 where nothing was bought, also
        // for the nation in debt.
        EXPECT_EQ(Value(GetTurnStatsRecord(1, 1)->fundsSpent), c.funds - c.fundsAfter);
        EXPECT_EQ(Party(p).morale, 4);
        EXPECT_EQ(Party(p).fuel, 3);
        // The party is taken out of play, as the next case places its own on the same hex.
        Party(p).weapon = kNoIndex;
    }
    EXPECT_TRUE(Seams().calls.empty()) << "the computer's nation is not asked";
    EXPECT_EQ(ReplenishParty(kNoIndex), 0);
    EXPECT_EQ(ReplenishParty(900), 0);
}

TEST_F(EconomyTest, PersonIsAskedAndOnlyOkBuys) {
    SetNation(1, kControllerPerson);
    Weapon(kTank).price = 100;
    Weapon(kTank).replenishMax = 3;
    const uint16_t p = AddParty(1, kTank, 2, 5);
    Party(p).strength = 6;
    Nation(1).funds = 1000;
    gReplenishAnswer = 0;
    EXPECT_EQ(ReplenishParty(p), 0);
    // The order matters to the player: the map is centred on the party and its hex blinks before
    // the question appears. The request is worked out in advance: 3 machines at 100 cost 300 and
    // would leave 700 of the 1,000, though nothing is deducted until the answer.
    EXPECT_EQ(Seams().calls,
              (std::vector<std::string>{"centre 2,5 forced", "blink 2,5 1", "replenish dialog 0 700 6 3 300"}));
    EXPECT_EQ(Party(p).strength, 6);
    EXPECT_EQ(Nation(1).funds, 1000);

    Seams().calls.clear();
    // While the computer acts, a person's nation is neither asked nor charged: the result is 0 and
    // the party stays at 6, as the purchase below starts from there.
    SetComputerActing(1);
    EXPECT_EQ(ReplenishParty(p), 0);
    EXPECT_TRUE(CallsStartingWith("replenish dialog").empty()) << "the computer acting for the person";
    SetComputerActing(0);

    // The same request with the other answer. The 3 machines take strength from 6 to 9 and funds
    // from 1,000 to 700.
    gReplenishAnswer = 1;
    EXPECT_EQ(ReplenishParty(p), 1);
    EXPECT_EQ(Party(p).strength, 9);
    EXPECT_EQ(Nation(1).funds, 700);
}

// No message carries the person's answer to the other machines of a network game, so every
// machine buys at once instead of asking on one of them.
TEST_F(EconomyTest, NetworkGamesReplenishWithoutAsking) {
    SetNation(1, kControllerPerson);
    Seams().singleGame = 0;
    Weapon(kTank).price = 100;
    Weapon(kTank).replenishMax = 3;
    const uint16_t p = AddParty(1, kTank, 2, 5);
    Party(p).strength = 6;
    Nation(1).funds = 1000;
    // The answer is set to refuse, so if the dialog were asked after all, the purchase would fail
    // and the checks below with it.
    gReplenishAnswer = 0;
    EXPECT_EQ(ReplenishParty(p), 1);
    EXPECT_TRUE(CallsStartingWith("replenish dialog").empty());
    EXPECT_EQ(Party(p).strength, 9);
    EXPECT_EQ(Nation(1).funds, 700);
}

TEST_F(EconomyTest, SitesAcceptPartiesByKind) {
    struct Case {
        uint16_t siteType, weapon, handling, carriableBy;
        int accepted;
    } cases[] = {
        {kCapital, kTank, 0, 0, 1},      {kSmallCity, kHeli, 0, 0, 1},  {kMiddleCity, kJet, 0, 0, 0},
        {kLargeCity, kJet, 0x10, 0, 1},  {kPort, kFrigate, 0, 0, 1},    {kPort, kSubmarine, 0, 0, 1},
        {kPort, kTank, 0, 0, 0},         {kAirport, kJet, 0, 0, 1},     {kAirport, kHeli, 0, 0, 1},
        {kAirport, kTank, 0, 0, 0},      {kTunnel, kTank, 0, 0, 1},     {kTunnel, kHeli, 0, 0, 0},
        {kFortress, kTank, 0, 0x20, 1},  {kFortress, kTank, 0, 0, 0},   {kFactory, kTank, 0, 0, 0},
    };
    // The party's kind decides first and flags widen it: a jet enters a city only with handling
    // 0x10, and a tank enters a fortress only with carriableBy 0x20. Ports take vessels, airports
    // take aircraft, a tunnel takes the tank but not the helicopter, and the factory refuses the
    // tank.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "site " << c.siteType << " weapon " << c.weapon);
        MakeMap(8, kPlains);
        // Both flags are written even when they are 0, so that a value from an earlier row for the
        // same weapon cannot decide this one.
        Weapon(c.weapon).handling = c.handling;
        Weapon(c.weapon).carriableBy = c.carriableBy;
        const uint16_t site = AddSite(c.siteType, 3, 3, 1);
        const uint16_t p = AddParty(1, c.weapon, 3, 3);
        EXPECT_EQ(SiteAcceptsParty(site, p), c.accepted);
    }
    const uint16_t p = AddParty(1, kTank, 1, 1);
    // The last map has no site 5, so its record is free and must not accept anyone.
    EXPECT_EQ(SiteAcceptsParty(5, p), 0) << "a free site";
    EXPECT_EQ(SiteAcceptsParty(kNoIndex, p), 0);
    EXPECT_EQ(SiteAcceptsParty(0, kNoIndex), 0);
}

// Phase 3 replenishes parties in a site with stow flag 2 of their own nation, or aboard a
// carrier stowed there when the site takes the party's kind.
TEST_F(EconomyTest, PhaseThreeReplenishesInOwnSites) {
    struct Case {
        const char* what;
        uint16_t weapon, status, handling, siteOwner;
        int aboard; // carried by a frigate with status 0x20
        uint16_t siteType;
        uint16_t strengthAfter;
    } cases[] = {
        {"stowed, second kind, in its city", kTank, kPartyStowed2, 0x02, 1, 0, kSmallCity, 10},
        {"stowed, first kind, in its city", kTank, kPartyStowed, 0x02, 1, 0, kSmallCity, 5},
        {"in an enemy city", kTank, kPartyStowed2, 0x04, 2, 0, kSmallCity, 5},
        {"weapon not replenished in sites", kTank, kPartyStowed2, 0x08, 1, 0, kSmallCity, 5},
        {"aboard in a port that takes it", kHovercraft, 0, 0x02, 1, 1, kPort, 10},
        {"aboard in a port that does not", kHeli, 0, 0x02, 1, 1, kPort, 5},
    };
    // Strength 5 can become 10 or stay at 5, with no value between, because limit, price and funds
    // are set so that none of them restricts the purchase. What remains is whether the site and
    // the stowing allow it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeMap(8, kPlains);
        Weapon(c.weapon).handling = c.handling;
        Weapon(c.weapon).replenishMax = 10;
        Weapon(c.weapon).price = 1;
        Nation(1).funds = 1000;
        AddSite(c.siteType, 3, 3, c.siteOwner);
        const uint16_t p = AddParty(1, c.weapon, 3, 3);
        Party(p).strength = 5;
        Party(p).status = c.status;
        if (c.aboard) {
            const uint16_t ship = AddParty(1, kFrigate, 3, 3);
            // The party's own status is set before loading and the ship's flag is added after it
            // with an or, so the bits loading may have set are kept. The party itself has no stow
            // flag here; the ship's flag is what qualifies it.
            LoadIntoCarrier(p, ship);
            Party(ship).status = static_cast<uint16_t>(Party(ship).status | kPartyStowed2);
        }
        // A twin of the party with the same status on the same hex. In the enemy city case the
        // site even belongs to its nation, and it still gains nothing because nation 1 is on move.
        const uint16_t enemy = AddParty(2, c.weapon, 3, 3);
        Party(enemy).strength = 5;
        Party(enemy).status = c.status;
        OnMove(1, 2);
        AutoReplenishParties();
        EXPECT_EQ(Party(p).strength, c.strengthAfter);
        EXPECT_EQ(Party(enemy).strength, 5);
    }
}

// A header naming no nation 1 to 4 (a damaged file) leaves every nation and party alone.
TEST_F(EconomyTest, StepsWithoutANationOnMoveChangeNothing) {
    // Everything is prepared so that each step would have an effect for nation 1: a city that
    // pays, morale to regain, a weakened party stowed in its own site, and money to replenish it.
    AddSite(kCapital, 1, 1, 1);
    const uint16_t p = AddParty(1, kTank, 1, 1);
    Party(p).morale = 0;
    Party(p).strength = 3;
    Party(p).status = kPartyStowed2;
    Weapon(kTank).handling = 0x02;
    Weapon(kTank).replenishMax = 10;
    Nation(1).funds = 1000;
    Nation(1).marketRate = 100;
    // The values just below and just above the valid 1 to 4, and the largest 16-bit number, which
    // would index far outside a table of nations.
    for (uint16_t nation : {uint16_t{0}, uint16_t{5}, uint16_t{0xFFFF}}) {
        SCOPED_TRACE(nation);
        // Turn 5 is past the first turns in which income (from 2) and the market rate (from 4) are
        // skipped anyway, so only the nation number can hold the steps back.
        OnMove(nation, 5);
        UpdateMarketRate();
        AddNationIncome();
        RegenerateParties();
        AutoReplenishParties();
        EXPECT_EQ(Nation(1).funds, 1000);
        EXPECT_EQ(Nation(1).marketRate, 100);
        EXPECT_EQ(Party(p).morale, 0);
        EXPECT_EQ(Party(p).strength, 3);
    }
}
