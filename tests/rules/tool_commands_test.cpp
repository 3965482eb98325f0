// velmora-tool reach and turns, run as a program on small maps and games written here with the
// scenario library, against the rules computed in this process on the same game.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <string>

#include "rules/move_range.h"
#include "rules/nation_income.h"
#include "rules/turn_stats.h"
#include "scenario/map_files.h"
#include "tests/rules/tool_test_support.h"

namespace {

constexpr uint16_t kPlains = 1;
constexpr uint16_t kForest = 11;
constexpr uint16_t kCapital = 27;
constexpr int kMapSize = 12;

// A 12 x 12 map with the built data set's weapons: nation 1 (a person) and nation 2 (the
// computer), one ground party each and a capital for nation 1.
class ToolCommandsTest : public DataSetMapTest {
  public:
    // The base class must be set up first, as the ground weapon is looked up in the data set's
    // weapon table. MakeMap then clears the map, and all that follows is placed on it.
    void SetUp() override {
        DataSetMapTest::SetUp();
        ground = FindGroundWeapon();
        ASSERT_NE(ground, kNoIndex) << "the data set has a ground weapon";
        MakeMap(kMapSize, kPlains);
        // A band of forest across the whole map gives the movement search a second terrain to
        // cross.
        for (int x = 0; x < kMapSize; ++x)
            Cell(x, 6).terrain = kForest;
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        Header().turnLimit = 3;
        own = AddParty(1, ground, 3, 3);
        // The enemy stands three hexes away in the same row, near enough for its zone of control
        // to touch the hexes the own party can reach.
        enemy = AddParty(2, ground, 6, 3);
        AddSite(kCapital, 1, 1, 1);
    }
    std::string WriteMap() {
        const std::string path = folder / "small.vez";
        // The map is taken from the tables as they stand, so a test must make its changes before
        // this call.
        EXPECT_EQ(WriteMapFile(path.c_str()), 1);
        return path;
    }
    QJsonDocument RunJson(const std::string& arguments) {
        const CommandResult run = RunCommand(kTool + " " + arguments);
        // A function that returns a value cannot use ASSERT_EQ, so a failed run is reported and an
        // empty or broken document is handed back. Callers check the sizes before they index into
        // it.
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
        return document;
    }

    uint16_t ground = kNoIndex;
    uint16_t own = 0, enemy = 0;
};

TEST_F(ToolCommandsTest, ReachPrintsTheGridTheRulesCompute) {
    const std::string path = WriteMap();
    const QJsonObject reach = RunJson("reach " + ShellQuoted(path) + " " + std::to_string(own)).object();

    const PartyRecord party = Party(own);
    const LoadoutRecord loadout = Weapon(ground).loadouts[party.loadout];
    const uint16_t fuel = party.fuel;
    const uint16_t move = loadout.move;
    // The smaller of fuel and movement limits the party: with fuel 4 and movement 6 it has 4
    // points. The tool must arrive at the same number.
    const int points = std::min(fuel, move);
    // The tool ran as a process of its own and left this one's reach grid alone, so the expected
    // marks and costs have to be computed here before they are compared.
    CalcMoveRange(Query(ground, 3, 3, points, 1));

    EXPECT_EQ(reach["party"].toInt(), own);
    EXPECT_EQ(reach["mover"].toInt(), ground);
    EXPECT_EQ(reach["points"].toInt(), points);
    const QJsonArray marks = reach["marks"].toArray();
    const QJsonArray costs = reach["costs"].toArray();
    ASSERT_EQ(marks.size(), kMapSize);
    ASSERT_EQ(costs.size(), kMapSize);
    int zoneMarks = 0;
    for (int y = 0; y < kMapSize; ++y) {
        ASSERT_EQ(marks[y].toArray().size(), kMapSize);
        ASSERT_EQ(costs[y].toArray().size(), kMapSize);
        for (int x = 0; x < kMapSize; ++x) {
            SCOPED_TRACE("hex " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(marks[y].toArray()[x].toInt(), Reach(x, y).mark);
            EXPECT_EQ(costs[y].toArray()[x].toInt(), Reach(x, y).cost);
            // Counting the zone marks makes sure the comparison covered some, since two grids
            // without any would agree as well.
            zoneMarks += Reach(x, y).mark == kReachZone;
        }
    }
    EXPECT_EQ(costs[3].toArray()[3].toInt(), 0);
    // The arrays are indexed by row first, so [3][6] is hex (6, 3). A cost of 65535 means the hex
    // was not reached.
    EXPECT_EQ(costs[3].toArray()[6].toInt(), 65535) << "the enemy's hex";
    EXPECT_GT(zoneMarks, 0) << "the enemy's zone of control shows";
}

TEST_F(ToolCommandsTest, TurnsRunsToTheTurnLimit) {
    const std::string path = WriteMap();
    const QJsonArray turns = RunJson("turns " + ShellQuoted(path) + " 5").array();
    // Five turns are asked for, but the output has one entry per turn played, so it ends with
    // three.
    ASSERT_EQ(turns.size(), 3) << "the game ends at its limit of 3";
    for (int t = 0; t < 3; ++t) {
        const QJsonObject turn = turns[t].toObject();
        EXPECT_EQ(turn["turn"].toInt(), t + 1);
        const QJsonArray nations = turn["nations"].toArray();
        // All four nations are listed, the absent ones included, so index n - 1 is always nation
        // n. Nation 3 shows up below with no parties.
        ASSERT_EQ(nations.size(), 4);
        const QJsonObject first = nations[0].toObject();
        EXPECT_EQ(first["sites"].toInt(), 1);
        EXPECT_EQ(first["parties"].toInt(), 1);
        EXPECT_EQ(first["fall_turn"].toInt(), 0);
        EXPECT_EQ(nations[1].toObject()["parties"].toInt(), 1);
        EXPECT_EQ(nations[2].toObject()["parties"].toInt(), 0);
        const QJsonObject stats = first["stats"].toObject();
        // Only the presence of these keys is checked here, so renaming one in the output fails
        // this test.
        for (const char* key : {"sites_owned", "parties", "machines_destroyed", "machines_lost", "parties_lost",
                                "income", "force_value", "lost_value", "production_spending", "funds_spent",
                                "sites_lost", "parties_destroyed"})
            EXPECT_TRUE(stats.contains(key)) << key;
    }
    // Below the turn limit the number asked for decides. The file still starts at turn 1, as the
    // first run did not write to it.
    EXPECT_EQ(RunJson("turns " + ShellQuoted(path) + " 2").array().size(), 2);
}

TEST_F(ToolCommandsTest, TurnsStopsWhenThePlayerWins) {
    // The enemy has no site, so without this party nothing of it is left. Both the table slot and
    // the cell's party word must be cleared, or the cell would name a party that no longer exists.
    Party(enemy).weapon = kNoIndex;
    Cell(6, 3).party = kNoIndex;
    const QJsonArray turns = RunJson("turns " + ShellQuoted(WriteMap()) + " 3").array();
    // The turn in which the game is won is still reported, and the other two asked for are not.
    ASSERT_EQ(turns.size(), 1);
    EXPECT_EQ(turns[0].toObject()["turn"].toInt(), 1);
}

// A saved game resumes where it stands, with the statistics it carries.
TEST_F(ToolCommandsTest, TurnsResumesASavedGame) {
    Header().gameStarted = 1;
    Header().turn = 2;
    // Nation 2 is on move, so nation 1 is already done with turn 2. Its funds and its income
    // figure must come out as saved, which shows that the tool does not start the turn over.
    Header().nationOnMove = 2;
    Header().phase = 5;
    Nation(1).funds = 4321;
    GetTurnStatsRecord(1, 2)->income = 777;
    const std::string path = folder / "saved.zoz";
    ASSERT_EQ(WriteGameFile(path.c_str()), 1);
    const QJsonArray turns = RunJson("turns " + ShellQuoted(path) + " 9").array();
    // With the limit at 3 only turns 2 and 3 are left, although nine are asked for.
    ASSERT_EQ(turns.size(), 2);
    const QJsonObject first = turns[0].toObject();
    EXPECT_EQ(first["turn"].toInt(), 2);
    const QJsonObject nation = first["nations"].toArray()[0].toObject();
    EXPECT_EQ(nation["funds"].toInt(), 4321);
    EXPECT_EQ(nation["stats"].toObject()["income"].toInt(), 777);
    EXPECT_EQ(turns[1].toObject()["turn"].toInt(), 3);
}

// The turn start's economy as the tool applies it: a party short of everything inside the capital
// regains morale and supplies in phase 2 and is replenished (the person's dialog answering as
// auto-play does) in phase 3; the income comes from turn 2, the market rate moves from turn 4.
TEST_F(ToolCommandsTest, TurnsAppliesTheTurnStartEconomy) {
    const WeaponRecord* weapons = GetWeaponTable();
    uint16_t stocked = kNoIndex;
    // Takes the first weapon that fits, and the loop ends once one is found. Its full fuel must
    // exceed 1, because the party starts with 1 and has to have something to regain. The & 3 keeps
    // the loadout index within the four there are.
    for (uint16_t w = 0; w < kWeaponCount && stocked == kNoIndex; ++w) {
        const LoadoutRecord& loadout = weapons[w].loadouts[weapons[w].initialLoadout & 3];
        if (weapons[w].name[0] && (weapons[w].handling & 0x06) && weapons[w].replenishMax > 0 && weapons[w].price > 0 &&
            loadout.fuel > 1)
            stocked = w;
    }
    ASSERT_NE(stocked, kNoIndex) << "the data set has a weapon replenished in sites";
    // Clearing the old party frees its slot, which AddParty then hands out again. The output
    // describes nation 1 with this single party.
    Party(own).weapon = kNoIndex;
    Cell(3, 3).party = kNoIndex;
    const uint16_t p = AddParty(1, stocked, 1, 1);
    const WeaponRecord& weapon = Weapon(stocked);
    const uint16_t capacity = weapon.loadouts[weapon.initialLoadout & 3].fuel;
    Party(p).strength = 5;
    Party(p).morale = 0;
    Party(p).fuel = 1;
    // A party inside a site is recorded twice, in its own status and in the site's list, and both
    // are set here. Site 0 is the capital, the only site on the map.
    Party(p).status = kPartyStowed2;
    Site(0).parties[0] = p;  // the capital
    Header().gameStarted = 1;
    Header().turnLimit = 4;
    Header().phase = 1;
    for (int n = 1; n <= 2; ++n)
        Nation(n).marketRate = 100;
    Nation(1).funds = 1000000;
    // Computed here before the file is written, as the expected income of every turn. Nothing
    // changes hands during the four turns, so one value will do.
    const int32_t income = GetNationIncome(1);
    const std::string path = folder / "economy.zoz";
    ASSERT_EQ(WriteGameFile(path.c_str()), 1);

    const QJsonArray turns = RunJson("turns " + ShellQuoted(path) + " 4").array();
    ASSERT_EQ(turns.size(), 4);
    const int rates[] = {100, 100, 100, 75}; // no production spending: the rate decays from turn 4
    int strength = 5;
    int32_t funds = 1000000;
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t + 1);
        // The first turn pays nothing into the funds, so after turn t they have grown by t - 1
        // incomes, less what was spent.
        if (t > 0)
            funds += income;
        // Strength goes up to 10 by at most replenishMax a turn. With a maximum of 2 it runs 7, 9,
        // 10, 10, and the turns buy 2, 2, 1 and 0.
        const int bought = std::min<int>(10 - strength, weapon.replenishMax);
        const int32_t cost = int32_t{weapon.price} * bought;
        strength += bought;
        funds -= cost;
        const QJsonObject first = turns[t].toObject()["nations"].toArray()[0].toObject();
        EXPECT_EQ(first["funds"].toInt(), funds);
        EXPECT_EQ(first["market_rate"].toInt(), rates[t]);
        EXPECT_EQ(first["strength"].toInt(), strength);
        // Morale rises by 8 a turn and stops at 30: 8, 16, 24, then 30 instead of 32. Fuel is full
        // again from the first turn on.
        EXPECT_EQ(first["morale"].toInt(), std::min(30, 8 * (t + 1)));
        EXPECT_EQ(first["fuel"].toInt(), capacity);
        // The income figure is the full amount on turn 1 too, although that turn adds nothing to
        // the funds.
        EXPECT_EQ(first["stats"].toObject()["income"].toInt(), income);
        EXPECT_EQ(first["stats"].toObject()["funds_spent"].toInt(), cost);
    }
    // With an income of 0 the check of the funds could not tell whether any was paid.
    EXPECT_GT(income, 0);
}

TEST_F(ToolCommandsTest, BadArgumentsAndFilesChangeNothing) {
    const std::string path = ShellQuoted(WriteMap());
    const std::string missing = ShellQuoted(folder / "missing.vez");
    // These seven bytes are far too short for a map, so the file can be opened but not loaded.
    folder.Write("short.vez", "TQMAP20");
    const std::string shortFile = ShellQuoted(folder / "short.vez");
    // The list covers missing arguments, numbers out of range, text after a number and files that
    // cannot be used. Slot 5 is a valid number but empty, since nation 1's only party is in slot
    // 0.
    for (const std::string& arguments :
         {std::string("reach"), "reach " + path, "reach " + path + " 800", "reach " + path + " -1",
          "reach " + path + " 3x", "reach " + path + " 5", "reach " + missing + " 0", "reach " + shortFile + " 0",
          "turns " + path, "turns " + path + " 0", "turns " + path + " 101", "turns " + path + " two",
          "turns " + missing + " 1"}) {
        const CommandResult run = RunCommand(kTool + " " + arguments);
        // Every refusal looks the same to a script: exit status 2, nothing on standard output and
        // a message on standard error.
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
}

} // namespace
