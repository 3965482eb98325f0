// Blast armaments (kinds 2, 4 and 6) strike the six neighbours of the target as well.
#include "rules/cargo.h"
#include "tests/rules/battle_fixture.h"
#include "tests/support/packed_value.h"

class BlastTest : public BattleTest {
  public:
    void SetUp() override {
        BattleTest::SetUp();
        SetNation(1, kControllerPerson, 0x4);
        SetNation(3, kControllerComputer, 0x1);
        Weapon(kTank).armaments[0].kind = 2;
        attacker = AddParty(1, kTank, 2, 2);
    }
    uint16_t attacker = 0;
};

TEST_F(BlastTest, NeighboursOfEveryNationTakeLossesAndKillsAreCounted) {
    // Target at distance 2 (no counter-fire); its neighbours: own tank east, allied tank
    // north-east, an enemy truck of one machine south-west (defence 1), north-west empty.
    const uint16_t target = AddParty(2, kTank, 4, 2);
    const uint16_t own = AddParty(1, kTank, 5, 2);
    const uint16_t ally = AddParty(3, kTank, 4, 1);
    const uint16_t truck = AddParty(2, kTruck, 3, 3);
    Party(truck).strength = 1;
    EXPECT_EQ(ResolveAttack(attacker, target, 1, 0), kAttackBlast);
    EXPECT_EQ(Party(target).strength, 9);
    for (uint16_t victim : {own, ally}) {
        EXPECT_EQ(Party(victim).strength, 9);
        EXPECT_EQ(Party(victim).experience, 1) << "a blast victim gains 1";
        EXPECT_EQ(Party(victim).morale, 30 - (1 + 6));
    }
    EXPECT_EQ(Party(truck).weapon, kNoIndex);
    EXPECT_EQ(Cell(3, 3).party, kNoIndex);
    // Blast source: 1 + 0, 1 + 0, 1 + 5 (destroyed); then the battle: 1 + 5.
    EXPECT_EQ(Party(attacker).experience, 14);
    EXPECT_EQ(Party(attacker).morale, 24) << "only the battle side costs morale";
    EXPECT_EQ(Party(attacker).ammo[0], 4) << "one round for the whole shot";
    EXPECT_EQ(Value(Stats(1).machinesDestroyed), 4);
    EXPECT_EQ(Value(Stats(2).machinesLost), 4) << "the defender's nation books the attacker's whole total";
    EXPECT_EQ(Value(Stats(1).machinesLost), 0);
    EXPECT_EQ(Value(Stats(2).partiesLost), 1);
    EXPECT_EQ(Value(Stats(1).partiesDestroyed), 1);
    EXPECT_EQ(Value(Stats(3).machinesLost), 0);
}

TEST_F(BlastTest, OnlyBlastKindsBlast) {
    for (uint16_t kind : {uint16_t{1}, uint16_t{3}, uint16_t{4}, uint16_t{5}, uint16_t{6}}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        Weapon(kTank).armaments[0].kind = kind;
        const uint16_t target = AddParty(2, kTank, 4, 2);
        const uint16_t neighbour = AddParty(2, kTank, 5, 2);
        const bool blast = kind == 4 || kind == 6;
        EXPECT_EQ(ResolveAttack(attacker, target, 1, 0), blast ? kAttackBlast : kAttackFought);
        EXPECT_EQ(Party(neighbour).strength, blast ? 9 : 10);
    }
}

TEST_F(BlastTest, NothingIsWrittenIntoAnAttackerFreedByTheBlast) {
    // The attacker rides a truck next to the target and is not the command's acting party, so
    // it stays aboard; the blast destroys the truck and with it the attacker.
    Weapon(kTruck).capacity = 1;
    const uint16_t truck = AddParty(1, kTruck, 3, 2);
    Party(truck).strength = 1;
    Party(attacker).x = 3;
    Cell(2, 2).party = kNoIndex;
    ASSERT_EQ(LoadIntoCarrier(attacker, truck), 1);
    const uint16_t target = AddParty(2, kTank, 4, 2);
    EXPECT_EQ(ResolveAttack(attacker, target, 1, 0), kAttackBlast);
    EXPECT_EQ(Party(truck).weapon, kNoIndex);
    const PartyRecord& freed = Party(attacker);
    EXPECT_EQ(freed.weapon, kNoIndex);
    EXPECT_EQ(freed.status, 0);
    EXPECT_EQ(freed.experience, 0);
    EXPECT_EQ(freed.morale, 0);
    EXPECT_EQ(Party(target).strength, 9) << "the defender's side still applies";
    EXPECT_EQ(Value(Stats(1).partiesLost), 2);
}
