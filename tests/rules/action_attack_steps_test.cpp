// The battle and fire commands: armament choice, what stays pending, the end of the order, and
// the munition party a launch leaves on the map.
#include <cstring>
#include <string>

#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/flow_flags.h"
#include "rules/rule_constants.h"
#include "rules/think_armament.h"
#include "tests/rules/action_fixture.h"
#include "tests/rules/battle_seams.h"
#include "tests/rules/rule_seams.h"

// The tests put parties on a small map, fill the command state as a person's clicks would, and run
// the attack or fire step with scripted dialog and forecast answers. A step returns 1 when the
// order was carried out and 0 when it was not; the party records, the command state and the log of
// outside calls then show what happened. Setup or Pick and Target must come before a step, since
// it takes its parties from the command state. The launch tests build on the same fixture and add
// a launcher at (2, 2).
class AttackStepTest : public ActionTest {
  public:
    // The acting side, the chosen armament and the battle answers are global, so they are reset
    // before as well as after each test; a leftover value would change who chooses the weapon.
    void SetUp() override {
        ActionTest::SetUp();
        BattleSeams() = BattleSeamLog{};
        SetComputerActing(0);
        SetThinkArmament(0);
    }
    void TearDown() override {
        SetComputerActing(0);
        SetThinkArmament(0);
        BattleSeams() = BattleSeamLog{};
        ActionTest::TearDown();
    }
    // Looks for the whole logged text. Use CallsStartingWith where the arguments may vary or the
    // number of calls matters.
    bool Called(const std::string& call) {
        for (const std::string& c : Seams().calls) {
            if (c == call)
                return true;
        }
        return false;
    }
    // Nation 1's party at (1, 2) walked to (2, 2), aiming at nation 2's party at (3, 2).
    void Setup(uint16_t weapon) {
        attacker = AddParty(1, weapon, 1, 2);
        enemy = AddParty(2, kTank, 3, 2);
        Pick(attacker);
        WalkTo(2, 2);
        Target(enemy);
        GetCommandState().pending = kBattleCommand;
    }
    uint16_t attacker = kNoIndex;
    uint16_t enemy = kNoIndex;
};

TEST_F(AttackStepTest, ABattleEndsTheOrderWithTheAttackPattern) {
    Setup(kTank);
    // The one scripted answer picks armament 0. The forecast gets no scripted answer here, and the
    // attack goes on.
    Seams().dialogAnswers = {0};
    EXPECT_EQ(ExecAttackStep(), 1);
    EXPECT_TRUE(Called("dialog attack weapon " + std::to_string(attacker) + " " + std::to_string(enemy) + " 0"));
    EXPECT_TRUE(Called("forecast " + std::to_string(attacker) + " " + std::to_string(enemy)));
    EXPECT_EQ(CallsStartingWith("bomber pattern 1").size(), 1u);
    EXPECT_TRUE(Called("relay order"));
    EXPECT_TRUE(Called("redraw map"));
    EXPECT_EQ(GetCommandState().actingParty, kNoIndex) << "the command state is reset";
    // The battle may destroy the attacker, which frees its record by setting weapon to kNoIndex.
    // Place and status mean something only if it survived.
    if (Party(attacker).weapon != kNoIndex) {
        EXPECT_EQ(Party(attacker).x, 2) << "the attacker ends where it attacked from";
        EXPECT_EQ(Party(attacker).status & kPartyActed, kPartyActed);
    }
}

TEST_F(AttackStepTest, ACancelledChoiceOrDeclinedForecastKeepsTheBattlePending) {
    Setup(kTank);
    EXPECT_EQ(ExecAttackStep(), 0) << "no answer: the choice is cancelled";
    // Cancelling the armament choice stops the step before the forecast is shown.
    EXPECT_TRUE(CallsStartingWith("forecast").empty());
    EXPECT_EQ(GetCommandState().pending, kBattleCommand);
    EXPECT_EQ(CallsStartingWith("party sound 1").size(), 1u);

    Seams().dialogAnswers = {0};
    // This time the armament is chosen but the forecast is declined, the second point at which the
    // person can back out.
    BattleSeams().forecastAnswers = {0};
    EXPECT_EQ(ExecAttackStep(), 0);
    EXPECT_EQ(GetCommandState().pending, kBattleCommand);
    EXPECT_EQ(GetCommandState().actingParty, attacker);
    EXPECT_EQ(Party(attacker).x, 1) << "back on its record's hex until the move is committed";
    // Full strength shows that no battle was fought.
    EXPECT_EQ(Party(enemy).strength, 10);
    EXPECT_TRUE(CallsStartingWith("relay order").empty());
}

TEST_F(AttackStepTest, TheComputerAndAMunitionChooseWithoutAsking) {
    Setup(kTank);
    SetComputerActing(1);
    SetThinkArmament(9);
    // Slots run from 0 to 3, so 9 is refused. The refusal leaves the command intact, which lets
    // the next call succeed with slot 0 without a new setup.
    EXPECT_EQ(ExecAttackStep(), 0) << "a slot beyond the four armaments";
    SetThinkArmament(0);
    EXPECT_EQ(ExecAttackStep(), 1);
    EXPECT_TRUE(CallsStartingWith("dialog").empty());

    Restart();
    Setup(kMissile);
    Party(attacker).munitionFlags = 1;
    SetComputerActing(1);
    // Slot 7 would be refused like 9 above if it were used, so success shows that a munition does
    // not read the computer's choice.
    SetThinkArmament(7);
    EXPECT_EQ(ExecAttackStep(), 1) << "a munition always strikes with its first armament";
    EXPECT_TRUE(CallsStartingWith("dialog").empty());
}

TEST_F(AttackStepTest, NothingHappensAgainstTheOwnNationOrWithoutParties) {
    Setup(kTank);
    // The attacker belongs to nation 1, so this makes the order an attack on its own side. It must
    // fail before a dialog opens, although an answer is ready.
    GetCommandState().targetNation = 1;
    Seams().dialogAnswers = {0};
    EXPECT_EQ(AttackWithChosenArmament(), 0);
    EXPECT_TRUE(CallsStartingWith("dialog").empty());
    // The target nation is put back, so the missing party is the only reason left for the next
    // refusal.
    GetCommandState().targetNation = 2;
    GetCommandState().targetParty = kNoIndex;
    EXPECT_EQ(AttackWithChosenArmament(), 0);
    GetCommandState().actingParty = kNoIndex;
    EXPECT_EQ(ExecAttackStep(), 0);
    EXPECT_EQ(ExecFireStep(), 0);
}

class LaunchTest : public AttackStepTest {
  public:
    void SetUp() override {
        AttackStepTest::SetUp();
        launcher = AddParty(1, kLauncher, 2, 2);
    }
    uint16_t launcher = kNoIndex;
};

TEST_F(LaunchTest, TheMunitionAppearsBesideTheLauncherNearestTheTarget) {
    const uint16_t target = AddParty(2, kTank, 6, 2);
    // Asked for before the launch: this is the record the munition will take, and afterwards the
    // same call would give another.
    const uint16_t index = FindFreePartySlot(1);
    ASSERT_EQ(LaunchMunition(launcher, 6, 2, target, 1), 1);
    // The launcher starts with 2 rounds in slot 1 and the launch uses one.
    EXPECT_EQ(Party(launcher).ammo[1], 1);
    const PartyRecord& m = Party(index);
    EXPECT_EQ(Cell(3, 2).party, index);
    EXPECT_EQ(m.x, 3);
    EXPECT_EQ(m.y, 2);
    // The whole name field is compared, including the bytes behind the text.
    EXPECT_EQ(std::memcmp(m.name, Weapon(kMissile).name, sizeof m.name), 0);
    EXPECT_EQ(m.weapon, kMissile);
    EXPECT_EQ(m.strength, 10);
    EXPECT_EQ(m.morale, 30);
    // An exact comparison and not a mask: the new party is marked as having acted and carries no
    // other status bit.
    EXPECT_EQ(m.status, kPartyActed);
    EXPECT_EQ(m.loadout, 0);
    EXPECT_EQ(m.ammo[0], 1);
    EXPECT_EQ(m.fuel, 20);
    EXPECT_EQ(m.experience, 0);
    EXPECT_EQ(m.value, 77);
    EXPECT_EQ(m.cargoCount, 0);
    for (int i = 0; i < kMaxCargo; ++i)
        EXPECT_EQ(m.cargo[i], kNoIndex);
    EXPECT_EQ(m.carrier, kNoIndex);
    EXPECT_EQ(m.targetOrSite, 0);
    EXPECT_EQ(m.mustSurvive, 0);
    EXPECT_EQ(m.destinationOrTarget, target);
    EXPECT_EQ(m.destX, 6);
    EXPECT_EQ(m.destY, 2);
    EXPECT_EQ(m.munitionFlags, 1);
}

TEST_F(LaunchTest, ATieGoesToTheFirstNeighbourInNeighbourOrder) {
    // (2, 3) and (1, 3) are both three hexes from (2, 6); down-right comes first.
    const uint16_t index = FindFreePartySlot(1);
    ASSERT_EQ(LaunchMunition(launcher, 2, 6, kNoIndex, 1), 1);
    EXPECT_EQ(Party(index).x, 2);
    EXPECT_EQ(Party(index).y, 3);
    EXPECT_EQ(Party(index).destinationOrTarget, kNoIndex) << "a site target";
}

TEST_F(LaunchTest, WithoutRoomOrAMunitionNothingIsLaunched) {
    const int around[6][2] = {{1, 2}, {3, 2}, {1, 1}, {2, 1}, {1, 3}, {2, 3}};
    for (const auto& hex : around)
        AddParty(2, kTank, hex[0], hex[1]);
    EXPECT_EQ(LaunchMunition(launcher, 6, 2, kNoIndex, 1), 0) << "every neighbour taken";
    EXPECT_EQ(Party(launcher).ammo[1], 2);
    Party(Cell(2, 3).party).weapon = kNoIndex; // a free record still named by its cell
    EXPECT_EQ(LaunchMunition(launcher, 6, 2, kNoIndex, 0), 0) << "slot 0 launches nothing";
    EXPECT_EQ(LaunchMunition(launcher, 6, 2, kNoIndex, 4), 0);
    // Fills nation 1's remaining records far from the launcher, so the map around it does not
    // change and only the lack of a record can count.
    while (FindFreePartySlot(1) != kNoIndex)
        AddParty(1, kTank, 70, 70);
    EXPECT_EQ(LaunchMunition(launcher, 6, 2, kNoIndex, 1), 0) << "no free party record";
    // None of the refused launches has used a round.
    EXPECT_EQ(Party(launcher).ammo[1], 2);
}

TEST_F(LaunchTest, AmmunitionNeverWrapsBelowZero) {
    Party(launcher).ammo[1] = 0;
    // An empty slot does not stop the launch at this level; the count simply stays at 0.
    ASSERT_EQ(LaunchMunition(launcher, 6, 2, kNoIndex, 1), 1);
    EXPECT_EQ(Party(launcher).ammo[1], 0);
}

TEST_F(LaunchTest, ThePersonChoosesBetweenThePartyAndTheBuildingUnderIt) {
    struct Case {
        const char* what;
        int kind; // answer of the target-kind question: 1 building, 0 party
        // The expected outcome: a building is recorded as kNoIndex in the munition's target field,
        // a party by its own index.
        bool building;
    };
    for (const Case& c : {Case{"the building", 1, true}, Case{"the party", 0, false}}) {
        launcher = AddParty(1, kLauncher, 2, 2);
        // City and enemy share the hex (5, 2). Only then are there two things to aim at, and the
        // kind of target is asked for.
        AddSite(kLargeCityType, 5, 2, 2);
        const uint16_t target = AddParty(2, kTank, 5, 2);
        Pick(launcher);
        Target(target);
        GetCommandState().pending = kFireCommand;
        const uint16_t index = FindFreePartySlot(1);
        // Answers are used in the order of the questions: first the kind of target, then armament
        // slot 1, which holds the munition.
        Seams().dialogAnswers = {c.kind, 1};
        EXPECT_EQ(ExecFireStep(), 1) << c.what;
        EXPECT_EQ(CallsStartingWith("dialog target kind").size(), 1u) << c.what;
        EXPECT_EQ(Party(index).weapon, kMissile) << c.what;
        EXPECT_EQ(Party(index).destinationOrTarget, c.building ? kNoIndex : target) << c.what;
        EXPECT_EQ(Party(launcher).ammo[1], 1) << c.what;
        EXPECT_EQ(Party(launcher).status & kPartyActed, kPartyActed) << c.what;
        EXPECT_EQ(GetCommandState().actingParty, kNoIndex) << c.what;
        EXPECT_EQ(CallsStartingWith("relay order").size(), 1u) << c.what;
        // The map and the call log start afresh for the next case, so launcher, city and target
        // are made inside the loop and the counts of 1 hold for both cases.
        Restart();
    }
}

TEST_F(LaunchTest, ACancelledChoiceKeepsTheFirePending) {
    const uint16_t target = AddParty(2, kTank, 5, 2);
    Pick(launcher);
    Target(target);
    EXPECT_EQ(ExecFireStep(), 0);
    EXPECT_EQ(GetCommandState().pending, kFireCommand);
    EXPECT_TRUE(CallsStartingWith("dialog target kind").empty()) << "no building under the target";
    EXPECT_EQ(Party(launcher).ammo[1], 2);
    // The record after the launcher's is still the first free one, so no munition party was made.
    EXPECT_EQ(FindFreePartySlot(1), launcher + 1);
}
