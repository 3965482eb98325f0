// velmora-tool combat, run as a program on a small map written here with the scenario library,
// against CalcCombatResult computed in this process on the same game with the same draws.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include "model/random_sources.h"
#include "rules/armament_choice.h"
#include "rules/combat.h"
#include "scenario/map_files.h"
#include "tests/rules/tool_test_support.h"

namespace {

// Two adjacent ground parties of the built data set's first ground weapon with an armament
// that reaches next door, and a third party of the attacker's nation beside the defender.
class CombatToolTest : public DataSetMapTest {
  public:
    // The tool runs as a separate process and sees only the saved file, so every change to the
    // parties has to come before WriteMapFile. The same game stays loaded in this process, which
    // lets the tests compute their expected values from it.
    void SetUp() override {
        DataSetMapTest::SetUp();
        MakeMap(10, 1);
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        // The loop condition ends the search at the first match. Both parties use this weapon, and
        // its target class is 2, so power[2] is the entry that counts when they fire at each
        // other.
        const WeaponRecord* weapons = GetWeaponTable();
        for (uint16_t w = 0; w < kWeaponCount && weapon == kNoIndex; ++w)
            if (weapons[w].moveType >= 2 && weapons[w].moveType <= 4 && weapons[w].targetClass == 2 &&
                weapons[w].armaments[0].range >= 1 && weapons[w].armaments[0].power[2] > 0)
                weapon = w;
        // A fatal failure here ends SetUp and keeps the test body from running, so no party is
        // ever added with kNoIndex as its weapon.
        ASSERT_NE(weapon, kNoIndex) << "the data set has an armed ground weapon";
        // The attacker at (4, 4) and the defender at (5, 4) are at distance 1. The unnamed party
        // at (5, 5) is the one behind the expected support of 2.
        attacker = AddParty(1, weapon, 4, 4);
        defender = AddParty(2, weapon, 5, 4);
        AddParty(1, weapon, 5, 5);
        // Experience 60 gives the attacker rank 2, whose base is 50, while the defender is
        // expected at rank 0. The differing ranks would show the two sides being swapped in the
        // output.
        Party(attacker).experience = 60;
        // Both sides get rounds in all their slots, so the choice of a slot does not hinge on what
        // ammunition AddParty gave them.
        for (uint16_t u : {attacker, defender})
            for (uint16_t& round : Party(u).ammo)
                round = 5;
        path = folder / "duel.vez";
        ASSERT_EQ(WriteMapFile(path.c_str()), 1);
    }
    // The arguments go into the command line as they are, so a caller has to quote the path
    // itself.
    CommandResult Run(const std::string& arguments) { return RunCommand(kTool + " combat " + arguments); }

    std::string path;
    // kNoIndex also means "not found yet" to the search in SetUp.
    uint16_t weapon = kNoIndex;
    uint16_t attacker = 0, defender = 0;
};

// The names differ between the two sides: expected_kills is compared with kills, and destroyed
// with losses.
void ExpectResult(const QJsonObject& json, const CombatResult& r) {
    EXPECT_EQ(json["fired"].toInt(), r.valid);
    EXPECT_EQ(json["slot"].toInt(), r.slot);
    EXPECT_EQ(json["attack"].toInt(), r.shownAttack);
    EXPECT_EQ(json["rolled_attack"].toInt(), r.rolledAttack);
    EXPECT_EQ(json["defence"].toInt(), r.defence);
    EXPECT_EQ(json["terrain_term"].toInt(), r.terrainTerm);
    EXPECT_EQ(json["expected_kills"].toInt(), r.kills);
    EXPECT_EQ(json["destroyed"].toInt(), r.losses);
}

} // namespace

TEST_F(CombatToolTest, PrintsTheComputationOfTheLoadedGame) {
    const std::string parties = " " + std::to_string(attacker) + " " + std::to_string(defender);
    const CommandResult run = Run(ShellQuoted(path) + parties);
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonObject out = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;

    // The command line names no slot, so the tool has to choose one. The same choice is made here
    // for the defender's hex (5, 4) and handed to the computation through a.slot.
    const uint16_t slot = ChooseArmamentAtHex(attacker, Weapon(weapon), 5, 4, kNoIndex);
    ASSERT_NE(slot, kNoIndex);
    const int support = CalcSupportBonus(attacker, 1, defender);
    // Seeding comes directly before the computation, because a draw in between would shift the
    // ones that follow and the rolled attack could no longer match the tool's.
    SeedStandardRandom(1);
    CombatResult a{};
    CombatResult d{};
    a.slot = static_cast<uint8_t>(slot);
    ASSERT_EQ(CalcCombatResult(0, attacker, defender, &a, &d, 0), 1);

    EXPECT_EQ(out["armament"].toInt(), slot);
    EXPECT_EQ(out["distance"].toInt(), 1);
    EXPECT_EQ(out["support"].toInt(), support);
    // The fixed number guards against the tool and this process agreeing on a wrong bonus.
    EXPECT_EQ(support, 2) << "one own party beside the defender";
    EXPECT_EQ(out["computed"].toInt(), 1);
    const QJsonObject first = out["attacker"].toObject();
    EXPECT_EQ(first["party"].toInt(), attacker);
    EXPECT_EQ(first["rank"].toInt(), 2);
    EXPECT_EQ(first["rank_letter"].toString(), QString::fromUtf8("Ｃ"));
    EXPECT_EQ(first["rank_base"].toInt(), 50);
    EXPECT_EQ(first["hex_terrain"].toInt(), 1);
    EXPECT_EQ(out["defender"].toObject()["rank"].toInt(), 0);
    ExpectResult(out["attacker_result"].toObject(), a);
    ExpectResult(out["defender_result"].toObject(), d);

    // The same run again prints the same text.
    EXPECT_EQ(Run(ShellQuoted(path) + parties).out, run.out);
}

TEST_F(CombatToolTest, ChosenArmamentAndBadArguments) {
    const std::string a = std::to_string(attacker), d = std::to_string(defender);
    // Slot 3 is the last one accepted; the table below shows 4 being refused.
    const CommandResult chosen = Run(ShellQuoted(path) + " " + a + " " + d + " 3");
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(chosen.out)).object()["armament"].toInt(), 3);

    struct Case {
        const char* name;
        std::string arguments;
        int status;
    };
    // 800 lies outside the party table, while 399 is a valid index that holds no party. Both are
    // refused in the same way: status 2, a message on the error stream and nothing on standard
    // output.
    const Case cases[] = {
        {"missing defender", ShellQuoted(path) + " " + a, 2},
        {"party out of range", ShellQuoted(path) + " 800 " + d, 2},
        {"not a number", ShellQuoted(path) + " x " + d, 2},
        {"slot out of range", ShellQuoted(path) + " " + a + " " + d + " 4", 2},
        {"same party", ShellQuoted(path) + " " + a + " " + a, 2},
        {"free party", ShellQuoted(path) + " " + a + " 399", 2},
        {"unreadable file", ShellQuoted(folder / "missing.vez") + " " + a + " " + d, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}
