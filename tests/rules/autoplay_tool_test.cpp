// velmora-tool autoplay, run as a program on the built test maps: whole games between computer
// nations, compared before and after through the tool's own dump of the map and the written game.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "model/byte_digest.h"
#include "tests/rules/tool_test_support.h"
#include "tests/tools/temp_folder.h"

namespace {

const std::string kGameDir = VELMORA_GAME_DIR;
constexpr int kStowedFlags = 0x30; // inside a site
constexpr int kCapitalType = 27;

std::string MapPath(const std::string& name) {
    return ShellQuoted(kGameDir + "/map/" + name);
}

QJsonDocument ParseJson(const CommandResult& run, const std::string& what) {
    EXPECT_EQ(run.status, 0) << what << ": " << run.err;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << what << ": " << run.out.substr(0, 400);
    return document;
}

QJsonObject Dump(const std::string& quotedPath) {
    return ParseJson(RunCommand(kTool + " dump " + quotedPath), "dump " + quotedPath).object();
}

QJsonObject Autoplay(const std::string& arguments) {
    return ParseJson(RunCommand(kTool + " autoplay " + arguments), "autoplay " + arguments).object();
}

std::map<int, QJsonObject> PartiesByIndex(const QJsonObject& dump) {
    std::map<int, QJsonObject> parties;
    for (const QJsonValue& party : dump["parties"].toArray())
        parties[party.toObject()["index"].toInt()] = party.toObject();
    return parties;
}

// What changed between the map and the game written after the autoplay run.
struct GameChanges {
    int moved = 0;       // parties on another hex
    int hurt = 0;        // parties gone or with less strength
    int occupied = 0;    // sites with another owner
    int stowed = 0;      // parties that stood on the map and are inside a site now
    int fundsChanged = 0;
    int capitalsLost = 0; // nations that had a capital and hold none now
};

int CapitalsOf(const QJsonObject& dump, int nation) {
    int count = 0;
    for (const QJsonValue& site : dump["sites"].toArray())
        count += site.toObject()["type"].toInt() == kCapitalType && site.toObject()["owner"].toInt() == nation;
    return count;
}

GameChanges Compare(const QJsonObject& before, const QJsonObject& after) {
    GameChanges changes;
    const std::map<int, QJsonObject> old = PartiesByIndex(before);
    const std::map<int, QJsonObject> now = PartiesByIndex(after);
    for (const auto& [index, party] : old) {
        const auto found = now.find(index);
        if (found == now.end()) {
            ++changes.hurt;
            continue;
        }
        const QJsonObject& later = found->second;
        changes.moved += later["x"] != party["x"] || later["y"] != party["y"];
        changes.hurt += later["strength"].toInt() < party["strength"].toInt();
        changes.stowed += !(party["status"].toInt() & kStowedFlags) && (later["status"].toInt() & kStowedFlags);
    }
    const QJsonArray oldSites = before["sites"].toArray();
    const QJsonArray newSites = after["sites"].toArray();
    for (qsizetype s = 0; s < oldSites.size() && s < newSites.size(); ++s)
        changes.occupied += oldSites[s].toObject()["owner"] != newSites[s].toObject()["owner"];
    for (int n = 1; n <= 4; ++n) {
        const QJsonObject a = before["nations"].toArray()[n - 1].toObject();
        const QJsonObject b = after["nations"].toArray()[n - 1].toObject();
        changes.fundsChanged += a["funds"] != b["funds"];
        changes.capitalsLost += CapitalsOf(before, n) > 0 && CapitalsOf(after, n) == 0;
    }
    return changes;
}

// FNV-1a 64 of a file's bytes after its 16-byte header, as the autoplay digest is defined.
std::string FileDigest(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    const uint64_t hash = bytes.size() > 16 ? DigestBytes(bytes.data() + 16, bytes.size() - 16) : kDigestStart;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Each test map played to its turn limit by computer nations only: on each the parties move,
// fight and occupy and funds change; over the three, parties withdraw into sites to refit and
// capitals fall (a nation that lost its capital is no longer in play). The written game passes
// the file checks and its bytes give the digest.
TEST(AutoplayTool, EachTestMapPlaysToItsEndWithMovesBattlesAndCaptures) {
    int capitalsLost = 0;
    int stowed = 0;
    for (const char* name : {"test16.vez", "test32.vez", "test64.vez"}) {
        SCOPED_TRACE(name);
        const TempFolder folder;
        const std::string out = folder / "end.zoz";
        const QJsonObject result = Autoplay(MapPath(name) + " --seed 1 --out " + ShellQuoted(out));
        const QJsonObject before = Dump(MapPath(name));
        EXPECT_TRUE(result["over"].toBool());
        EXPECT_EQ(result["turns"].toInt(), before["map"].toObject()["turn_limit"].toInt());
        ASSERT_EQ(result["nations"].toArray().size(), 4);

        const CommandResult check = RunCommand(kTool + " check " + ShellQuoted(out));
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_EQ(check.out, "ok\n");
        EXPECT_EQ(result["digest"].toString().toStdString(), FileDigest(out));

        const QJsonObject after = Dump(ShellQuoted(out));
        EXPECT_EQ(after["map"].toObject()["phase"].toInt(), 7) << "the game is over";
        const QJsonObject again = Autoplay(ShellQuoted(out));
        EXPECT_EQ(again["turns"].toInt(), 0) << "a game that is over plays no turn";
        EXPECT_TRUE(again["over"].toBool());
        EXPECT_EQ(again["digest"], result["digest"]);
        const GameChanges changes = Compare(before, after);
        EXPECT_GT(changes.moved, 0);
        EXPECT_GT(changes.hurt, 0);
        EXPECT_GT(changes.occupied, 0);
        EXPECT_GT(changes.fundsChanged, 0);
        for (int n = 1; n <= 4; ++n) {
            const QJsonObject nation = result["nations"].toArray()[n - 1].toObject();
            if (CapitalsOf(before, n) > 0 && CapitalsOf(after, n) == 0) {
                EXPECT_FALSE(nation["active"].toBool()) << "nation " << n << " lost its capital";
            }
            EXPECT_EQ(nation["funds"].toInt(), after["nations"].toArray()[n - 1].toObject()["funds"].toInt());
        }
        capitalsLost += changes.capitalsLost;
        stowed += changes.stowed;
    }
    EXPECT_GT(capitalsLost, 0) << "some nation loses its capital";
    EXPECT_GT(stowed, 0) << "some party withdraws into a site to refit";
}

// One seed gives one digest; another seed plays another game. A game stopped after a few turns
// is not over and goes on from its written file.
TEST(AutoplayTool, SeedRepeatsTheGameAndTurnsStopIt) {
    const std::string map = MapPath("test16.vez");
    const std::string first = Autoplay(map + " --seed 7")["digest"].toString().toStdString();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(Autoplay(map + " --seed 7")["digest"].toString().toStdString(), first);
    EXPECT_NE(Autoplay(map + " --seed 8")["digest"].toString().toStdString(), first);

    const TempFolder folder;
    const std::string out = folder / "three.zoz";
    const QJsonObject three = Autoplay(map + " --turns 3 --seed 7 --out " + ShellQuoted(out));
    EXPECT_EQ(three["turns"].toInt(), 3);
    EXPECT_FALSE(three["over"].toBool());
    const QJsonObject more = Autoplay(ShellQuoted(out) + " --turns 2 --seed 7");
    EXPECT_EQ(more["turns"].toInt(), 2);
    EXPECT_NE(more["digest"], three["digest"]);
}

// Bad arguments and files: exit status 2, nothing printed, no game written.
TEST(AutoplayTool, BadArgumentsChangeNothing) {
    const TempFolder folder;
    const std::string out = folder / "never.zoz";
    const std::string map = MapPath("test16.vez");
    const std::string tail = " --out " + ShellQuoted(out);
    for (const std::string& arguments :
         {map + " --turns 0", map + " --turns 101", map + " --turns x", map + " --seed -1", map + " --seed",
          map + " --speed 2", map + " " + map, std::string("--turns 3"),
          ShellQuoted(folder / "missing.vez")}) {
        const CommandResult run = RunCommand(kTool + " autoplay " + arguments + tail);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
        EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
    }
}

// A program folder whose think list holds a letter outside A to Z: the data set is refused
// before any game runs (no hang, no output).
TEST(AutoplayTool, DamagedThinkListIsRefusedBeforeTheGame) {
    std::string badLetter = ReadWholeFile(kGameDir + "/THINKCMD.PRM");
    ASSERT_EQ(badLetter.size(), 1152u);
    badLetter[768 + 6] = '[';
    const TempFolder folder;
    for (const char* name : {"WEAPON.PRM", "product.exp"})
        folder.Write(name, ReadWholeFile(kGameDir + "/" + name));
    folder.Write("THINKCMD.PRM", badLetter);
    std::filesystem::copy_file(VELMORA_TOOL_PATH, folder / "velmora-tool");
    std::filesystem::permissions(folder / "velmora-tool", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const CommandResult run =
        RunCommand(ShellQuoted(folder / "velmora-tool") + " autoplay " + MapPath("test16.vez") +
                   " --turns 2");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("Weapon Error"), std::string::npos) << run.err;
}

} // namespace
