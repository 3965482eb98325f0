// The ordered attack end to end on the tiny map: forecast, damage, experience, statistics, the
// battle record, destroyed parties and the displays. Every draw answers 0 unless scripted: an
// adjacent tank duel then costs each side one machine (attack 60 x 80 % = 48 against defence 25).
#include <functional>
#include <string>
#include <vector>

#include "rules/cargo.h"
#include "rules/flow_flags.h"
#include "tests/rules/battle_fixture.h"
#include "tests/support/packed_value.h"

// Puts two tanks of opposing nations on neighbouring hexes, (2,2) and (3,2), so the plain duel
// described at the top happens unless a test changes something. Table-driven tests call TearDown
// and SetUp themselves to get this position back for each case.
class AttackTest : public BattleTest {
  public:
    // The base SetUp has to run first, because AddParty needs the map and tables it prepares.
    void SetUp() override {
        BattleTest::SetUp();
        attacker = AddParty(1, kTank, 2, 2);
        defender = AddParty(2, kTank, 3, 2);
    }
    // Party indexes, not pointers. Nation 1's first party gets 0 and nation 2's first gets 200,
    // which is why the expected call texts read "0 200".
    uint16_t attacker = 0;
    uint16_t defender = 0;
};

TEST_F(AttackTest, DeclinedForecastChangesNothing) {
    // An answer of 0 declines the forecast. The 77 stored below is a marker no real attack here
    // would write, so finding it afterwards shows that the battle record was not refilled.
    BattleSeams().forecastAnswers = {0};
    BattleRecord previous{};
    previous.attacker = 77;
    SetBattleRecord(previous);
    const std::vector<uint8_t> before = Snapshot();
    EXPECT_EQ(ResolveAttack(attacker, defender, 1, 0), kAttackDeclined);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(GetBattleRecord().attacker, 77);
    EXPECT_EQ(Seams().calls, std::vector<std::string>{"forecast 0 200"});
}

TEST_F(AttackTest, ForecastOnlyForAPersonHereOutsideTheMunitionPhase) {
    struct Case {
        const char* name;
        uint16_t controller;
        int munitionPhase, ordered;
        bool asked;
        // Starts at 10. With every draw 0, the attack of 48 against defence 25 destroys 48 / 25 =
        // 1 machine and leaves 9. Without an order nothing is fired and 10 remain, yet the result
        // is still kAttackFought.
        uint16_t defenderStrength; // what the attacker's fire leaves
    };
    const Case cases[] = {
        {"person here", kControllerPerson, 0, 1, true, 9},
        {"computer", kControllerComputer, 0, 1, false, 9},
        {"munition phase", kControllerPerson, 1, 1, false, 9},
        {"not ordered: no forecast and no fire", kControllerPerson, 0, 0, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the test body, so the old state is torn
        // down before a new one is built. The case's settings must come after SetUp, on the fresh
        // position.
        TearDown();
        SetUp();
        SetNation(1, c.controller);
        SetMunitionPhase(c.munitionPhase);
        EXPECT_EQ(ResolveAttack(attacker, defender, c.ordered, 0), kAttackFought);
        EXPECT_EQ(CallsStartingWith("forecast").size(), c.asked ? 1u : 0u);
        EXPECT_EQ(Party(defender).strength, c.defenderStrength);
        // Puts the phase back so that the munition case does not leak into what runs next.
        SetMunitionPhase(0);
    }
}

TEST_F(AttackTest, AdjacentDuelAppliesBothSidesAndFillsTheRecord) {
    EXPECT_EQ(ResolveAttack(attacker, defender, 1, 0), kAttackFought);
    const PartyRecord& shooter = Party(attacker);
    const PartyRecord& target = Party(defender);
    EXPECT_EQ(shooter.strength, 9);
    EXPECT_EQ(shooter.experience, 1 + 5);
    EXPECT_EQ(shooter.morale, 30 - (1 + 6));
    EXPECT_EQ(shooter.ammo[0], 4);
    EXPECT_EQ(shooter.status & kPartyFought, kPartyFought);
    EXPECT_EQ(target.strength, 9);
    EXPECT_EQ(target.experience, 6);
    EXPECT_EQ(target.morale, 23);
    EXPECT_EQ(target.ammo[0], 4) << "the defender fired back";
    EXPECT_EQ(target.status & kPartyFought, 0) << "only the attacker is marked";

    const BattleRecord r = GetBattleRecord();
    EXPECT_EQ(Value(r.attacker), attacker);
    EXPECT_EQ(Value(r.defender), defender);
    EXPECT_EQ(Value(r.attackerTerrain), 1);
    EXPECT_EQ(Value(r.targetTerrain), 1);
    EXPECT_EQ(Value(r.distance), 1);
    EXPECT_EQ(Value(r.strayShot), 0);
    EXPECT_EQ(Value(r.orderedAttack), 1u);
    EXPECT_EQ(Value(r.attackerResult.x), 2);
    EXPECT_EQ(Value(r.defenderResult.x), 3);
    EXPECT_EQ(Value(r.attackerResult.losses), 1);
    EXPECT_EQ(Value(r.defenderResult.losses), 1);
    EXPECT_EQ(r.attackerResult.survives, 1);
    EXPECT_EQ(r.defenderResult.survives, 1);

    // Each side's destroyed count mirrors the other's losses: one machine each way. The lost value
    // is therefore the price of exactly one tank, and no party is lost because both keep nine
    // machines.
    EXPECT_EQ(Value(Stats(1).machinesDestroyed), 1);
    EXPECT_EQ(Value(Stats(1).machinesLost), 1);
    EXPECT_EQ(Value(Stats(1).lostValue), Value(Weapon(kTank).price));
    EXPECT_EQ(Value(Stats(2).machinesDestroyed), 1);
    EXPECT_EQ(Value(Stats(2).machinesLost), 1);
    EXPECT_EQ(Stats(1).partiesLost + Stats(2).partiesLost, 0);
    // Compared as a whole, so the order counts too: the forecast comes before any sound or
    // display, and the attacker's hex flashes before the defender's.
    const std::vector<std::string> calls = {"forecast 0 200", "party sound 0 65535", "flash 2,2",
                                            "flash 3,2", "redraw map", "message   0"};
    EXPECT_EQ(Seams().calls, calls);
}

TEST_F(AttackTest, ExperienceByOutcomeAndRank) {
    struct Case {
        const char* name;
        // Run after SetUp has rebuilt the parties, so its edits land on the fresh records and end
        // with the case.
        std::function<void(AttackTest&)> setup;
        uint16_t attackerExperience;
        bool defenderDestroyed;
    };
    // One machine is destroyed in each case. Equal ranks give 1 + 5 = 6, or 1 + 10 = 11 when that
    // machine was the last. Against the rank B defender the machine counts m = 4 times: 4 + 5 = 9.
    // For the cap, 248 + 6 = 254 is cut to 250.
    const Case cases[] = {
        {"defender survives: losses + 5", [](AttackTest&) {}, 6, false},
        {"defender destroyed: losses + 10", [](AttackTest& t) { t.Party(t.defender).strength = 1; }, 11, true},
        // Rank B defender (row 3): m = 4; its defence 27 still lets 48 destroy one machine.
        {"higher-ranked defender", [](AttackTest& t) { t.Party(t.defender).experience = 100; }, 9, false},
        {"capped at 250", [](AttackTest& t) { t.Party(t.attacker).experience = 248; }, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        ResolveAttack(attacker, defender, 1, 0);
        EXPECT_EQ(Party(attacker).experience, c.attackerExperience);
        // A destroyed party is recognised by its weapon being kNoIndex, which marks the record as
        // free.
        EXPECT_EQ(Party(defender).weapon == kNoIndex, c.defenderDestroyed);
        EXPECT_EQ(Value(Stats(2).partiesLost), c.defenderDestroyed ? 1 : 0);
        EXPECT_EQ(Value(Stats(1).partiesDestroyed), c.defenderDestroyed ? 1 : 0);
        EXPECT_EQ(CallsStartingWith("hex 3,2 broadcast").size(), c.defenderDestroyed ? 1u : 0u);
        if (c.defenderDestroyed) {
            EXPECT_EQ(Cell(3, 2).party, kNoIndex);
        }
    }
}

TEST_F(AttackTest, AttackerDestroyedByCounterFireTakesItsCargo) {
    // A truck (no defence of its own: 1) attacks the tank, whose counter-fire of power 100 takes
    // all ten machines; the rifles it carries go with it.
    Weapon(kTruck).capacity = 2;
    Weapon(kTank).armaments[0].power[2] = 100;
    // Changing the weapon in place turns the existing tank into a truck while keeping its index
    // and its hex.
    Party(attacker).weapon = kTruck;
    const uint16_t rifles = AddParty(1, kRifles, 2, 2);
    // The rifles were added on the truck's own hex, so the cell is pointed back at the carrier
    // before loading.
    Cell(2, 2).party = attacker;
    ASSERT_EQ(LoadIntoCarrier(rifles, attacker), 1);
    EXPECT_EQ(ResolveAttack(attacker, defender, 1, 0), kAttackFought);
    EXPECT_EQ(Party(attacker).weapon, kNoIndex);
    EXPECT_EQ(Party(rifles).weapon, kNoIndex);
    EXPECT_EQ(Cell(2, 2).party, kNoIndex);
    EXPECT_EQ(Value(Stats(1).partiesLost), 2) << "the truck and the rifles";
    // The cargo counts only as a lost party. The enemy is credited with one destroyed party, the
    // truck, and both machine counts stay at the truck's ten.
    EXPECT_EQ(Value(Stats(2).partiesDestroyed), 1);
    EXPECT_EQ(Value(Stats(2).machinesDestroyed), 10);
    EXPECT_EQ(Value(Stats(1).machinesLost), 10);
    EXPECT_EQ(Party(defender).experience, 10 + 10) << "ten kills, opponent destroyed";
    EXPECT_EQ(GetBattleRecord().attackerResult.survives, 0);
}

TEST_F(AttackTest, BadPartiesOrSlotAreRefused) {
    struct Case {
        const char* name;
        uint16_t attacker, defender;
        int slot;
    };
    // Parties 0 and 200 with slot 0 would be a valid attack, so each case spoils just one
    // argument. Index 201 is free because nation 2 has only one party, and slots run from 0 to 3.
    const Case cases[] = {
        {"attacker out of range", 800, 200, 0},  {"defender out of range", 0, 0xFFFF, 0},
        {"free record", 0, 201, 0},              {"party against itself", 0, 0, 0},
        {"slot above 3", 0, 200, 4},             {"negative slot", 0, 200, -1},
    };
    // One snapshot serves all cases, since a refusal must leave the state as it was. No calls and
    // no draws show that the refusal comes before any computation or display.
    const std::vector<uint8_t> before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveAttack(c.attacker, c.defender, 1, c.slot), kAttackDeclined);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(Seams().calls.empty());
        EXPECT_EQ(Draws(), 0);
    }
}

TEST_F(AttackTest, AnAttackTheCombatComputationRefusesDoesNotTakePlace) {
    const uint16_t far = AddParty(2, kTank, 7, 2);
    struct Case {
        const char* name;
        uint16_t range, defender;
    };
    // The far tank is 5 hexes away, beyond range 3. A range of 1 would not do here, because
    // CanArmamentReach accepts it at any distance. Range 0 is refused even against the neighbour.
    const Case cases[] = {
        {"target beyond the armament's reach", 3, far},
        {"armament of range 0", 0, defender},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon(kTank).armaments[0].range = c.range;
        // Taken after the range is changed, so that the test's own edit cannot show up as a
        // difference.
        const std::vector<uint8_t> before = Snapshot();
        EXPECT_EQ(ResolveAttack(attacker, c.defender, 1, 0), kAttackDeclined);
        EXPECT_EQ(Snapshot(), before) << "no morale lost, no experience gained";
        EXPECT_TRUE(Seams().calls.empty()) << "no forecast, no display";
    }
}

TEST_F(AttackTest, DisplayFollowsTheSettings) {
    struct Case {
        const char* name;
        int realFight, status, others;
        uint16_t attackerController, defenderController;
        std::vector<std::string> shown;
    };
    // With scenes on, a battle is shown if a person is on either side or the switch for others'
    // fights is set; otherwise even the flashes are left out. A status of 1 replaces the real
    // fight with the result display.
    const Case cases[] = {
        {"scenes off: both hexes flash", 0, 0, 0, kControllerPerson, kControllerComputer, {"flash 2,2", "flash 3,2"}},
        {"nobody here, others off", 1, 0, 0, kControllerComputer, kControllerComputer, {}},
        {"others on: real fight", 1, 0, 1, kControllerComputer, kControllerComputer,
         {"flash 2,2", "flash 3,2", "real fight 0 200"}},
        {"person attacks: result display", 1, 1, 0, kControllerPerson, kControllerComputer,
         {"flash 2,2", "flash 3,2", "battle result 0 200"}},
        {"person defends", 1, 0, 0, kControllerComputer, kControllerPerson,
         {"flash 2,2", "flash 3,2", "real fight 0 200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BattleSeams().realFightSw = c.realFight;
        BattleSeams().realFightStatus = c.status;
        BattleSeams().otherRealFightSw = c.others;
        SetNation(1, c.attackerController);
        SetNation(2, c.defenderController);
        ResolveAttack(attacker, defender, 1, 0);
        std::vector<std::string> shown;
        // Forecast, sound, redraw and message calls are dropped, keeping the displays in their
        // order. Searching with rfind from position 0 matches only at the start of the text.
        for (const std::string& call : Seams().calls)
            if (call.rfind("flash", 0) == 0 || call.rfind("real fight", 0) == 0 || call.rfind("battle result", 0) == 0)
                shown.push_back(call);
        EXPECT_EQ(shown, c.shown);
        // An adjacent duel draws 1 spread roll, then for each side 2 for the rolled attack, 2 for
        // the shown attack and 1 for the losses: 1 + 5 + 5 = 11, whatever is displayed.
        EXPECT_EQ(Draws(), 11) << "displays draw nothing";
    }
}
