// Production behind the dialog: prices, who may open it, the purchase bookkeeping and its
// limits, the parties it creates in the site, and the production-type and capital helpers.
#include <cstring>
#include <string>
#include <vector>

#include "rules/production.h"
#include "rules/turn_stats.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

namespace {

// These tests follow a purchase from opening a site to the finished parties. BeginProduction
// records funds, rate, party count and the site's present parties in a session; AddPurchase and
// RemovePurchase change the nation's funds at once and edit the session's stock rows.
// FinishProduction then turns the new rows into party records in the site, or CancelProduction
// restores the opening values. The session must therefore be opened after the site has been filled
// and the rate set, as each test does.
constexpr uint16_t kNone = 0xFFFF;
constexpr uint16_t kCapital = 27;
constexpr uint16_t kMiddleCity = 29; // capacity 3, stowing flags 1
constexpr uint16_t kPort = 31;       // capacity 6, stowing flags 3

class ProductionTest : public TinyMapTest {
  protected:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        Nation(1).funds = 10000;
        // At rate 100 the cost is simply ten times the price.
        Nation(1).marketRate = 100;
        port = AddSite(kPort, 3, 3, 1);
    }
    // Puts existing parties of nation 1 into the site's first places.
    void Garrison(uint16_t site, int count) {
        for (int i = 0; i < count; ++i) {
            const uint16_t u = AddParty(1, kTank, Site(site).x, Site(site).y);
            Cell(Site(site).x, Site(site).y).party = kNone;
            Site(site).parties[i] = u;
            Party(u).status = 0x10;
        }
    }
    // The answer of BeginProduction is dropped on purpose: on this map it reports nothing to
    // produce, yet the session it fills is complete enough for purchases.
    ProductionSession Open(uint16_t site) {
        ProductionSession session;
        BeginProduction(session, site);
        return session;
    }
    uint16_t port = 0;
};

TEST(ProductionCostTest, PriceTimesTenAtTheRateTruncated) {
    struct Case {
        uint16_t price, rate;
        int32_t cost;
    };
    // The cost is price * 10 * rate / 100 with the fraction dropped: 7 at 75 gives 5250 / 100 =
    // 52. The last case passes what 16 bits can hold and needs the 32-bit result.
    for (const Case& c : {Case{35, 120, 420}, Case{7, 75, 52}, Case{0, 200, 0}, Case{1, 70, 7},
                          Case{65535, 200, 1310700}}) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(c.rate));
        EXPECT_EQ(ProductionCost(c.price, c.rate), c.cost);
    }
}

// The owner must be a person and on move, and the site must have room for parties; a number that
// names no site in use is refused.
TEST_F(ProductionTest, OnlyAPersonsSiteWithRoomOnMoveOpensTheDialog) {
    const uint16_t small = AddSite(kMiddleCity, 1, 1, 1);
    const uint16_t factory = AddSite(33, 5, 5, 1); // capacity 0
    const uint16_t computer = AddSite(kPort, 6, 6, 2);
    EXPECT_EQ(CanSelProduction(port), 1);
    EXPECT_EQ(CanSelProduction(small), 1);
    EXPECT_EQ(CanSelProduction(factory), 0);
    EXPECT_EQ(CanSelProduction(computer), 0);
    EXPECT_EQ(CanSelProduction(kNone), 0);
    EXPECT_EQ(CanSelProduction(400), 0) << "a free site record";
    Header().nationOnMove = 2;
    EXPECT_EQ(CanSelProduction(port), 0) << "not on move";
}

TEST_F(ProductionTest, OpeningFindsNothingToProduceButRemembersTheSite) {
    Garrison(port, 2);
    Nation(1).marketRate = 130;
    ProductionSession session;
    EXPECT_EQ(BeginProduction(session, port), kNoProductionKind) << "the dialog must refuse";
    EXPECT_EQ(session.nation, 1);
    EXPECT_EQ(session.openingFunds, 10000);
    EXPECT_EQ(session.openingRate, 130);
    EXPECT_EQ(session.partiesAtOpening, 2);
    // A row for an existing party holds its party index, while a row for a purchase holds a weapon
    // index. isNew tells the two apart, so index must not be read without it.
    EXPECT_EQ(session.stock[0].index, Site(port).parties[0]);
    EXPECT_EQ(session.stock[1].isNew, 0);
    EXPECT_EQ(session.stock[2].index, kNone);
    EXPECT_EQ(CountStockRows(session.stock), 2);
    EXPECT_EQ(session.candidates.back().weapon, kNone) << "the whole candidate list is filled";
}

TEST(ProductionKindTest, AirFirstThenArmyAndNavyWins) {
    struct Case {
        int bits;
        uint16_t kind;
    };
    // Bit 1 is air, 2 army and 4 navy. Navy wins over everything, and air wins over army, so 3
    // gives air and 7 gives navy.
    for (const Case& c : {Case{0, kNoProductionKind}, Case{1, kProduceAir}, Case{2, kProduceArmy}, Case{3, kProduceAir},
                          Case{4, kProduceNavy}, Case{7, kProduceNavy}}) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(ChooseProductionKind(c.bits), c.kind);
    }
}

TEST_F(ProductionTest, PurchaseChargesTheFundsAndFillsTheFirstEmptyPlace) {
    Garrison(port, 1);
    ProductionSession session = Open(port);
    const int32_t cost = ProductionCost(Weapon(kJet).price, 100);
    ASSERT_EQ(AddPurchase(session, kJet), 1);
    EXPECT_EQ(Nation(1).funds, 10000 - cost);
    // Row 0 holds the garrison's party, so the purchase goes to row 1.
    EXPECT_EQ(session.stock[1].index, kJet);
    EXPECT_EQ(session.stock[1].isNew, 1);
    EXPECT_EQ(session.purchases, 1);

    // One unit less than the cost must be refused with funds and purchase count untouched.
    Nation(1).funds = cost - 1;
    EXPECT_EQ(AddPurchase(session, kJet), 0) << "funds short";
    EXPECT_EQ(AddPurchase(session, 623), 0) << "no such weapon";
    EXPECT_EQ(Nation(1).funds, cost - 1);
    EXPECT_EQ(session.purchases, 1);
}

// The site's parties and the purchases together stay within the site's places; the nation's
// parties and the purchases within its 200 records.
TEST_F(ProductionTest, PurchasesStopAtTheSitesRoomAndTheNationsRecords) {
    const uint16_t small = AddSite(kMiddleCity, 1, 1, 1);
    Garrison(small, 2);
    ProductionSession session = Open(small);
    EXPECT_EQ(AddPurchase(session, kTank), 1);
    const int32_t funds = Nation(1).funds;
    EXPECT_EQ(AddPurchase(session, kTank), 0) << "two parties and one purchase fill a site of three";
    EXPECT_EQ(Nation(1).funds, funds) << "a refused purchase costs nothing";

    // The port is empty and has six places, so from here only the nation's record limit can refuse
    // a purchase.
    session = Open(port);
    for (uint16_t u = 2; u < 199; ++u)
        Party(u).weapon = kTank;
    // The session was opened before the loop filled records 2 to 198, so its count is renewed by
    // hand. With records 0 and 1 from the garrison that makes 199, and one more purchase reaches
    // 200. CountNationParties counts nations from 0, so 0 means nation 1.
    session.partiesAtOpening = CountNationParties(0);
    ASSERT_EQ(session.partiesAtOpening, 199);
    EXPECT_EQ(AddPurchase(session, kTank), 1);
    EXPECT_EQ(AddPurchase(session, kTank), 0) << "the 200th record is taken";
}

TEST_F(ProductionTest, RemovingAPurchaseRefundsAndMovesTheLaterPlacesUp) {
    Garrison(port, 1);
    ProductionSession session = Open(port);
    ASSERT_EQ(AddPurchase(session, kJet), 1);
    ASSERT_EQ(AddPurchase(session, kTank), 1);
    ASSERT_EQ(AddPurchase(session, kFrigate), 1);
    EXPECT_EQ(RemovePurchase(session, 0), 0) << "an existing party is not a purchase";
    // Row 2 is the tank. The frigate moves from row 3 to row 2 and row 3 becomes empty, so row
    // numbers kept from before a removal no longer fit.
    ASSERT_EQ(RemovePurchase(session, 2), 1);
    EXPECT_EQ(session.stock[1].index, kJet);
    EXPECT_EQ(session.stock[2].index, kFrigate);
    EXPECT_EQ(session.stock[3].index, kNone);
    EXPECT_EQ(session.purchases, 2);
    // The tank's whole cost has come back; only jet and frigate remain paid.
    EXPECT_EQ(Nation(1).funds, 10000 - ProductionCost(Weapon(kJet).price, 100) -
                                   ProductionCost(Weapon(kFrigate).price, 100));
    EXPECT_EQ(RemovePurchase(session, 6), 0);
}

TEST_F(ProductionTest, CancelPutsFundsAndRateBack) {
    Nation(1).funds = 1234;
    Nation(1).marketRate = 95;
    ProductionSession session = Open(port);
    ASSERT_EQ(AddPurchase(session, kJet), 1);
    ASSERT_EQ(AddPurchase(session, kTank), 1);
    ASSERT_EQ(RemovePurchase(session, 0), 1);
    // The rate is changed after the purchases, so refunding them one by one at the current rate
    // would give a wrong sum. Cancelling must put back the saved opening values.
    Nation(1).marketRate = 150;
    CancelProduction(session);
    EXPECT_EQ(Nation(1).funds, 1234);
    EXPECT_EQ(Nation(1).marketRate, 95);
}

TEST_F(ProductionTest, OkCreatesThePartiesInTheSiteAndRecordsTheSpending) {
    Garrison(port, 2);
    Header().turn = 7;
    // A freed record with a victory target, survival and destination roles left behind.
    PartyRecord& freed = Party(2);
    freed.targetOrSite = 1;
    freed.mustSurvive = 1;
    freed.destinationOrTarget = 1;
    freed.destX = 4;
    freed.loadout = 3;
    freed.ammo[2] = 99;
    // This gives the jet ammunition in slot 1 of loadout 1, so the check below shows that the new
    // party is filled from that loadout and not from the leftover loadout 3.
    Weapon(kJet).loadouts[1].ammo[1] = 4;
    ProductionSession session = Open(port);
    ASSERT_EQ(AddPurchase(session, kJet), 1);
    ASSERT_EQ(AddPurchase(session, kTank), 1);
    // The purchases were charged when they were added, so the drop in funds is measured before
    // finishing and compared with what the statistics book.
    const int32_t spent = 10000 - Nation(1).funds;
    EXPECT_EQ(FinishProduction(session), 2);

    // The garrison has places 0 and 1. The two new parties follow in the order of purchase, with
    // the nation's lowest free records.
    EXPECT_EQ(Site(port).parties[2], 2);
    EXPECT_EQ(Site(port).parties[3], 3);
    const PartyRecord& jet = Party(2);
    EXPECT_EQ(std::string(jet.name, 3), "jet");
    EXPECT_EQ(jet.weapon, kJet);
    EXPECT_EQ(jet.strength, 10);
    EXPECT_EQ(jet.x, 3);
    EXPECT_EQ(jet.y, 3);
    EXPECT_EQ(jet.loadout, 1);
    EXPECT_EQ(jet.ammo[0], 5);
    EXPECT_EQ(jet.ammo[1], 4);
    EXPECT_EQ(jet.ammo[2], 0);
    EXPECT_EQ(jet.fuel, 40);
    EXPECT_EQ(jet.status, 0x01 | 0x20) << "acted, stowed in a site of the second kind";
    EXPECT_EQ(jet.experience, 0);
    EXPECT_EQ(jet.morale, 30);
    EXPECT_EQ(jet.value, Weapon(kJet).partyValue);
    EXPECT_EQ(jet.cargo[5], kNone);
    EXPECT_EQ(jet.carrier, kNone);
    EXPECT_EQ(jet.targetOrSite, 0);
    EXPECT_EQ(jet.mustSurvive, 0);
    EXPECT_EQ(jet.destinationOrTarget, 0);
    EXPECT_EQ(jet.destX, kNone);
    EXPECT_EQ(jet.destY, kNone);
    EXPECT_EQ(Cell(3, 3).party, kNone) << "inside the site, not on the cell";

    const TurnStatsRecord& stats = *GetTurnStatsRecord(1, 7);
    EXPECT_EQ(stats.fundsSpent, spent);
    EXPECT_EQ(stats.productionSpending, spent);
    EXPECT_TRUE(Seams().calls.empty()) << "a single game relays nothing";
}

TEST_F(ProductionTest, PurchasesAreRelayedInANetworkGame) {
    ProductionSession session = Open(port);
    ASSERT_EQ(AddPurchase(session, kJet), 1);
    // A game that is not single makes the host relay the purchase. With singleOrHost also 0, the
    // same creation step sends a request instead.
    Seams().singleGame = 0;
    EXPECT_EQ(FinishProduction(session), 1);
    Seams().singleOrHost = 0;
    StockList stock{};
    // The rows are filled with kNone first, because a zeroed row would name index 0, which is a
    // real entry.
    stock.fill(StockEntry{kNone, 0});
    stock[0] = StockEntry{kTank, 1};
    EXPECT_EQ(CreatePurchasedParties(stock, 1, port), 1);
    EXPECT_EQ(Seams().calls, (std::vector<std::string>{"relay production 1 " + std::to_string(port) + " 1",
                                                       "request production 1 " + std::to_string(port) + " 3"}));
}

// Each refusal answers kNone: a full site, a site of another nation, and a weapon, nation or site
// number that is not valid.
TEST_F(ProductionTest, PlacementNeedsTheOwnersSiteARecordAndAPlace) {
    const uint16_t small = AddSite(kMiddleCity, 1, 1, 1);
    const uint16_t red = AddSite(kPort, 6, 6, 2);
    Garrison(small, 3);
    EXPECT_EQ(PlacePurchasedParty(1, small, kTank, kBoughtPartyStatus), kNone) << "the site is full";
    EXPECT_EQ(PlacePurchasedParty(1, red, kTank, kBoughtPartyStatus), kNone) << "another nation's site";
    EXPECT_EQ(PlacePurchasedParty(1, port, 623, kBoughtPartyStatus), kNone);
    EXPECT_EQ(PlacePurchasedParty(5, port, kTank, kBoughtPartyStatus), kNone);
    EXPECT_EQ(PlacePurchasedParty(1, 456, kTank, kBoughtPartyStatus), kNone);
    // The garrison took records 0 to 2, so this uses up the rest of nation 1's 200. The port still
    // has room, which leaves the missing record as the only reason to refuse.
    for (uint16_t u = 3; u < 200; ++u)
        Party(u).weapon = kTank;
    EXPECT_EQ(PlacePurchasedParty(1, port, kTank, kBoughtPartyStatus), kNone) << "every record is used";
    EXPECT_EQ(Site(port).parties[0], kNone);
    // Nation 2's block begins at record 200, so its first purchase is not affected by nation 1
    // being full.
    EXPECT_EQ(PlacePurchasedParty(2, red, kTank, 0x11), 200);
    EXPECT_EQ(Party(200).status, 0x11) << "the status its buyer gives, whatever the site stows";
}

TEST_F(ProductionTest, NationPartiesCapitalAndProductTypeNames) {
    AddParty(2, kTank, 1, 1);
    AddParty(2, kJet, 2, 1);
    // Here 1 means nation 2, as this function counts from 0, whereas NationHasCapital below takes
    // the nation's own number.
    EXPECT_EQ(CountNationParties(1), 2);
    EXPECT_EQ(CountNationParties(0), 0);
    EXPECT_EQ(CountNationParties(4), 0);

    EXPECT_EQ(NationHasCapital(1), 0);
    AddSite(kCapital, 5, 5, 1);
    EXPECT_EQ(NationHasCapital(1), 1);
    EXPECT_EQ(NationHasCapital(2), 0);

    ProductTypeRecord* types = GetProductTypeTable();
    std::memset(types, kProductListEmpty, sizeof(ProductTypeRecord) * kProductTypeCount);
    // The name fills all 16 bytes and has no closing zero, so GetProductTypeName must add one in
    // the caller's buffer.
    std::memcpy(types[12].name, "Sixteen bytes ok", 16);
    types[12].lists[2][0] = 9;
    char name[kProductTypeNameBytes] = "";
    EXPECT_EQ(GetProductTypeName(12, name), 1);
    EXPECT_STREQ(name, "Sixteen bytes ok");
    // Type 11 has nothing but empty marks and answers 0, while the single list entry was given to
    // type 12. An index of -1 must be refused before the table is read.
    for (int type : {11, 23, -1})
        EXPECT_EQ(GetProductTypeName(type, name), 0) << type;
}

} // namespace
