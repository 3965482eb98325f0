// The whole data set: files of the exact sizes the loader wants, records that come back through
// the model's loader as the sources gave them, and the builder's command line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/codec/cp932.h"
#include "model/file_header.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "model/weapon_names.h"
#include "tests/model/startup_message_recorder.h"
#include "tests/support/packed_value.h"
#include "tests/tools/temp_folder.h"
#include "scenario/scenario_titles.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/data_set.h"

namespace {

// Builds text sources into the game's binary data files and checks the result as raw bytes, as
// records read back by the game's loader, and as the exit status and messages of the builder
// program. The DataSet tests share the small sources below, written afresh for each test, and send
// their output to a second temporary folder. Loading goes through a program folder and arenas that
// are global, so both are set up before LoadGameData and put back afterwards. The sources depend
// on each other: weapon 4 names munition 9 and stands in production type 10, so weapon 9 must stay
// listed and weapon 4 producible.
const char* const kFixtureWeapons =
    "[weapon 4]\n"
    "name = 試作戦車\n"
    "target_class = 地上\n"
    "move_type = 車両\n"
    "class_code = 補給車\n"
    "nationality = ドイツ\n"
    "flags = producible\n"
    "price = 12\n"
    "sight = 1 2 3 4 5 6\n"
    "defence = 10 20 30 40 50 60\n"
    "armament = 機関砲; range 2; shown 7; power 1 2 3 4 5 6; kind 0; munition 9\n"
    "loadout = ammo 0 0 0 0; move 0; fuel 0\n"
    "loadout = ammo 5 0 0 0; move 6; fuel 40\n"
    "initial_loadout = 1\n"
    "[weapon 9]\n"
    "name = 弾頭\n"
    "target_class = 0\n"
    "move_type = 0\n"
    "class_code = none\n"
    "loadout = ammo 1 0 0 0; move 20; fuel 20\n";

class DataSet : public ::testing::Test {
protected:
    // The recorder outlives a single test, so it is cleared here; otherwise messages from an
    // earlier load would fail the check that loading was silent. A failed allocation skips the
    // test body.
    void SetUp() override {
        source.Write("weapons/fixture.txt", kFixtureWeapons);
        source.Write("thinkcmd.txt", "F 1 10 2 0\nR 0 0 0 0\n");
        source.Write("product_types.txt", "[product 10]\nname = 補給部隊\nground = 4\n");
        ASSERT_TRUE(AllocGameArenas());
        RecordedStartupMessages().clear();
    }
    // The program folder is global, and the temporary folder a test pointed it at goes away with
    // the fixture, so later tests get the real game folder back.
    void TearDown() override {
        FreeGameArenas();
        SetProgramFolder(VELMORA_GAME_DIR);
    }

    TempFolder source;
    TempFolder output;
};

TEST_F(DataSet, FilesHaveTheLoadersSizesAndMagic) {
    const DataSetFiles files = BuildDataSet(source.Path().string());
    // 16 header bytes and 623 records of 290 bytes: 16 + 180670 = 180686. The size does not depend
    // on how many weapons the sources give; here it is two.
    EXPECT_EQ(files.weapons.size(), 180686u);
    // 768 bytes stand before the command list, then 64 slots of 6 bytes: 768 + 384 = 1152.
    EXPECT_EQ(files.think.size(), 1152u);
    // 16 header bytes and 23 types of 76 bytes, a 16-byte name and three lists of 20 one-byte
    // entries: 16 + 1748 = 1764.
    EXPECT_EQ(files.products.size(), 1764u);
    // The length 8 takes in the literal's closing zero: seven letters and one zero byte make up
    // the magic.
    EXPECT_EQ(files.weapons.substr(0, 8), std::string("VQWPNIN", 8));
    EXPECT_EQ(files.products.substr(0, 8), std::string("VQPRDCT", 8));
    EXPECT_EQ(files.weapons.substr(8, 8), std::string(8, '\0'));
}

TEST_F(DataSet, RecordsComeBackThroughTheLoader) {
    WriteDataSet(BuildDataSet(source.Path().string()), output.Path().string());
    // The loader finds its files through the program folder, so this must come before
    // LoadGameData.
    SetProgramFolder(output.Path().string());
    ASSERT_EQ(LoadGameData(), 1);
    EXPECT_TRUE(RecordedStartupMessages().empty());

    const WeaponRecord tank = GetWeaponTable()[4];
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(tank.name, 16)), "試作戦車");
    // Names in the source become numbers in the record: 車両 is movement type 3 and 補給車 is class 33.
    EXPECT_EQ(Value(tank.moveType), 3);
    EXPECT_EQ(Value(tank.classCode), 33);
    // Nationalities are a bit set, not a number: ドイツ is bit 13, so the field holds 0x2000.
    EXPECT_EQ(Value(tank.nationality), 1u << 13);
    EXPECT_EQ(Value(tank.defence[5]), 60);
    // The fixture starts with loadout 1 because loadout 0 has no movement and no fuel, and the
    // builder refuses such a loadout as the initial one.
    EXPECT_EQ(Value(tank.initialLoadout), 1);
    EXPECT_EQ(Value(tank.loadouts[1].fuel), 40);
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(tank.armaments[0].name, 16)), "機関砲");
    EXPECT_EQ(Value(tank.armaments[0].shownValue), 7);
    EXPECT_EQ(Value(tank.armaments[0].power[4]), 5);
    EXPECT_EQ(Value(tank.armaments[0].munition), 9);
    // The source word none is stored as 0xFFFF, since 0 is a real class.
    EXPECT_EQ(GetWeaponTable()[9].classCode, 0xFFFF);
    EXPECT_EQ(GetWeaponTable()[5].name[0], '\0');
    EXPECT_EQ(GetWeaponTable()[5].classCode, 0xFFFF);  // unused: no list offers it
    EXPECT_EQ(GetWeaponTable()[5].price, 0);

    const ThinkData* think = GetThinkData();
    // The line "F 1 10 2 0" splits into the letter, the repeat count 1 and the parameters 10, 2
    // and 0, so param[1] is 2.
    EXPECT_EQ(think->commands[0].letter, 'F');
    EXPECT_EQ(think->commands[0].param[1], 2);
    EXPECT_EQ(think->commands[1].letter, 'R');
    // Two commands were given; the zero letter in the third slot ends the list.
    EXPECT_EQ(think->commands[2].letter, 0);

    const ProductTypeRecord& type = GetProductTypeTable()[10];
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(type.name, 16)), "補給部隊");
    // List 1 is the ground list; the source gave it one weapon, so the empty marker follows at
    // once.
    EXPECT_EQ(type.lists[1][0], 4);
    EXPECT_EQ(type.lists[1][1], kProductListEmpty);
}

TEST_F(DataSet, BuilderStopsOnABadSourceAndKeepsThePreviousFiles) {
    const std::string builder = VELMORA_DATABUILD_PATH;
    const std::string run =
        ShellQuoted(builder) + " " + ShellQuoted(source.Path().string()) + " " +
        ShellQuoted(output.Path().string());
    // A sound build comes first, so that there are previous files for the failed run to keep.
    ASSERT_EQ(RunCommand(run).status, 0);
    const std::string before = ReadWholeFile(output / "WEAPON.PRM");
    ASSERT_EQ(before.size(), 180686u);

    // The capacity stands on the sixth line of this file, which is the line number the message
    // must give.
    source.Write("weapons/zz_bad.txt", "[weapon 20]\nname = 輸送艇\ntarget_class = 3\nmove_type = 6\n"
                                       "class_code = 46\ncapacity = 8\nloadout = ammo 0 0 0 0; move 5; fuel 50\n");
    const CommandResult failed = RunCommand(run);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("zz_bad.txt:6: weapon 20 (輸送艇): capacity: 8 is outside 0 to 6"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadWholeFile(output / "WEAPON.PRM"), before);
    for (const auto& entry : std::filesystem::directory_iterator(output.Path())) {
        EXPECT_NE(entry.path().extension(), ".new") << "a temporary file was left behind";
    }
}

TEST_F(DataSet, MapsGoToTheMapFolderAndABadOneKeepsThePreviousFiles) {
    // The text has twelve lines, and its party stands on (1, 0), the last two numbers of the party
    // line.
    const std::string duel = "title 試験\nsize 3\nturns 10\nfog off\nrow C..\nrow ...\nrow ..C\n"
                             "nation 1; name 青; victory capitals\nnation 2; name 赤; victory capitals\n"
                             "site 首都 0 0 1\nsite 首都 2 2 2\nparty 1 4 1 0\n";
    source.Write("maps/duel.txt", duel);
    const std::string builder = VELMORA_DATABUILD_PATH;
    const std::string run =
        ShellQuoted(builder) + " " + ShellQuoted(source.Path().string()) + " " +
        ShellQuoted(output.Path().string());
    ASSERT_EQ(RunCommand(run).status, 0);
    const std::string before = ReadWholeFile(output / "map/duel.vez");
    ASSERT_EQ(before.size(), 194572u);

    source.Write("maps/duel.txt", duel + "party 1 4 1 0\n");
    const CommandResult failed = RunCommand(run);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("duel.txt:13: map duel: party: a second party on (1, 0)"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadWholeFile(output / "map/duel.vez"), before);
}

// A scenario's map and briefing go under its title (UTF-8 on disk, the briefing's text CP932);
// the briefing source is no map source, and neither comes without the other.
TEST_F(DataSet, AScenarioMapAndItsBriefingGoUnderTheScenariosTitle) {
    const std::string title = GetScenarioTitle(0);
    // The map's own title line says 試験, yet the output is looked up under the source file's name:
    // the file name ties a map to its scenario.
    source.Write("maps/" + title + ".txt", "title 試験\nsize 3\nturns 10\nfog off\nrow C..\nrow ...\nrow ..C\n"
                                           "nation 1; name 青; victory capitals\nnation 2; name 赤; victory capitals\n"
                                           "site 首都 0 0 1\nsite 首都 2 2 2\nparty 1 4 1 0\n");
    const std::string briefing = "■見出し\n見出し\n■小見出し\n小見出し\n■本文\n本文\n■作戦名\n作戦\n■作戦本文\n作戦本文\n"
                                 "■勝利条件\n首都の占領\n■参戦国\n青\n赤\n";
    // The first run has the map without its briefing, and must fail before the briefing is added
    // below.
    const CommandResult missing = RunCommand("'" + std::string(VELMORA_DATABUILD_PATH) + "' '" + source.Path().string() +
                                             "' '" + output.Path().string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("the scenario's briefing " + title + ".brief is missing"), std::string::npos) << missing.err;

    source.Write("maps/" + title + ".brief", briefing);
    WriteDataSet(BuildDataSet(source.Path().string()), output.Path().string());
    EXPECT_EQ(ReadWholeFile(output / ("map/" + title + ".vez")).size(), 194572u);
    // The briefing goes through whole, headings included; only its encoding changes.
    EXPECT_EQ(ReadWholeFile(output / ("map/" + title + ".txt")), Utf8ToCp932(briefing));

    // The scenario's map and briefing are still in place and sound, so the orphan is the one fault
    // in the sources.
    source.Write("maps/orphan.brief", briefing);
    try {
        BuildDataSet(source.Path().string());
        ADD_FAILURE() << "a briefing without its map was built";
    } catch (const BuildError& error) {
        EXPECT_NE(std::string(error.what()).find("orphan.brief: a briefing without its map orphan.txt"), std::string::npos)
            << error.what();
    }
}

// The program folder holds what the sources in data/ make, and that passes the loader.
TEST(BuiltDataSet, MatchesTheSourcesAndLoads) {
    // The comparison is byte for byte, so a change to the sources in data/ fails here until the
    // game folder is built again.
    const DataSetFiles files = BuildDataSet(std::string(VELMORA_SOURCE_DIR) + "/data");
    EXPECT_EQ(ReadWholeFile(std::string(VELMORA_GAME_DIR) + "/WEAPON.PRM"), files.weapons);
    EXPECT_EQ(ReadWholeFile(std::string(VELMORA_GAME_DIR) + "/THINKCMD.PRM"), files.think);
    EXPECT_EQ(ReadWholeFile(std::string(VELMORA_GAME_DIR) + "/product.exp"), files.products);

    SetProgramFolder(VELMORA_GAME_DIR);
    ASSERT_TRUE(AllocGameArenas());
    ASSERT_EQ(LoadGameData(), 1);
    const WeaponRecord* weapons = GetWeaponTable();
    for (int w = 583; w <= 590; ++w) {
        EXPECT_NE(weapons[w].name[0], '\0') << "built-in weapon " << w;
    }
    // The table fields every class and every nationality, with distinct names.
    std::set<int> classes;
    std::set<std::string> names;
    uint32_t nationalities = 0;
    for (int w = 0; w < kWeaponCount; ++w) {
        // Unused records share the empty name and would count as repeats.
        if (weapons[w].name[0] == '\0') continue;
        classes.insert(weapons[w].classCode);
        EXPECT_TRUE(names.insert(FixedFieldToString(weapons[w].name, 16)).second) << "weapon " << w << " repeats a name";
        nationalities |= weapons[w].nationality;
    }
    // Weapons of class none add 0xFFFF to the set, which does no harm because only the real class
    // numbers are looked up.
    for (int c = 0; c < kWeaponClassCount; ++c) EXPECT_TRUE(classes.count(c)) << "no weapon of class " << c;
    // With 23 nationalities the mask is 0x7FFFFF. Equality also shows that no weapon sets a bit
    // above 22.
    EXPECT_EQ(nationalities, (1u << kNationalityCount) - 1);
    EXPECT_GE(names.size(), 300u);
    EXPECT_EQ(weapons[67].targetClass, 2);  // the probe moves on the ground
    EXPECT_GE(weapons[67].moveType, 2);
    EXPECT_LE(weapons[67].moveType, 5);
    bool ended = false;
    for (const ThinkCommandRecord& command : GetThinkData()->commands) {
        ended = ended || command.letter == 0;
    }
    EXPECT_TRUE(ended);
    for (int t = kFirstSelectableProductType; t < kProductTypeCount; ++t) {
        EXPECT_NE(GetProductTypeTable()[t].name[0], '\0') << "production type " << t;
    }
    // Each production type is the arsenal of the nationality it is named for: it lists only
    // weapons that nationality fields, of the list's kind (air, ground, sea by movement type).
    for (int t = 0; t < kProductTypeCount; ++t) {
        const ProductTypeRecord& type = GetProductTypeTable()[t];
        const std::string name = FixedFieldToString(type.name, 16);
        int bit = 0;
        // The counter is declared outside the loop because it is the result: a match leaves it at
        // the nationality's bit, and no match leaves it at kNationalityCount, which the assertion
        // below catches.
        for (char buffer[32] = {}; bit < kNationalityCount; ++bit) {
            GetNationalityName(1u << bit, buffer, sizeof buffer);
            if (name == buffer) break;
        }
        ASSERT_LT(bit, kNationalityCount) << "production type " << t << " names no nationality";
        for (int list = 0; list < 3; ++list) {
            // The length is tested first, since a full list of 20 has no empty marker to stop at.
            for (int i = 0; i < kProductListLength && type.lists[list][i] != kProductListEmpty; ++i) {
                const WeaponRecord& w = weapons[type.lists[list][i]];
                EXPECT_NE(w.nationality & (1u << bit), 0u) << "type " << t << " lists weapon " << int{type.lists[list][i]};
                // Movement types 0 and 1 are air, 2 to 5 ground, 6 and above sea. 車両, type 3,
                // gives kind 1 and so belongs in the ground list.
                const int kind = w.moveType <= 1 ? 0 : (w.moveType >= 6 ? 2 : 1);
                EXPECT_EQ(kind, list) << "type " << t << " lists weapon " << int{type.lists[list][i]};
            }
        }
    }
    FreeGameArenas();
}

} // namespace
