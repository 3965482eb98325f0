/*
 * Builds a throwaway world for each editor test and takes it down again. SetUp fills the shared
 * weapon table, writes records_ as a product file into a temporary program folder, and points the
 * program folder and the user's data folder there. It then empties the dialog, message and call
 * records, so a test sees only its own. A test that changes records_ must call WriteProgramFile
 * again before opening the editor. TearDown undoes the process-wide settings and deletes the
 * folders.
 */
#include "tests/scenario/production_type_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "model/file_header.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/win_resources.h"
#include "platform/files/file_io.h"
#include "platform/win_test_seams.h"
#include "tests/model/startup_message_recorder.h"
#include "tests/scenario/production_type_seams.h"

namespace fs = std::filesystem;

namespace {

// The defaults, price 40 and flag 0x10, describe a weapon that can be produced; a test weapon
// overrides one of them to be refused.
WeaponRecord Weapon(const char* name, int target_class, int class_code, uint32_t nationality, uint16_t price = 40,
                    uint16_t flags = 0x10) {
    WeaponRecord w{};
    std::strncpy(w.name, name, sizeof w.name);
    w.targetClass = static_cast<uint16_t>(target_class);
    w.classCode = static_cast<uint16_t>(class_code);
    w.flags = flags;
    w.price = price;
    w.nationality = nationality;
    w.transformsInto = 0xFFFF;
    return w;
}

} // namespace

void ProductTypeTest::SetUp() {
    ASSERT_EQ(AllocGameArenas(), 1);
    WeaponRecord* weapons = LockWeaponTable();
    // Blank slots get class 0xFFFF, so that no weapon beyond those named below turns up as a
    // candidate.
    for (int i = 0; i < kWeaponCount; ++i) {
        weapons[i] = WeaponRecord{};
        weapons[i].classCode = 0xFFFF;
    }
    weapons[kFighter] = Weapon("F-1", 0, 1, 0b1001);
    weapons[kHelicopter] = Weapon("H-2", 1, 8, 0b1);
    weapons[kTank] = Weapon("T-3", 2, 17, 0b1);
    weapons[kForeignJet] = Weapon("J-4", 0, 1, 0b10);
    // This one, kFree, kNoClass and kMapOnly each miss a single condition: the flag, the price,
    // the class, or a number that fits one byte (300 is above 255).
    weapons[kUnbuildable] = Weapon("U-5", 0, 1, 0b1, 40, 0);
    weapons[kFree] = Weapon("Z-6", 0, 1, 0b1, 0);
    weapons[kSubmarine] = Weapon("S-7", 4, 45, 0b1);
    weapons[kFrigate] = Weapon("F-8", 3, 40, 0b1);
    weapons[kNoClass] = Weapon("N-9", 0, 0xFFFF, 0b1);
    weapons[kMapOnly] = Weapon("M-300", 0, 1, 0b1);
    UnlockWeaponTable();

    for (ProductTypeRecord& r : records_) {
        std::memset(&r, 0, sizeof r);
        std::memset(r.lists, kProductListEmpty, sizeof r.lists);
    }
    // Copies five letters without a terminator; the zeroed record supplies it.
    std::memcpy(records_[10].name, "Alpha", 5);
    std::memcpy(records_[11].name, "Bravo", 5);
    records_[10].lists[0][0] = kFighter;
    records_[10].lists[1][0] = kTank;

    // The process id keeps test programs running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("velmora-prodtypes-" + std::to_string(getpid()));
    program_ = root_ / "program";
    user_ = root_ / "user";
    fs::create_directories(program_);
    fs::create_directories(user_);
    WriteProgramFile(records_);
    saved_folder_ = GetProgramFolder();
    SetProgramFolder(program_.string());
    setenv("XDG_DATA_HOME", user_.c_str(), 1);
    SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
    SetScriptedAnswersOnly(TRUE);
    ClearDialogScript();
    ClearMessageBoxScript();
    RecordedStartupMessages().clear();
    BracketCalls().clear();
}

void ProductTypeTest::TearDown() {
    SetWriteFailureAfter(-1);
    ClearDialogScript();
    ClearMessageBoxScript();
    SetProgramFolder(saved_folder_);
    unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, so the arenas are still
    // freed.
    fs::remove_all(root_, ec);
    FreeGameArenas();
}

std::vector<uint8_t> ProductTypeTest::FileBytes(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void ProductTypeTest::WriteProgramFile(const ProductTypeRecord* records) const {
    FileHeader header{};
    std::memcpy(header.magic, kFileMagic[kProductFile], sizeof header.magic);
    header.kind = 7; // a byte no reader looks at: the writer must keep it
    std::ofstream out(program_ / "product.exp", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(records), kProductTypeCount * sizeof(ProductTypeRecord));
}
