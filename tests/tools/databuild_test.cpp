// The builder's own checks: every bad source value stops the build with a message that names
// the record and the field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/codec/cp932.h"
#include "tests/support/packed_value.h"
#include "tests/tools/source_cases.h"
#include "tools/art/battle_picture_kinds.h"
#include "tools/art/party_icon_kinds.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/product_source.h"
#include "tools/databuild/think_source.h"
#include "tools/databuild/weapon_source.h"

namespace {


// A sound weapon block; each change replaces the line of its key (or adds it), "-" drops it.
std::string WeaponBlock(int index, const Changes& changes = {}, const std::string& extraLines = "") {
    // Ten lines, in a fixed order that the line-number test below counts on. The single loadout
    // has movement and fuel, so it may be the initial one; a test that spoils either gets the "not
    // usable" error.
    Changes lines = {
        {"name", "試作戦車"},
        {"target_class", "地上"},
        {"move_type", "ｷｬﾀﾋﾟﾗ"},
        {"class_code", "戦車"},
        {"flags", "mergeable producible"},
        {"price", "10"},
        {"nationality", "日本"},
        {"armament", "主砲; range 1; power 0 0 40 10 0 0; kind 7"},
        {"loadout", "ammo 8 0 0 0; move 6; fuel 30"},
        {"initial_loadout", "0"},
    };
    // A change cannot repeat a key, because it replaces the line already there. Second armaments,
    // second loadouts and keys given twice go through extraLines instead.
    ApplyChanges(lines, changes);
    std::string text = "[weapon " + std::to_string(index) + "]\n";
    for (const auto& [key, value] : lines) {
        // Dropping a line here is how a test leaves out a required key, such as class_code.
        if (value != "-") {
            text += key + " = " + value + "\n";
        }
    }
    // The extra lines come last and still belong to this block, unless they open a block of their
    // own.
    return text + extraLines;
}

// The message of the BuildError that `build` throws; "" when it throws none.
template <typename Build>
std::string ErrorOf(Build build) {
    // Only BuildError is caught. An exception of another type escapes and fails the test, so it
    // cannot pass for a proper source message.
    try {
        build();
    } catch (const BuildError& error) {
        return error.what();
    }
    return "";
}

// The source goes in under the name fixture.txt, which the expected messages repeat in front of
// the line number.
std::string WeaponError(const std::string& text) {
    return ErrorOf([&] { BuildWeaponTable({{"fixture.txt", text}}); });
}

// A table of bad sources: each message must name every part given.
using BadSources = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The parts are looked for one by one, so a message may word the rest freely. A source that is
// accepted ends the whole run at once, while a missing part is reported and the next one is still
// checked.
template <typename Build>
void ExpectEveryMessage(const BadSources& cases, Build build) {
    for (const auto& [text, parts] : cases) {
        const std::string message = ErrorOf([&] { build(text); });
        ASSERT_FALSE(message.empty()) << "accepted: " << text;
        for (const std::string& part : parts) {
            EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
        }
    }
}

// Each case changes one thing in a block that would otherwise build, so the message can only come
// from that change.
TEST(WeaponSource, EveryBadValueNamesTheWeaponAndTheField) {
    const std::string w12 = "weapon 12 (試作戦車)";
    // A case holds its label, the source and the parts its message must contain. Many range cases
    // sit one step past the limit, such as 6 for 0 to 5. Name lengths count Shift-JIS bytes, not
    // characters: the twelve kana of the long weapon name make 24 bytes, and nine full-width
    // letters make 18, both above 16. The case of five armaments adds four to the one the block
    // already has. The duplicate index is reported at the second block and points back to the
    // first.
    const BadSource cases[] = {
        {"target class 6", WeaponBlock(12, {{"target_class", "6"}}), {w12, "target_class: 6 is outside 0 to 5"}},
        {"move type 8", WeaponBlock(12, {{"move_type", "8"}}), {w12, "move_type: 8 is outside 0 to 7"}},
        {"unknown move type name", WeaponBlock(12, {{"move_type", "自転車"}}), {w12, "move_type", "自転車"}},
        {"class code 53", WeaponBlock(12, {{"class_code", "53"}}), {w12, "class_code: 53 is outside 0 to 52"}},
        {"capacity 7", WeaponBlock(12, {{"capacity", "7"}}), {w12, "capacity: 7 is outside 0 to 6"}},
        {"initial loadout 4", WeaponBlock(12, {{"initial_loadout", "4"}}), {w12, "initial_loadout: 4 is outside 0 to 3"}},
        {"initial loadout not given", WeaponBlock(12, {{"initial_loadout", "1"}}), {w12, "initial_loadout", "not given"}},
        {"initial loadout without fuel", WeaponBlock(12, {{"loadout", "ammo 8 0 0 0; move 6; fuel 0"}}),
         {w12, "initial_loadout", "not usable"}},
        {"initial loadout without movement", WeaponBlock(12, {{"loadout", "ammo 8 0 0 0; move 0; fuel 30"}}),
         {w12, "initial_loadout", "not usable"}},
        {"fuel above one byte", WeaponBlock(12, {{"loadout", "ammo 8 0 0 0; move 6; fuel 256"}}),
         {w12, "loadout 0 fuel: 256 is outside 0 to 255"}},
        {"munition 623", WeaponBlock(12, {{"armament", "砲; range 1; power 0 0 1 0 0 0; kind 11; munition 623"}}),
         {w12, "armament 0 munition: 623 is outside 0 to 622"}},
        {"munition not listed", WeaponBlock(12, {{"armament", "砲; range 1; power 0 0 1 0 0 0; kind 11; munition 99"}}),
         {w12, "armament 0 munition", "weapon 99 is not listed"}},
        {"site-attack munition that cannot bomb",
         WeaponBlock(12, {{"armament", "砲; range 1; power 0 0 1 0 0 0; kind 11; munition 13"}}) +
             WeaponBlock(13, {{"name", "弾頭"}}),
         {w12, "armament 0 munition", "weapon 13 is fired at sites but lacks the ability bomb"}},
        {"transform 623", WeaponBlock(12, {{"transforms_into", "623"}}), {w12, "transforms_into: 623 is outside 0 to 622"}},
        {"transform not listed", WeaponBlock(12, {{"transforms_into", "13"}}), {w12, "transforms_into", "weapon 13 is not listed"}},
        {"nationality bit 23", WeaponBlock(12, {{"nationality", "23"}}), {w12, "nationality: 23 is outside 0 to 22"}},
        {"unknown nationality", WeaponBlock(12, {{"nationality", "ムー大陸"}}), {w12, "nationality", "ムー大陸"}},
        {"move sound 8", WeaponBlock(12, {{"move_sound", "8"}}), {w12, "move_sound: 8 is outside 0 to 7"}},
        {"unknown key", WeaponBlock(12, {{"speed", "3"}}), {w12, "speed: unknown key"}},
        {"key given twice", WeaponBlock(12, {}, "price = 20\n"), {w12, "price: given twice"}},
        {"unknown flag", WeaponBlock(12, {{"flags", "mergeable flying"}}), {w12, "flags", "flying"}},
        {"name too long", WeaponBlock(12, {{"name", "ファイティングファルコン"}}),
         {"weapon 12 (ファイティングファルコン)", "name", "24 bytes", "more than 16"}},
        {"name without a Shift-JIS form", WeaponBlock(12, {{"name", "戦車🚀"}}), {"weapon 12", "name", "Shift-JIS"}},
        {"armament name too long", WeaponBlock(12, {{"armament", "ＡＢＣＤＥＦＧＨＩ; range 1; power 0 0 1 0 0 0; kind 0"}}),
         {w12, "armament 0 name", "more than 16"}},
        {"power too high", WeaponBlock(12, {{"armament", "砲; range 1; power 0 0 1000 0 0 0; kind 0"}}),
         {w12, "armament 0 power: 1000 is outside 0 to 999"}},
        {"five powers", WeaponBlock(12, {{"armament", "砲; range 1; power 0 0 1 0 0; kind 0"}}),
         {w12, "armament 0 power", "expected 6 numbers"}},
        {"armament without kind", WeaponBlock(12, {{"armament", "砲; range 1; power 0 0 1 0 0 0"}}), {w12, "armament 0 kind: missing"}},
        {"five armaments", WeaponBlock(12, {}, "armament = a; range 1; power 0 0 1 0 0 0; kind 0\n"
                                               "armament = b; range 1; power 0 0 1 0 0 0; kind 0\n"
                                               "armament = c; range 1; power 0 0 1 0 0 0; kind 0\n"
                                               "armament = d; range 1; power 0 0 1 0 0 0; kind 0\n"),
         {w12, "armament", "more than four"}},
        {"class code missing", WeaponBlock(12, {{"class_code", "-"}}), {w12, "class_code: missing"}},
        {"not a number", WeaponBlock(12, {{"price", "cheap"}}), {w12, "price", "'cheap' is not a number"}},
        {"icon outside the sheet", WeaponBlock(12, {{"icon32", "25"}}), {w12, "icon32: 25 is outside the sheet's icons 0 to 24"}},
        {"icon past the 16-pixel kinds", WeaponBlock(12, {{"icon16", "49"}}), {w12, "icon16: 49 is outside the sheet's icons 0 to 24"}},
        {"unknown icon kind", WeaponBlock(12, {{"icon16", "戦艦"}}), {w12, "icon16", "戦艦"}},
        {"picture outside", WeaponBlock(12, {{"picture", "26"}}), {w12, "picture: 26 is outside the pictures 0 to 25"}},
        {"unknown picture kind", WeaponBlock(12, {{"picture", "戦艦"}}), {w12, "picture", "戦艦"}},
        {"producible above 254", WeaponBlock(255), {"weapon 255", "flags: producible", "0 to 254 only"}},
        {"index 623", WeaponBlock(623), {"weapon 623", "index", "outside 0 to 622"}},
        {"duplicate index", WeaponBlock(12) + WeaponBlock(12, {{"name", "二号車"}}),
         {"weapon 12 (二号車)", "index", "already given at fixture.txt:1"}},
        {"entry before a block", "name = x\n" + WeaponBlock(12), {"fixture.txt:1", "before the first block"}},
    };
    for (const BadSource& c : cases) ExpectFault(c, WeaponError(c.source), "fixture.txt");
}

TEST(WeaponSource, ErrorGivesTheLineOfTheBadValue) {
    const std::string message = WeaponError("# weapons\n\n" + WeaponBlock(5, {{"capacity", "9"}}));
    // The block header stands on line 3 and its ten lines follow; the added capacity comes last.
    EXPECT_EQ(message.rfind("fixture.txt:14: weapon 5 (試作戦車): capacity", 0), 0u) << message;
}

TEST(WeaponSource, NamesAndNumbersFillTheRecord) {
    // The weapons are spread over two files but fill one table: weapon 7 in b.txt transforms into
    // weapon 3 from a.txt, so a reference may cross files.
    const WeaponTable table = BuildWeaponTable(
        {{"a.txt", WeaponBlock(3, {{"transforms_into", "none"}, {"move_sound", "none"}})},
         {"b.txt", WeaponBlock(7, {{"name", "F-16C"},
                                   {"target_class", "0"},
                                   {"move_type", "高空"},
                                   {"class_code", "none"},
                                   {"ability", "occupy 0x0800"},
                                   {"nationality", "イギリス 5"},
                                   {"transforms_into", "3"},
                                   {"sight", "1 2 3 4 5 6"}},
                            "loadout = ammo 1 2 3 4; move 255; fuel 9\n")}});
    // The table has a record for each possible index, given or not. The listed flags tell a real
    // weapon from a record that was merely left blank.
    ASSERT_EQ(table.records.size(), size_t(kWeaponCount));
    EXPECT_TRUE(table.listed[3] && table.listed[7]);
    EXPECT_FALSE(table.listed[0] || table.listed[4]);

    const WeaponRecord tank = table.records[3];
    // 地上 is target class 2, ｷｬﾀﾋﾟﾗ is movement type 2 and 戦車 is class 17.
    EXPECT_EQ(Value(tank.targetClass), 2);
    EXPECT_EQ(Value(tank.moveType), 2);
    EXPECT_EQ(Value(tank.classCode), 17);
    // The word none becomes the highest value of the field's width: 0xFFFF in this two-byte field,
    // 255 in the one-byte move sound.
    EXPECT_EQ(Value(tank.transformsInto), 0xFFFF);
    EXPECT_EQ(Value(tank.moveSound), 255);
    // Two flag names give two bits, joined into one value.
    EXPECT_EQ(Value(tank.flags), 0x11);
    // 日本 is bit 12.
    EXPECT_EQ(Value(tank.nationality), 1u << 12);
    EXPECT_EQ(Value(tank.armaments[0].kind), 7);
    EXPECT_EQ(Value(tank.armaments[1].kind), 0xFFFF);  // an unused slot has no kind
    EXPECT_EQ(Value(tank.armaments[0].power[2]), 40);

    const WeaponRecord jet = table.records[7];
    // The five characters and the zero after them are checked apart, because a name shorter than
    // its 16-byte field is padded with zeros.
    EXPECT_EQ(std::string(jet.name, 5), "F-16C");
    EXPECT_EQ(jet.name[5], '\0');
    EXPECT_EQ(Value(jet.classCode), 0xFFFF);
    // Names and plain numbers may stand together in a bit field: occupy is 0x0001, and joined with
    // 0x0800 it gives 0x0801.
    EXPECT_EQ(Value(jet.ability), 0x0801);
    // A number here is a bit position, not a mask: イギリス is bit 0 and the 5 means bit 5, so the
    // field holds 0x21.
    EXPECT_EQ(Value(jet.nationality), (1u << 0) | (1u << 5));
    EXPECT_EQ(Value(jet.transformsInto), 3);
    EXPECT_EQ(Value(jet.sight[5]), 6);
    // The block's own loadout is number 0; the one from the extra lines becomes number 1.
    EXPECT_EQ(Value(jet.loadouts[1].ammo[3]), 4);
    // 255 is the most a one-byte field can hold, and it must come through unchanged.
    EXPECT_EQ(Value(jet.loadouts[1].move), 255);

    // A record no source gives is offered by no list: no class, no price, otherwise zero.
    WeaponRecord unused = table.records[100];
    EXPECT_EQ(Value(unused.classCode), 0xFFFF);
    // The class is the one field that is not zero, so it is checked and then cleared to let the
    // whole record be compared with zeros.
    unused.classCode = 0;
    const std::string zeros(sizeof(WeaponRecord), '\0');
    // Comparing raw bytes covers the fields no line above names. It also shows that a blank
    // record's armament kinds stay 0, unlike the 0xFFFF of an empty slot in a listed weapon.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&unused), sizeof(WeaponRecord)), zeros);
}

TEST(WeaponSource, IconsAreTheKindOfTheClassUnlessTheBlockNamesThem) {
    // The two sheets are expected apart, since a block may name an icon for one of them and leave
    // the other to its class.
    struct Case {
        const char* classCode;
        Changes icons;
        int icon32, icon16;
    };
    const Case cases[] = {
        {"戦闘機", {}, 0, 0},          // fighters share the first row with interceptors
        {"戦車駆逐車", {}, 7, 7},      // tank destroyers draw as tanks
        {"自走ﾛｹｯﾄ砲", {}, 12, 12},    // rockets apart from the guns
        {"戦術防空ﾚｰﾀﾞｰ", {}, 13, 13}, // air-defence radar with the air defence
        {"特殊潜航艇", {}, 23, 23},    // class 52, past the 32-pixel sheet as a class number
        {"none", {}, 0, 0},
        {"弾道ﾐｻｲﾙ", {{"icon32", "fortress"}, {"icon16", "fortress"}}, 24, 24},
        {"戦車", {{"icon16", "3"}}, 7, 3},
    };
    for (const Case& c : cases) {
        Changes changes = c.icons;
        // This replaces the 戦車 of the standard block, so the class under test decides the icon
        // unless the case names one.
        changes.push_back({"class_code", c.classCode});
        // Weapon 4 copies weapon 3 but names no icon, which tests the derived case in the same
        // build.
        const WeaponTable table = BuildWeaponTable({{"a.txt", WeaponBlock(3, changes) + "[weapon 4]\nlike = 3\nname = 派生\n"}});
        // In the last case icon16 is given as 3 while icon32 still follows the class 戦車, which is
        // kind 7, so the record holds 7 and 3.
        EXPECT_EQ(Value(table.records[3].icon32), c.icon32) << c.classCode;
        EXPECT_EQ(Value(table.records[3].icon16), c.icon16) << c.classCode;
        // A derived weapon that names no icon takes its class's kind, not the model's choice.
        const int kind = std::string(c.classCode) == "none" ? 0 : PartyIconKindOfClass(Value(table.records[3].classCode));
        // The fortress case matters most here: weapon 3 holds the named icon 24, and weapon 4 must
        // go back to the kind of its class. The class none belongs to no kind, so its expected
        // value 0 is set by hand above.
        EXPECT_EQ(Value(table.records[4].icon32), kind) << c.classCode;
    }
}

TEST(WeaponSource, BattlePicturesAreTheKindOfTheClassUnlessTheBlockNamesOne) {
    // Only one expected number is needed, because a weapon has a single battle picture.
    struct Case {
        const char* classCode;
        Changes picture;
        int expected;
    };
    // 戦車 by itself draws as picture 7, so the last two cases, 10 and 3, show that a named picture
    // wins over the class.
    const Case cases[] = {
        {"戦闘機", {}, 0},                       // fighters with the interceptors
        {"爆撃機", {}, 2},                       // a bomber is not a fighter
        {"自走砲", {}, 10},                      // nor a self-propelled gun a tank (7)
        {"駆逐艦", {}, 19},                      // a destroyer ...
        {"ﾌﾘｹﾞｰﾄ艦", {}, 20},                   // ... is not a frigate
        {"特殊潜航艇", {}, 25},                  // class 52 draws as a submarine
        {"none", {}, 0},
        {"戦車", {{"picture", "spg"}}, 10},      // by name
        {"戦車", {{"picture", "3"}}, 3},         // by number
    };
    for (const Case& c : cases) {
        Changes changes = c.picture;
        // The class is added after the picture; the two have different keys, so neither replaces
        // the other.
        changes.push_back({"class_code", c.classCode});
        const WeaponTable table = BuildWeaponTable({{"a.txt", WeaponBlock(3, changes)}});
        EXPECT_EQ(Value(table.records[3].picture), c.expected) << c.classCode;
    }
}

TEST(BattlePictureKinds, EveryClassHasOneKind) {
    for (int c = 0; c < kWeaponClassCount; ++c) {
        // Each match adds one, so 0 means a class no kind draws and 2 or more means a class whose
        // picture would depend on the search order.
        int kinds = 0;
        for (const BattlePictureKind& kind : kBattlePictureKinds)
            for (int listed : kind.classes) kinds += listed == c;
        EXPECT_EQ(kinds, 1) << "class " << c;
    }
}

TEST(PartyIconKinds, EveryClassHasOneKindWithinBothSheets) {
    // Checked when compiling: a kind's number serves as its row, so adding a kind without a row
    // for it on both sheets must not build.
    static_assert(kPartyIconKindCount <= kPartySheetRows32 && kPartyIconKindCount <= kPartySheetRows16);
    for (int c = 0; c < kWeaponClassCount; ++c) {
        // The same count as for the battle pictures: a new class must be entered under one icon
        // kind, neither left out nor listed twice.
        int kinds = 0;
        for (const PartyIconKind& kind : kPartyIconKinds)
            for (int listed : kind.classes) kinds += listed == c;
        EXPECT_EQ(kinds, 1) << "class " << c;
    }
}

TEST(WeaponSource, LikeCopiesAnEarlierWeaponAndReplacesWholeLists) {
    // The model has two armaments and two loadouts, so a list that is replaced can be told from
    // one that is merely overwritten in its first slot.
    const std::string model = WeaponBlock(3, {}, "armament = 機銃; range 1; power 0 1 2 0 0 0; kind 0\n"
                                                  "loadout = ammo 0 9 0 0; move 4; fuel 20\n");
    // Weapon 4 changes only single values, weapon 5 gives a loadout of its own and weapon 6 an
    // armament of its own.
    const WeaponTable table = BuildWeaponTable(
        {{"a.txt", model + "[weapon 4]\nlike = 3\nname = 二号車\nprice = 14\n" +
                       "[weapon 5]\nlike = 3\nname = 三号車\nloadout = ammo 1 0 0 0; move 5; fuel 25\n" +
                       "[weapon 6]\nlike = 3\nname = 四号車\narmament = 砲; range 2; power 0 0 9 0 0 0; kind 3\n"}});
    const WeaponRecord same = table.records[4];
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(same.name, 16)), "二号車");
    EXPECT_EQ(Value(same.price), 14);
    // No class was given for weapon 4, so 17 can only come from the model.
    EXPECT_EQ(Value(same.classCode), 17);
    // The model's second armament has the powers 0 1 2 0 0 0, and the value at index 2 is 2.
    EXPECT_EQ(Value(same.armaments[1].power[2]), 2);
    EXPECT_EQ(Value(same.loadouts[1].fuel), 20);

    const WeaponRecord loadouts = table.records[5];
    // The loadout given for weapon 5 takes slot 0, where the model had movement 6.
    EXPECT_EQ(Value(loadouts.loadouts[0].move), 5);
    EXPECT_EQ(Value(loadouts.loadouts[1].fuel), 0);  // the model's second loadout is gone
    EXPECT_EQ(Value(loadouts.armaments[1].kind), 0);  // the armaments stay

    const WeaponRecord armaments = table.records[6];
    EXPECT_EQ(Value(armaments.armaments[0].kind), 3);
    // One armament replaces both of the model's, so the second slot is empty again and has no
    // kind.
    EXPECT_EQ(Value(armaments.armaments[1].kind), 0xFFFF);
    // The loadouts were not given for weapon 6, so the model's movement 6 remains.
    EXPECT_EQ(Value(armaments.loadouts[0].move), 6);

    // A model must stand earlier in the sources, so a derived block placed before it is refused.
    // The name is not copied, which is why the second message shows empty brackets. In the third
    // case the model brings loadouts 0 and 1, so an initial loadout of 2 points at nothing.
    const BadSources cases = {
        {"[weapon 4]\nlike = 3\nname = 甲\n" + model, {"weapon 4 (甲): like", "weapon 3 is not given before"}},
        {model + "[weapon 4]\nlike = 3\n", {"weapon 4 (): name: missing"}},
        {model + "[weapon 4]\nlike = 3\nname = 甲\ninitial_loadout = 2\n", {"weapon 4 (甲): initial_loadout", "not given"}},
    };
    ExpectEveryMessage(cases, [](const std::string& text) { BuildWeaponTable({{"a.txt", text}}); });
}

TEST(ThinkSource, BadCommandsNameTheCommandAndTheField) {
    // One command too many: of the 64 slots the last must keep the zero letter that ends the list,
    // which leaves room for 63.
    std::string sixtyFour;
    for (int i = 0; i < 64; ++i) {
        sixtyFour += "R 1 0 0 0\n";
    }
    const BadSources cases = {
        {"F 1 0 0 0\nf 1 0 0 0\n", {"think.txt:2: think command 1: letter", "'f'"}},
        {"FF 1 0 0 0\n", {"think command 0: letter"}},
        {"F 256 0 0 0\n", {"think command 0: repeat: 256 is outside 0 to 255"}},
        {"F 1 0 0 -1\n", {"byte 4: -1 is outside 0 to 255"}},
        {"F 1 0 0\n", {"think command 0: line", "expected"}},
        {sixtyFour, {"think.txt:64: think command 63: list", "more than 63"}},
    };
    ExpectEveryMessage(cases, [](const std::string& text) { BuildThinkData(text, "think.txt"); });
}

TEST(ThinkSource, CommandsStandFromByte768AndAZeroLetterEndsThem) {
    const ThinkData data = BuildThinkData("# first\nF 2 10 3 0\n\nG 0 20 4 3\n", "think.txt");
    // The data is read as bytes because the place of each value in the file is what counts here,
    // not the names of the fields.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&data);
    // An assertion, so that a misplaced list stops at its first wrong byte instead of reporting
    // hundreds.
    for (size_t i = 0; i < kThinkListOffset; ++i) {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    // A command takes six bytes: the letter, its four numbers and a zero. F fills bytes 768 to 773
    // and G bytes 774 to 779, and the zero at 780 is the letter that ends the list.
    const uint8_t expected[] = {'F', 2, 10, 3, 0, 0, 'G', 0, 20, 4, 3, 0, 0};
    for (size_t i = 0; i < sizeof expected; ++i) {
        EXPECT_EQ(bytes[kThinkListOffset + i], expected[i]) << i;
    }
}

// Production lists are checked against a weapon table, so the tests share one that has weapons on
// both sides of the rule: a listed weapon must also be producible.
class ProductSource : public ::testing::Test {
protected:
    // Weapons 1 and 254 are producible; 2 and 255 are listed but not producible.
    WeaponTable weapons = BuildWeaponTable({{"w.txt", WeaponBlock(1) + WeaponBlock(2, {{"flags", "mergeable"}}) +
                                                          WeaponBlock(254) + WeaponBlock(255, {{"flags", "mergeable"}})}});
};

TEST_F(ProductSource, BadTypesNameTheTypeAndTheField) {
    // The same weapon 21 times breaks two rules, yet the message expected is the one about the
    // count, so the length is checked before repeats.
    std::string twentyOne;
    for (int i = 0; i < 21; ++i) {
        twentyOne += " 1";
    }
    // Weapon 3 is in no source and weapon 2 is not producible, and the two get different messages.
    // Index 255 is refused by its range before its flags matter. The long name has ten characters
    // of two bytes each, 20 bytes against the 16 allowed.
    const BadSources cases = {
        {"[product 10]\nname = 甲\nair = 2\n", {"product.txt:3: production type 10 (甲): air", "weapon 2 is not producible"}},
        {"[product 10]\nname = 甲\nground = 3\n", {"production type 10 (甲): ground", "weapon 3 is not listed"}},
        {"[product 10]\nname = 甲\nsea = 255\n", {"production type 10 (甲): sea: 255 is outside 0 to 254"}},
        {"[product 10]\nname = 甲\nair = 1 254 1\n", {"air", "weapon 1 stands twice"}},
        {"[product 10]\nname = 甲\nair =" + twentyOne + "\n", {"air", "21 weapons, more than 20"}},
        {"[product 23]\nname = 甲\n", {"production type 23 (甲): index", "outside 0 to 22"}},
        {"[product 10]\nname = 甲\n[product 10]\nname = 乙\n", {"production type 10 (乙): index: given twice"}},
        {"[product 10]\nname = 甲\nnavy = 1\n", {"production type 10 (甲): navy: unknown key"}},
        {"[product 10]\nair = 1\n", {"production type 10 (): name: missing"}},
        {"[product 10]\nname = 国家防衛隊総合兵器庫\n", {"production type 10", "name", "more than 16"}},
    };
    // The shared weapon table goes into each build along with the text, so a case needs to spell
    // out only the production type.
    ExpectEveryMessage(cases, [this](const std::string& text) { BuildProductTypes(text, "product.txt", weapons); });
}

TEST_F(ProductSource, ListsArePackedAndPaddedWithEmptyEntries) {
    const std::vector<ProductTypeRecord> types =
        BuildProductTypes("[product 12]\nname = 甲\nground = 254 1\n", "product.txt", weapons);
    ASSERT_EQ(types.size(), size_t(kProductTypeCount));
    // The entries keep the order of the source, 254 before 1; they are not sorted.
    EXPECT_EQ(types[12].lists[1][0], 254);
    EXPECT_EQ(types[12].lists[1][1], 1);
    EXPECT_EQ(types[12].lists[1][2], kProductListEmpty);
    // A list the source does not mention is filled with the empty marker and not with zeros,
    // because 0 is a weapon index a list may hold.
    EXPECT_EQ(types[12].lists[0][0], kProductListEmpty);
    EXPECT_EQ(types[11].name[0], '\0');  // a type no source gives
    // The last slot of the last list is checked to show that the filling reaches the end, even in
    // a type without a source.
    EXPECT_EQ(types[11].lists[2][19], kProductListEmpty);
}

} // namespace
