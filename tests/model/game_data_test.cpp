/*
 * Writes small weapon, think and product files into a temporary program folder, loads them, and
 * checks the return value, the recorded messages and the tables. A DataSet starts valid, and a
 * test spoils one thing in it before WriteAll, so a refusal has one cause. The tables live in the
 * game arenas, which must be allocated before a load can succeed. Messages pile up from load to
 * load, so tests that load repeatedly clear them in between.
 */
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "model/terrain_table.h"
#include "tests/model/startup_message_recorder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A small data set that passes every check: a few named weapons, one think command, named
// production types.
struct DataSet {
    Bytes weapons;
    Bytes think;
    Bytes products;

    DataSet() : weapons(kWeaponFileSize), think(kThinkFileSize), products(kProductFileSize) {
        // Seven letters and the closing NUL make the eight bytes; the NUL is part of the check.
        // The records start at byte 16.
        std::memcpy(weapons.data(), "VQWPNIN", 8);
        for (int i = 0; i < kWeaponCount; ++i) {
            WeaponRecord w = Weapon(i);
            // 0xFFFF is accepted in these two fields although it lies above their limits of 52 and
            // 622.
            w.classCode = 0xFFFF;
            w.transformsInto = 0xFFFF;
            SetWeapon(i, w);
        }
        WeaponRecord tank{};
        // Only the four letters are copied; the zeroed record supplies the end of the string.
        std::memcpy(tank.name, "T-72", 4);
        tank.targetClass = 2;
        tank.moveType = 2;
        tank.classCode = 17;
        tank.transformsInto = 0xFFFF;
        tank.price = 90;
        SetWeapon(1, tank);
        WeaponRecord last = Weapon(kWeaponCount - 1);
        // A value in the very last record shows whether the table is read to its end.
        last.icon16 = 41;
        SetWeapon(kWeaponCount - 1, last);
        // The letter of the next command stays 0, which ends the list after this one.
        think[kThinkListOffset] = 'A';
        std::memcpy(products.data() + 16 + 10 * sizeof(ProductTypeRecord), "Blue", 4);
    }
    // Returns a copy, so a change counts only once SetWeapon has put it back. Copying the bytes
    // also avoids reading a record through a pointer that may not be aligned for it.
    WeaponRecord Weapon(int i) const {
        WeaponRecord w;
        std::memcpy(&w, weapons.data() + 16 + i * sizeof(WeaponRecord), sizeof w);
        return w;
    }
    void SetWeapon(int i, const WeaponRecord& w) {
        std::memcpy(weapons.data() + 16 + i * sizeof(WeaponRecord), &w, sizeof w);
    }
};

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        SetProgramFolder(dir_);
        ASSERT_EQ(AllocGameArenas(), 1);
        // Cleared after the allocation, so a test sees only the messages of its own loads.
        RecordedStartupMessages().clear();
    }
    void TearDown() override {
        FreeGameArenas();
        std::filesystem::remove_all(dir_);
    }

    void Write(const char* name, const Bytes& bytes) const {
        // Truncating matters because tests write the same file again: a shorter one must not keep
        // the tail of the longer one before it.
        std::ofstream out(dir_ + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteAll(const DataSet& set) const {
        Write(kWeaponFileName, set.weapons);
        Write(kThinkFileName, set.think);
        Write(kProductFileName, set.products);
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const RecordedMessage& m : RecordedStartupMessages()) texts.push_back(m.caption + ": " + m.text);
        return texts;
    }

    std::string dir_;
};

const std::vector<std::string> kWeaponError = {"ERROR: Weapon Error"};

TEST_F(GameDataTest, ValidDataSetFillsTheTablesAndAimsTheTerrainTable) {
    DataSet set;
    WriteAll(set);
    ASSERT_EQ(LoadGameData(), 1);
    EXPECT_TRUE(RecordedStartupMessages().empty());
    // The file's 16-byte header is not part of the table; all that follows must arrive byte for
    // byte.
    EXPECT_EQ(std::memcmp(GetWeaponTable(), set.weapons.data() + 16, kWeaponFileSize - 16), 0);
    EXPECT_STREQ(GetWeaponTable()[1].name, "T-72");
    EXPECT_EQ(GetWeaponTable()[kWeaponCount - 1].icon16, 41);
    EXPECT_EQ(GetThinkData()->commands[0].letter, 'A');
    EXPECT_STREQ(GetProductTypeTable()[10].name, "Blue");
    // A successful load aims the terrain pointer at the built-in table and away from the area in
    // the arena, where it still points after a failed first load.
    EXPECT_EQ(GetTerrainTypeTable(), GetBuiltInTerrainTable());
    EXPECT_NE(reinterpret_cast<const uint8_t*>(GetTerrainTypeTable()), LockTerrainArea());
}

TEST_F(GameDataTest, ThinkListMayFillItsPlacesWithOrWithoutAnEnd) {
    // 63 commands and a letter 0, or all 64 places used (the list ends with its places).
    for (const int commands : {kThinkCommandMax - 1, kThinkCommandMax}) {
        DataSet set;
        // A command takes 6 bytes and its letter comes first. The letters go round the alphabet:
        // the 63rd is 62 % 26 = 10, a 'K', and the 64th an 'L'.
        for (int i = 0; i < commands; ++i)
            set.think[kThinkListOffset + i * 6] = static_cast<uint8_t>('A' + i % 26);
        WriteAll(set);
        ASSERT_EQ(LoadGameData(), 1) << commands;
        EXPECT_EQ(GetThinkData()->commands[commands - 1].letter, 'A' + (commands - 1) % 26) << commands;
    }
}

// A good set is loaded once, then each spoiled one is tried over it. All three tables must keep
// the good values, so the files have to be checked before anything is stored.
TEST_F(GameDataTest, BadWeaponOrThinkFileIsRefusedAndLeavesTheTablesAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> spoil;
    };
    const Case cases[] = {
        {"truncated weapon file", [](DataSet& s) { s.weapons.pop_back(); }},
        {"over-long weapon file", [](DataSet& s) { s.weapons.push_back(0); }},
        {"wrong magic", [](DataSet& s) { std::memcpy(s.weapons.data(), "TQMAP20", 8); }},
        {"magic without its NUL", [](DataSet& s) { s.weapons[7] = 'X'; }},
        {"short think file", [](DataSet& s) { s.think.resize(1151); }},
        {"long think file", [](DataSet& s) { s.think.resize(1153); }},
        {"think letter outside A to Z", [](DataSet& s) { s.think[kThinkListOffset + 6] = '['; }},
        {"think letter outside A to Z in the last place",
         [](DataSet& s) {
             // Every place but the last gets a non-zero letter; a 0 would end the list early and
             // the bad letter in the last place would never be reached.
             std::memset(s.think.data() + kThinkListOffset, 'B', kThinkFileSize - kThinkListOffset - 6);
             s.think[kThinkFileSize - 6] = 'b';
         }},
    };
    DataSet good;
    WriteAll(good);
    ASSERT_EQ(LoadGameData(), 1);
    for (const Case& c : cases) {
        DataSet bad;
        c.spoil(bad);
        // These marks are valid in themselves and add no reason for refusal. They differ from the
        // good set's 'A' and "Blue", so a table written in spite of the refusal would give itself
        // away.
        bad.think[kThinkListOffset] = 'Z';
        std::memcpy(bad.products.data() + 16 + 10 * sizeof(ProductTypeRecord), "Red!", 4);
        WriteAll(bad);
        RecordedStartupMessages().clear();
        EXPECT_EQ(LoadGameData(), 0) << c.what;
        EXPECT_EQ(Texts(), kWeaponError) << c.what;
        EXPECT_STREQ(GetWeaponTable()[1].name, "T-72") << c.what;
        EXPECT_EQ(GetThinkData()->commands[0].letter, 'A') << c.what;
        EXPECT_STREQ(GetProductTypeTable()[10].name, "Blue") << c.what;
    }
}

// The cases mostly come in pairs, the highest value accepted and the next one refused, such as
// class code 52 and 53. The move sound also accepts 255 for none, far above its limit of 7. The
// nationality is a set of bits, so its limit is the highest bit allowed, 22.
TEST_F(GameDataTest, WeaponRecordsAreCheckedFieldByField) {
    struct Case {
        const char* what;
        std::function<void(WeaponRecord&)> set;
        int expected;
    };
    const Case cases[] = {
        {"target class 5", [](WeaponRecord& w) { w.targetClass = 5; }, 1},
        {"target class 6", [](WeaponRecord& w) { w.targetClass = 6; }, 0},
        {"move type 7", [](WeaponRecord& w) { w.moveType = 7; }, 1},
        {"move type 8", [](WeaponRecord& w) { w.moveType = 8; }, 0},
        {"class code 52", [](WeaponRecord& w) { w.classCode = 52; }, 1},
        {"class code 53", [](WeaponRecord& w) { w.classCode = 53; }, 0},
        {"cargo capacity 6", [](WeaponRecord& w) { w.capacity = 6; }, 1},
        {"cargo capacity 7", [](WeaponRecord& w) { w.capacity = 7; }, 0},
        {"initial loadout 3", [](WeaponRecord& w) { w.initialLoadout = 3; }, 1},
        {"initial loadout 4", [](WeaponRecord& w) { w.initialLoadout = 4; }, 0},
        {"munition 622", [](WeaponRecord& w) { w.armaments[3].munition = 622; }, 1},
        {"munition 623", [](WeaponRecord& w) { w.armaments[3].munition = 623; }, 0},
        {"transforms into 622", [](WeaponRecord& w) { w.transformsInto = 622; }, 1},
        {"transforms into 623", [](WeaponRecord& w) { w.transformsInto = 623; }, 0},
        {"category group 10", [](WeaponRecord& w) { w.categoryGroup = 10; }, 1},
        {"category group 11", [](WeaponRecord& w) { w.categoryGroup = 11; }, 0},
        {"picture 622", [](WeaponRecord& w) { w.picture = 622; }, 1},
        {"picture 623", [](WeaponRecord& w) { w.picture = 623; }, 0},
        {"nationality bit 22", [](WeaponRecord& w) { w.nationality = 1u << 22; }, 1},
        {"nationality bit 23", [](WeaponRecord& w) { w.nationality = 1u << 23; }, 0},
        {"formation 7", [](WeaponRecord& w) { w.formation = 7; }, 1},
        {"formation 8", [](WeaponRecord& w) { w.formation = 8; }, 0},
        {"move sound 7", [](WeaponRecord& w) { w.moveSound = 7; }, 1},
        {"move sound none", [](WeaponRecord& w) { w.moveSound = 255; }, 1},
        {"move sound 8", [](WeaponRecord& w) { w.moveSound = 8; }, 0},
        {"icon32 on the sheet's last row", [](WeaponRecord& w) { w.icon32 = 24; }, 1},
        {"icon32 past the sheet", [](WeaponRecord& w) { w.icon32 = 25; }, 0},
        {"icon16 on the sheet's last row", [](WeaponRecord& w) { w.icon16 = 49; }, 1},
        {"icon16 past the sheet", [](WeaponRecord& w) { w.icon16 = 50; }, 0},
    };
    for (const Case& c : cases) {
        DataSet set;
        // Record 300 is otherwise empty and valid, so the field that the case sets decides the
        // outcome alone.
        WeaponRecord w = set.Weapon(300);
        c.set(w);
        set.SetWeapon(300, w);
        WriteAll(set);
        RecordedStartupMessages().clear();
        EXPECT_EQ(LoadGameData(), c.expected) << c.what;
        EXPECT_EQ(Texts(), c.expected ? std::vector<std::string>{} : kWeaponError) << c.what;
    }
}

TEST_F(GameDataTest, MissingFilesAreRefusedWithTheirMessages) {
    DataSet set;
    WriteAll(set);
    std::filesystem::remove(dir_ + "/" + kThinkFileName);
    EXPECT_EQ(LoadGameData(), 0);
    EXPECT_EQ(Texts(), kWeaponError);

    // Writing the whole set again restores the file removed before, so exactly one is missing at
    // each load.
    WriteAll(set);
    std::filesystem::remove(dir_ + "/" + kWeaponFileName);
    RecordedStartupMessages().clear();
    EXPECT_EQ(LoadGameData(), 0);
    EXPECT_EQ(Texts(), kWeaponError);

    WriteAll(set);
    std::filesystem::remove(dir_ + "/" + kProductFileName);
    RecordedStartupMessages().clear();
    EXPECT_EQ(LoadGameData(), 0);
    // The product reader names its file in a message of its own, and the general error follows. A
    // missing weapon or think file gives the general error alone.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"product.exp: ファイルをオープンできません。", kWeaponError[0]}));
    // No load has succeeded since the arenas were allocated, so the pointer still aims at the
    // arena's terrain area.
    EXPECT_EQ(GetTerrainTypeTable(), reinterpret_cast<const TerrainTypeRecord*>(LockTerrainArea()));
}

// The file is one byte short. The marked entry in a local table shows that the size is checked
// before anything is written to the caller's memory.
TEST_F(GameDataTest, ProductTypesOfTheWrongSizeAreNotRead) {
    DataSet set;
    set.products.resize(kProductFileSize - 1);
    WriteAll(set);
    ProductTypeRecord table[kProductTypeCount] = {};
    std::memcpy(table[0].name, "kept", 4);
    EXPECT_EQ(LoadProductTypes(table), 0);
    EXPECT_STREQ(table[0].name, "kept");
    EXPECT_EQ(LoadGameData(), 0);
    // The direct call left the first message; LoadGameData added the same one and then the general
    // error.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"product.exp: ファイルを読み込めません。",
                                                 "product.exp: ファイルを読み込めません。", kWeaponError[0]}));

    set.products.resize(kProductFileSize);
    WriteAll(set);
    // The product table can be loaded by itself, without the weapon and think files being read
    // successfully first.
    EXPECT_EQ(LoadProductTypeTable(), 1);
    EXPECT_STREQ(GetProductTypeTable()[10].name, "Blue");
}

TEST_F(GameDataTest, WithoutGameStateNothingIsLoaded) {
    WriteAll(DataSet());
    // The files are complete, so the missing arenas are the only reason to refuse. TearDown frees
    // them a second time, which does no harm.
    FreeGameArenas();
    EXPECT_EQ(LoadGameData(), 0);
    EXPECT_EQ(Texts(), kWeaponError);
    EXPECT_EQ(LoadProductTypeTable(), 0);
}

} // namespace
