// One side's damage: machines, experience, morale and ammunition by role, and the share of the
// losses that carried parties take.
#include "rules/cargo.h"
#include "tests/rules/battle_fixture.h"
#include "tests/support/packed_value.h"

namespace {

// Drives ApplyBattleDamage directly, without resolving an attack, and reads the outcome from the
// party table. The table test hands it both sides' results, rows, role and rounds to spend, then
// checks the four values it may change. The cargo tests load parties with Carried, strike the
// carrier with Hit and follow the loss through two levels of cargo. Loading has to come before the
// hit, because the places and counts checked afterwards are the ones it filled.
struct DamageCase {
    const char* name;
    uint16_t strength, experience, morale, ammo;
    // ownLosses are the machines this party knocked out and add to its experience; opponentLosses
    // are the machines it loses itself. With 3 and 2, a strength of 10 falls to 8.
    uint16_t ownLosses, opponentLosses;
    // On the battle side a surviving opponent is worth 5 experience and a destroyed one 10. An
    // opponent in a higher row adds 3 per row, so rows 1 and 3 give 3 + 5 + 2 x 3 = 14, while a
    // lower row takes nothing off.
    int ownRow, opponentRow, survives, role, spend;
    uint16_t opponent;
    uint16_t wantStrength, wantExperience, wantMorale, wantAmmo;
};

} // namespace

// Morale falls by the machines lost plus 6, as in 30 - (2 + 6) = 22, but a blast source pays none.
// A party left without machines keeps its experience, morale and ammunition as they were.
TEST_F(BattleTest, DamageExperienceMoraleAndAmmunition) {
    const DamageCase cases[] = {
        {"side, opponent survives", 10, 0, 30, 5, 3, 2, 0, 0, 1, kRoleBattleSide, 1, 200, 8, 8, 22, 4},
        {"side, opponent destroyed", 10, 0, 30, 5, 3, 2, 0, 0, 0, kRoleBattleSide, 1, 200, 8, 13, 22, 4},
        {"higher-ranked opponent", 10, 0, 30, 5, 3, 2, 1, 3, 1, kRoleBattleSide, 1, 200, 8, 14, 22, 4},
        {"lower-ranked opponent", 10, 0, 30, 5, 3, 2, 3, 1, 1, kRoleBattleSide, 1, 200, 8, 8, 22, 4},
        {"experience stops at 250", 10, 245, 30, 5, 3, 2, 0, 0, 1, kRoleBattleSide, 1, 200, 8, 250, 22, 4},
        {"blast source, victim survives", 10, 0, 30, 5, 3, 0, 0, 0, 1, kRoleBlastSource, 0, 200, 10, 3, 30, 5},
        {"blast source, victim destroyed", 10, 0, 30, 5, 3, 0, 0, 2, 0, kRoleBlastSource, 0, 200, 10, 14, 30, 5},
        {"blast victim", 10, 7, 30, 5, 0, 2, 0, 0, 0, kRoleBlastVictim, 0, 0, 8, 8, 22, 5},
        {"no opponent: no experience", 10, 0, 30, 5, 0, 0, 0, 0, 0, kRoleBattleSide, 0, kNoIndex, 10, 0, 24, 5},
        {"morale stops at 0", 10, 0, 5, 5, 0, 2, 0, 0, 1, kRoleBattleSide, 1, 200, 8, 5, 0, 4},
        {"ammunition stops at 0", 10, 0, 30, 0, 0, 0, 0, 0, 1, kRoleBattleSide, 1, 200, 10, 5, 24, 0},
        {"destroyed: nothing else", 2, 0, 30, 5, 3, 2, 0, 0, 1, kRoleBattleSide, 1, 200, 0, 0, 30, 5},
        {"losses beyond strength", 2, 0, 30, 5, 3, 7, 0, 0, 1, kRoleBattleSide, 1, 200, 0, 0, 30, 5},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint16_t u = AddParty(1, kTank, 2, 2);
        PartyRecord& p = Party(u);
        p.strength = c.strength;
        p.experience = c.experience;
        p.morale = c.morale;
        p.ammo[0] = c.ammo;
        CombatResult own{};
        CombatResult opponent{};
        // Slot 0 ties the spent rounds to ammo[0], the count checked below.
        own.slot = 0;
        own.losses = c.ownLosses;
        opponent.losses = c.opponentLosses;
        ApplyBattleDamage(u, c.ownRow, c.opponentRow, own, opponent, c.survives, c.role, c.spend, c.opponent);
        EXPECT_EQ(p.strength, c.wantStrength);
        EXPECT_EQ(p.experience, c.wantExperience);
        EXPECT_EQ(p.morale, c.wantMorale);
        EXPECT_EQ(p.ammo[0], c.wantAmmo);
        // The rows share one set-up, so the party and its cell are released by hand before the
        // next row places its own at 2,2.
        p.weapon = kNoIndex;
        Cell(2, 2).party = kNoIndex;
    }
}

class CargoDamageTest : public BattleTest {
  public:
    void SetUp() override {
        BattleTest::SetUp();
        Weapon(kFrigate).capacity = 4;
        Weapon(kTruck).capacity = 2;
        carrier = AddParty(1, kFrigate, 2, 2);
    }
    // A party of nation 1 loaded into `holder`, of strength `strength`.
    uint16_t Carried(uint16_t holder, uint16_t weapon, uint16_t strength) {
        const uint16_t u = AddParty(1, weapon, 2, 2);
        Party(u).strength = strength;
        // The cell must name the outer carrier again after a second party was placed on the same
        // hex.
        Cell(2, 2).party = carrier;
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and would not
        // compile here.
        EXPECT_EQ(LoadIntoCarrier(u, holder), 1);
        return u;
    }
    void Hit(uint16_t losses) {
        CombatResult own{};
        CombatResult opponent{};
        opponent.losses = losses;
        ApplyBattleDamage(carrier, 0, 0, own, opponent, 1, kRoleBattleSide, 0, 600);
    }
    uint16_t carrier = 0;
};

TEST_F(CargoDamageTest, CarriedPartiesLoseTheCarriersShareTruncated) {
    const uint16_t empty = Carried(carrier, kTruck, 0);   // a share of 0 reaches its 0 machines
    const uint16_t insideEmpty = Carried(empty, kRifles, 10);
    const uint16_t truck = Carried(carrier, kTruck, 10);
    const uint16_t rifles = Carried(carrier, kRifles, 3);
    const uint16_t onTruck = Carried(truck, kRifles, 10);
    const uint16_t wreck = Carried(truck, kRifles, 0);
    Party(carrier).cargo[3] = 900; // a damaged place is passed over
    Hit(5);
    EXPECT_EQ(Party(carrier).strength, 5);
    EXPECT_EQ(Party(truck).strength, 5);
    EXPECT_EQ(Party(rifles).strength, 2) << "it loses 3 x 5 / 10, truncated to 1";
    EXPECT_EQ(Party(onTruck).strength, 5) << "the second level shares the outer carrier's loss";
    EXPECT_EQ(Party(empty).weapon, kNoIndex);
    EXPECT_EQ(Party(insideEmpty).weapon, kNoIndex) << "deleted with its carrier";
    EXPECT_EQ(Party(wreck).weapon, kNoIndex);
    // Places are freed where they are, the rest stay put.
    EXPECT_EQ(Party(carrier).cargo[0], kNoIndex);
    EXPECT_EQ(Party(carrier).cargo[1], truck);
    EXPECT_EQ(Party(carrier).cargo[2], rifles);
    EXPECT_EQ(Party(carrier).cargo[3], 900);
    // The count follows the places still in use: truck, rifles and the 900 make 3, although only
    // three parties were loaded and one of them is gone.
    EXPECT_EQ(Party(carrier).cargoCount, 3) << "the damaged place still counts";
    EXPECT_EQ(Party(truck).cargo[0], onTruck);
    EXPECT_EQ(Party(truck).cargo[1], kNoIndex);
    EXPECT_EQ(Party(truck).cargoCount, 1);
    EXPECT_EQ(Value(Stats(1).partiesLost), 0) << "cargo losses add no statistics";
}

TEST_F(CargoDamageTest, LastCargoGoneClearsTheCarryingFlag) {
    const uint16_t truck = Carried(carrier, kTruck, 4);
    const uint16_t wreck = Carried(truck, kRifles, 0);
    Hit(2);
    EXPECT_EQ(Party(wreck).weapon, kNoIndex);
    EXPECT_EQ(Party(truck).cargoCount, 0);
    EXPECT_EQ(Party(truck).status & kPartyCarrying, 0);
    // The share is 4 x 2 / 10, truncated to 0, so the truck keeps all 4 machines. A share of 0
    // deletes a party only if it had no machines left, like the wreck.
    EXPECT_EQ(Party(truck).strength, 4 - 4 * 2 / 10);
    EXPECT_EQ(Party(carrier).status & kPartyCarrying, kPartyCarrying);
}
