// A moving party meets a hidden enemy: the mover does not fire, the enemy fires back when it is
// adjacent and able to.
#include <string>

#include "tests/rules/battle_fixture.h"
#include "tests/support/packed_value.h"

// Runs ResolveEncounter for a moving tank against a tank one or two hexes away, then checks both
// parties, the battle record, the statistics and the logged calls. The mover is the acting party
// and takes the attacker's place in the record, yet has no firing slot. Distance decides whether
// the enemy's counter-fire costs machines and ammunition, and the mover's strength decides whether
// it outlives that.
class EncounterTest : public BattleTest {
  public:
    void SetUp() override {
        BattleTest::SetUp();
        SetSkipReachCheckFlag(1);
        mover = AddParty(1, kTank, 2, 2);
        // This has to follow BattleTest::SetUp, which sets the acting party to none.
        GetCommandState().actingParty = mover;
    }
    uint16_t mover = 0;
};

TEST_F(EncounterTest, MoverLosesEnemyGains) {
    struct Case {
        const char* name;
        int enemyX;
        uint16_t moverStrength;
        uint16_t wantMoverStrength, wantMoverMorale, wantMoverExperience;
        uint16_t wantEnemyExperience, wantEnemyAmmo;
        int draws;
    };
    const Case cases[] = {
        // Adjacent: spread roll and the mover's loss draw; the enemy's counter-fire takes one.
        {"adjacent enemy fires back", 3, 10, 9, 30 - (1 + 6), 5, 1 + 5, 4, 7},
        // Two hexes away the enemy cannot fire: no machines, no ammunition, still 6 morale.
        {"distant enemy cannot fire", 4, 10, 10, 24, 5, 0 + 5, 5, 1},
        {"mover destroyed", 3, 1, 0, 0, 0, 1 + 10, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so each row rebuilds the map, the draw count,
        // the statistics and the call log itself.
        TearDown();
        SetUp();
        Party(mover).strength = c.moverStrength;
        const uint16_t enemy = AddParty(2, kTank, c.enemyX, 2);
        // A stray shot is planted in the stored record, because a record that was already zero
        // could not show that the encounter clears the mark.
        BattleRecord previous{};
        previous.strayShot = 1;
        SetBattleRecord(previous);
        ResolveEncounter(mover, enemy, 0);
        // A destroyed mover's record is freed, so its strength, morale and experience are checked
        // only when it survives.
        const bool destroyed = c.wantMoverStrength == 0;
        EXPECT_EQ(Party(mover).weapon == kNoIndex, destroyed);
        if (!destroyed) {
            EXPECT_EQ(Party(mover).strength, c.wantMoverStrength);
            EXPECT_EQ(Party(mover).morale, c.wantMoverMorale);
            EXPECT_EQ(Party(mover).experience, c.wantMoverExperience);
            EXPECT_EQ(Party(mover).ammo[0], 5) << "the mover never fires";
            EXPECT_EQ(Party(mover).status & kPartyFought, kPartyFought);
        }
        const PartyRecord& e = Party(enemy);
        EXPECT_EQ(e.strength, 10);
        EXPECT_EQ(e.experience, c.wantEnemyExperience);
        // The enemy loses no machines in any row, so its morale falls by the flat 6 alone.
        EXPECT_EQ(e.morale, 24);
        EXPECT_EQ(e.ammo[0], c.wantEnemyAmmo);
        EXPECT_EQ(e.status & kPartyFought, 0);
        EXPECT_EQ(Draws(), c.draws);

        const BattleRecord r = GetBattleRecord();
        EXPECT_EQ(Value(r.orderedAttack), 0u);
        EXPECT_EQ(Value(r.strayShot), 0) << "cleared, not left from the previous battle";
        EXPECT_EQ(Value(r.attacker), mover);
        EXPECT_EQ(Value(r.defender), enemy);
        EXPECT_EQ(r.attackerResult.slot, kNoSlot);
        EXPECT_EQ(Value(r.defenderResult.x), c.enemyX);

        const TurnStatsRecord s1 = Stats(1);
        const TurnStatsRecord s2 = Stats(2);
        // An encounter books no machines on either side, even when the mover loses one; only the
        // destruction of a whole party reaches the statistics.
        EXPECT_EQ(s1.machinesDestroyed + s1.machinesLost + s2.machinesDestroyed + s2.machinesLost, 0);
        EXPECT_EQ(Value(s1.partiesLost), destroyed ? 1 : 0);
        EXPECT_EQ(Value(s2.partiesDestroyed), destroyed ? 1 : 0);
        EXPECT_TRUE(CallsStartingWith("forecast").empty());
        EXPECT_TRUE(CallsStartingWith("redraw map").empty());
        EXPECT_EQ(CallsStartingWith("party sound 0 " + std::to_string(kTank)).size(), 1u);
    }
}
