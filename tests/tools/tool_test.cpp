// velmora-tool run as a program: its subcommand list, its errors, and `weapons` against the
// records of the built data set.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <string>
#include <vector>

#include "platform/codec/cp932.h"
#include "model/weapon_records.h"
#include "tests/support/packed_value.h"
#include "tests/tools/temp_folder.h"

namespace {

// Quoted once here, since it begins each command; kGameDir stays unquoted because ReadWholeFile
// also takes it as a plain path.
const std::string kTool = ShellQuoted(VELMORA_TOOL_PATH);
const std::string kGameDir = VELMORA_GAME_DIR;

TEST(Tool, HelpListsTheSubcommands) {
    const CommandResult help = RunCommand(kTool + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("weapons [DATA_DIR]"), std::string::npos) << help.out;
}

TEST(Tool, BadCommandLinesExitWithUsage) {
    // The empty string runs the tool with no subcommand; the last case gives two folders where one
    // is allowed.
    for (const char* arguments : {"", " no-such-command", " weapons a b"}) {
        const CommandResult run = RunCommand(kTool + arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: velmora-tool"), std::string::npos) << arguments << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
}

// A missing field or one that is not an array gives an empty vector, which then differs from the 4
// or 6 words expected.
std::vector<int> Numbers(const QJsonValue& value) {
    std::vector<int> numbers;
    for (const QJsonValue& item : value.toArray()) {
        // toInt answers 0 for anything but a number, so without this check a text could pass for a
        // stored 0.
        EXPECT_TRUE(item.isDouble());
        numbers.push_back(item.toInt());
    }
    return numbers;
}

std::vector<int> Words(const uint16_t* words, int count) {
    return std::vector<int>(words, words + count);
}

// Both sides of a name comparison must be UTF-8: the record holds 16 bytes of cp932, the JSON
// gives UTF-8 through toStdString.
std::string Name(const char* field) {
    return Cp932ToUtf8(FixedFieldToString(field, 16));
}

// Every used record of WEAPON.PRM appears once, in order, with every field as the file holds it.
TEST(Tool, WeaponsPrintsEveryUsedRecordOfTheFile) {
    const std::string file = ReadWholeFile(kGameDir + "/WEAPON.PRM");
    // The records follow the first 16 bytes. The loop below copies up to the last byte of the file
    // with no check of its own, so the size must match first.
    ASSERT_EQ(file.size(), 16u + kWeaponCount * sizeof(WeaponRecord));
    // Keeps the slot number with the record, because empty slots are left out of the output: with
    // slot 0 used and slot 1 empty, slot 2 is the second object but must still say index 2.
    std::vector<std::pair<int, WeaponRecord>> used;
    for (int i = 0; i < kWeaponCount; ++i) {
        WeaponRecord weapon;
        // Copied out because the bytes of a string need not be aligned for a record.
        std::memcpy(&weapon, file.data() + 16 + i * sizeof(WeaponRecord), sizeof weapon);
        if (weapon.name[0] != '\0') {
            used.emplace_back(i, weapon);
        }
    }
    // A file of blank names would otherwise pass with nothing compared.
    ASSERT_GE(used.size(), 30u);

    const CommandResult run = RunCommand(kTool + " weapons " + ShellQuoted(kGameDir));
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray objects = document.array();
    // Objects and records are paired by position, so the counts have to agree before the loop.
    ASSERT_EQ(static_cast<size_t>(objects.size()), used.size());

    for (size_t n = 0; n < used.size(); ++n) {
        const auto& [index, w] = used[n];
        const QJsonObject o = objects[static_cast<qsizetype>(n)].toObject();
        SCOPED_TRACE("weapon " + std::to_string(index));
        EXPECT_EQ(o["index"].toInt(), index);
        EXPECT_EQ(o["name"].toString().toStdString(), Name(w.name));
        EXPECT_EQ(o["target_class"].toInt(), w.targetClass);
        EXPECT_EQ(o["move_type"].toInt(), w.moveType);
        EXPECT_EQ(o["class_code"].toInt(), w.classCode);
        EXPECT_EQ(o["handling"].toInt(), w.handling);
        EXPECT_EQ(o["ability"].toInt(), w.ability);
        EXPECT_EQ(o["flags"].toInt(), w.flags);
        // A double holds every 32-bit value exactly, while toInt answers 0 for a number beyond the
        // range of int.
        EXPECT_EQ(o["nationality"].toDouble(), w.nationality);
        EXPECT_EQ(o["initial_loadout"].toInt(), w.initialLoadout);
        EXPECT_EQ(o["picture"].toInt(), w.picture);
        EXPECT_EQ(o["price"].toInt(), w.price);
        EXPECT_EQ(o["capacity"].toInt(), w.capacity);
        EXPECT_EQ(Numbers(o["sight"]), Words(w.sight, 6));
        EXPECT_EQ(Numbers(o["defence"]), Words(w.defence, 6));
        const QJsonArray armaments = o["armaments"].toArray();
        const QJsonArray loadouts = o["loadouts"].toArray();
        ASSERT_EQ(armaments.size(), 4);
        ASSERT_EQ(loadouts.size(), 4);
        for (int a = 0; a < 4; ++a) {
            const ArmamentRecord armament = w.armaments[a];
            const QJsonObject j = armaments[a].toObject();
            EXPECT_EQ(j["name"].toString().toStdString(), Name(armament.name));
            EXPECT_EQ(j["range"].toInt(), Value(armament.range));
            EXPECT_EQ(Numbers(j["power"]), Words(armament.power, 6));
            EXPECT_EQ(j["kind"].toInt(), Value(armament.kind));
            EXPECT_EQ(j["munition"].toInt(), Value(armament.munition));
            const LoadoutRecord loadout = w.loadouts[a];
            const QJsonObject l = loadouts[a].toObject();
            EXPECT_EQ(Numbers(l["ammo"]), Words(loadout.ammo, 4));
            EXPECT_EQ(l["move"].toInt(), Value(loadout.move));
            EXPECT_EQ(l["fuel"].toInt(), Value(loadout.fuel));
        }
    }
}

TEST(Tool, WeaponsDefaultsToItsOwnFolder) {
    const CommandResult own = RunCommand(kTool + " weapons");
    const CommandResult given = RunCommand(kTool + " weapons " + ShellQuoted(kGameDir));
    // Two runs that failed alike could print the same output, so equal text alone proves nothing.
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, given.out);
}

// A data folder the loader refuses: exit status 2, the program's message, no table.
TEST(Tool, WeaponsOnARefusedDataFolderExitsWithTheMessage) {
    const TempFolder empty;
    const TempFolder truncated;
    const TempFolder noThink;
    // One folder stays empty, one gets a WEAPON.PRM short of its last byte, and one gets all but
    // THINKCMD.PRM, so the last two have a single cause each.
    for (const char* name : {"WEAPON.PRM", "THINKCMD.PRM", "product.exp"}) {
        const std::string bytes = ReadWholeFile(kGameDir + "/" + name);
        truncated.Write(name, std::string(name) == "WEAPON.PRM" ? bytes.substr(0, bytes.size() - 1) : bytes);
        if (std::string(name) != "THINKCMD.PRM") {
            noThink.Write(name, bytes);
        }
    }
    // Pointers, because a TempFolder cannot be copied into the table.
    const std::pair<const TempFolder*, const char*> cases[] = {
        {&empty, "product.exp: ファイルをオープンできません。"},
        {&truncated, "ERROR: Weapon Error"},
        {&noThink, "ERROR: Weapon Error"},
    };
    for (const auto& [folder, message] : cases) {
        const CommandResult run = RunCommand(kTool + " weapons " + ShellQuoted(folder->Path().string()));
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << message;
    }
}

} // namespace
