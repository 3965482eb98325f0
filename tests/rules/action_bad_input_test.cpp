// Commands asked about no party, a free record or values beyond the tables refuse and change nothing.
#include <cstring>
#include <vector>

#include "rules/action_predicates.h"
#include "rules/action_steps.h"
#include "rules/cargo.h"
#include "rules/merge_step.h"
#include "rules/rule_constants.h"
#include "tests/rules/action_fixture.h"
#include "tests/rules/rule_seams.h"

// Asks the predicates and command steps about parties that cannot act and about values no table
// holds, and expects a refusal each time. The first test copies the raw bytes of the party, site,
// cell and nation tables before each round and compares them afterwards, so a stray write shows
// even in a field no assertion names. The command state and the view cells stay outside that copy,
// since the test fills in the command itself. The second test sets one value out of range, asks
// the command that depends on it, and moves on to the next.
class ActionBadInputTest : public ActionTest {
  public:
    std::vector<uint8_t> Snapshot() {
        std::vector<uint8_t> bytes;
        auto add = [&bytes](const void* data, size_t size) {
            const uint8_t* p = static_cast<const uint8_t*>(data);
            bytes.insert(bytes.end(), p, p + size);
        };
        add(GetPartyTable(), kPartyCount * sizeof(PartyRecord));
        add(GetSiteTable(), kSiteCount * sizeof(SiteRecord));
        add(GetCellTable(), kMapGrid * kMapGrid * sizeof(CellRecord));
        add(GetNationTable(), kNationCount * sizeof(NationRecord));
        return bytes;
    }
};

TEST_F(ActionBadInputTest, NoPartyOrAFreeRecordIsRefusedEverywhere) {
    AddSite(kLargeCityType, 3, 3, 2);
    Site(0).occupationPoints = 0;
    Site(0).durability = 0;
    AddParty(2, kTank, 3, 4);
    // Nation 2 owns the only party added here, so record 150 lies inside the table but holds no
    // party.
    const uint16_t freeRecord = 150;
    for (const uint16_t party : {kNoIndex, freeRecord, uint16_t{900}}) {
        const std::vector<uint8_t> before = Snapshot();
        uint16_t list[6];
        // The bitwise or does not short-circuit, so every predicate runs even after one has
        // answered 1. A failure names the party but not the predicate. CanBoardCarrier is asked
        // both ways round, with the bad index as boarder and as carrier.
        EXPECT_EQ(CanBattle(party) | CanFire(party) | CanOccupy(party) | CanTransform(party) |
                      CanDestroy(party, 0, 3, 3) | CanRepair(party, 0) | CanMerge(party, list) | CanStore(party) |
                      CanLoad(party) | CanChangeLoadout(party) | CanAttackParty(party, 200) |
                      CanLaunchAt(party, 200) | CanLaunchAtSite(party, 0) | MarkLaunchTargets(party) |
                      CanBoardCarrier(party, 200) | CanBoardCarrier(200, party),
                  0)
            << party;
        EXPECT_EQ(FindPartySite(party), kNoIndex);
        EXPECT_EQ(FindSiteAttackArmament(party), kNoIndex);
        EXPECT_EQ(ChooseArmamentForHex(party, 3, 3, 200), kNoIndex);
        EXPECT_EQ(LaunchMunition(party, 3, 3, 200, 1), 0);

        CommandState& command = GetCommandState();
        command.actingParty = party;
        command.actingNation = 1;
        command.targetX = command.afterX = command.targetPartyX = 3;
        command.targetY = command.afterY = command.targetPartyY = 3;
        command.targetParty = 200;
        command.targetNation = 2;
        // Answers are queued so that a dialog opened by mistake would not simply count as
        // cancelled. The check for dialog calls below then proves that the refusal comes before
        // any question.
        Seams().dialogAnswers = {0, 0, 0};
        EXPECT_EQ(ExecAttackStep() | ExecFireStep() | OccupySite() | ChangeLoadout() | MergeStep(), 0) << party;
        Occupy();
        ExecSiteAttack();
        RepairSite();
        TransformParty();
        // Comparing inside EXPECT_TRUE keeps the failure message to the party index instead of
        // printing table bytes.
        EXPECT_TRUE(Snapshot() == before) << party;
        EXPECT_TRUE(CallsStartingWith("dialog").empty()) << party;
        EXPECT_TRUE(CallsStartingWith("relay").empty()) << party;
        ResetCommand();
    }
}

TEST_F(ActionBadInputTest, ValuesBeyondTheTablesCountAsNothing) {
    // A terrain beyond the terrain table under the command hex.
    WeaponRecord& changer = MakeWeapon(30, kTruck);
    // The ability bit and a valid target are in place, so terrain 60 is what has to refuse the
    // first question.
    changer.ability = 0x02;
    changer.transformsInto = kTank;
    const uint16_t u = AddParty(1, 30, 2, 2);
    Cell(2, 2).terrain = 60;
    Pick(u);
    EXPECT_EQ(CanTransform(u), 0);
    Weapon(30).transformsInto = 700;
    Cell(2, 2).terrain = 1;
    EXPECT_EQ(CanTransform(u), 0) << "a transform target beyond the weapon table";
    // The step is called without heeding the predicate's refusal, so it has to check the target
    // 700 itself before writing it into the party.
    TransformParty();
    EXPECT_EQ(Party(u).weapon, 30);

    // A target class beyond the six columns gives no power against it.
    const uint16_t enemy = AddParty(2, kTank, 3, 2);
    MakeWeapon(31, kTank).targetClass = 9;
    Party(enemy).weapon = 31;
    EXPECT_EQ(CanAttackParty(u, enemy), 0);

    // A site type beyond the table cannot be taken.
    const uint16_t site = AddSite(kSmallCityType, 4, 4, 2);
    Site(site).type = 99;
    Site(site).occupationPoints = 0;
    ResetCommand();
    const uint16_t rifles = AddParty(1, kRifles, 4, 4);
    Pick(rifles);
    Weapon(kRifles).ability = 0x01;
    EXPECT_EQ(CanOccupy(rifles), 0);
    EXPECT_EQ(OccupySite(), 0);
    EXPECT_EQ(Site(site).owner, 2);

    // A carrier whose weapon claims more room than its six cargo places.
    Weapon(kCarrier).capacity = 9;
    Weapon(kRifles).carriableBy = 0x01;
    const uint16_t carrier = AddParty(1, kCarrier, 6, 6);
    // Six loads fill the cargo places while the capacity still says 9. Comparing 6 with 9 alone
    // would let the rifles in, so the size of the cargo array must limit boarding too.
    for (int i = 0; i < kMaxCargo; ++i) {
        const uint16_t cargo = AddParty(1, kRifles, 70, 70);
        ASSERT_EQ(LoadIntoCarrier(cargo, carrier), 1);
    }
    EXPECT_EQ(CanBoardCarrier(rifles, carrier), 0);
}
