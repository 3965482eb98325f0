// Letters I (board a carrier), K and L (transports to landing places).
#include "tests/support/packed_value.h"
#include "rules/nation_parties.h"
#include "tests/think/letter_fixture.h"

namespace {

class LetterBoardTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        MakeGame(16, 1, 1, 14, 2);
    }
    uint16_t Carrier(uint16_t group, uint16_t classCode, int x, int y) {
        return AddParty(2, Kind(kKindB, {.group = group, .classCode = classCode, .capacity = 2}), x, y);
    }
    // Puts the party inside the site at its hex.
    void Stow(uint16_t u, uint16_t site) {
        Party(u).status = kPartyStowed;
        Cell(Party(u).x, Party(u).y).party = kNoIndex;
        Site(site).parties[0] = u;
    }
};

struct BoardCase {
    const char* name;
    uint16_t carriableBy;
    uint16_t classCode;
    bool boards;
};

TEST_F(LetterBoardTest, IBoardsAnOwnCarrierOnTheMapThatTakesItsKind) {
    const BoardCase cases[] = {
        {"class code 43, flag 0x10", 0x10, 43, true},
        {"class code 43, flag 0x01 only", 0x01, 43, false},
        {"class code 42, flag 0x01", 0x01, 42, true},
        {"class code 42, flag 0x10 only", 0x10, 42, false},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint16_t mover = AddParty(2, Kind(kKindA, {.carriableBy = c.carriableBy}), 1, 4);
        const uint16_t carrier = Carrier(7, c.classCode, 4, 4);
        EXPECT_EQ(Run(ThinkLetterI, mover), c.boards ? 1 : 0);
        if (c.boards) {
            EXPECT_EQ(Value(Issued().type), kOrderLoad);
            EXPECT_EQ(Value(Issued().carrier), carrier);
            EXPECT_EQ(Party(carrier).cargo[0], mover);
        } else {
            EXPECT_EQ(Value(Issued().type), kNoOrder);
        }
        RemoveParty(mover);
        RemoveParty(carrier);
    }
}

TEST_F(LetterBoardTest, IBoardsInsideAnOwnAirportButNotACarrierStandingInAPort) {
    const uint16_t mover = AddParty(2, Kind(kKindA, {.base = kJet, .carriableBy = 0x10 | 0x04}), 1, 4);
    const uint16_t port = AddSite(31, 4, 4, 2);
    Carrier(7, 43, 4, 4); // on the port's hex, not inside it
    (void)port;
    EXPECT_EQ(Run(ThinkLetterI, mover), 0);

    const uint16_t airport = AddSite(32, 3, 6, 2);
    const uint16_t transport = Carrier(9, 9, 3, 6);
    Stow(transport, airport);
    EXPECT_EQ(Run(ThinkLetterI, mover), 1);
    EXPECT_EQ(Value(Issued().carrier), transport);
    EXPECT_EQ(Party(transport).cargo[0], mover);

    const uint16_t carried = AddParty(2, Kind(kKindA, {.carriableBy = 0x10}), 2, 8);
    Party(carried).status = kPartyCarried;
    EXPECT_EQ(Run(ThinkLetterI, carried), 0) << "already carried";
}

TEST_F(LetterBoardTest, KTakesAnEmptyTransportToALandingPlaceNearTheOwnHq) {
    const uint16_t transport = AddParty(2, Kind(kKindB, {.base = kJet, .group = 9, .classCode = 9, .capacity = 2}), 6, 2);
    AddSite(32, 3, 2, 2);
    AddSite(32, 9, 2, 2); // outside the home area
    EXPECT_EQ(Run(ThinkLetterL, transport), 0) << "it carries nobody";
    EXPECT_EQ(Run(ThinkLetterK, transport), 1);
    EXPECT_TRUE(IssuedTo(kOrderStore, 3, 2));
}

TEST_F(LetterBoardTest, LTakesALoadedTransportToALandingPlaceOnTheTargetsSide) {
    const uint16_t transport = AddParty(2, Kind(kKindB, {.base = kJet, .group = 9, .classCode = 9, .capacity = 2}), 8, 2);
    Party(transport).status = kPartyCarrying;
    AddSite(32, 12, 3, 2);
    AddSite(31, 11, 2, 2); // a port is no landing place for an air transport
    EXPECT_EQ(Run(ThinkLetterK, transport), 0) << "it carries parties";
    EXPECT_EQ(Run(ThinkLetterL, transport), 1);
    EXPECT_TRUE(IssuedTo(kOrderStore, 12, 3));

    Party(transport).status = kPartyCarrying;
    ResetThinkState();
    Nation(2).allianceMask |= 0x01;
    EXPECT_EQ(Run(ThinkLetterL, transport), 0) << "no target nation";
}

// Home shore, the strait and the far shore: land up to column 4 with an own port at (4, 6) near
// the HQ at (1, 6); shallow sea in column 5, open sea in 6, shoal in 7 off the enemy's land from
// column 8, with an enemy town at (9, 6) and the enemy HQ at (12, 6). The probe walks shoal, as
// the data set's probe does.
class LandingTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        MakeGame(16, 1, 6, 12, 6);
        for (int y = 0; y < 16; ++y) {
            Cell(5, y).terrain = 6;
            Cell(6, y).terrain = 9;
            Cell(7, y).terrain = 5;
        }
        Weapon(kProbeWeapon).ability |= kWalksShoal;
        port = AddSite(31, 4, 6, 2);
        town = AddSite(30, 9, 6, 1);
        Site(town).occupyingNation = 2; // an occupation under way: the next one takes the town
        Site(town).occupationPoints = 5;
        ship = AddParty(2, Kind(kKindB, {.base = kFrigate, .group = 9, .classCode = 44,
                                         .ability = kWalksShoal | kSailsShallows, .capacity = 2}), 4, 6);
        Party(ship).status = kPartyStowed;
        Cell(4, 6).party = kNoIndex;
        Site(port).parties[0] = ship;
        troop = AddParty(2, Kind(kKindA, {.base = kRifles, .ability = 0x0001, .carriableBy = 0x08}), 2, 6);
        SetList({{'A', 1, {}, 0}, {'I', 1, {}, 0}, {'K', 1, {}, 0}, {'L', 1, {}, 0}});
    }
    // One think run of the nation on move, as its action phase makes it.
    void RunPhase() {
        Header().phase = 5;
        SetComputerActing(1);
        ClearActedFlags();
        ASSERT_EQ(Prepare(), 1);
        Think().order.type = kNoOrder;
        for (int steps = 0; Think().order.type != kOrderEndPhase && steps < 10000; ++steps)
            ThinkStep();
        ASSERT_EQ(Value(Think().order.type), kOrderEndPhase);
    }
    static constexpr uint16_t kWalksShoal = 0x0040;
    static constexpr uint16_t kSailsShallows = 0x0020;
    uint16_t port = 0, town = 0, ship = 0, troop = 0;
};

TEST_F(LandingTest, ATroopBoardsInTheHomePortSailsAndTakesATownOnTheFarShore) {
    RunPhase();
    EXPECT_EQ(Party(ship).cargo[0], troop) << "boarded in the port";
    EXPECT_EQ(Party(troop).status & kPartyCarried, kPartyCarried);
    EXPECT_EQ(Party(ship).x, 7) << "beached on the shoal";
    EXPECT_EQ(Party(ship).y, 6);
    EXPECT_EQ(Party(ship).status & kPartyStowed, 0);
    EXPECT_EQ(Party(troop).x, 7) << "the cargo sails with its ship";

    RunPhase();
    EXPECT_EQ(Party(troop).status & kPartyCarried, 0) << "landed";
    EXPECT_EQ(Party(ship).cargo[0], kNoIndex);
    EXPECT_EQ(Party(troop).x, 9);
    EXPECT_EQ(Site(town).owner, 2);
    EXPECT_EQ(Cell(9, 6).siteOwner, 2);
}

} // namespace
