#include "model/game_data.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/data_file_paths.h"
#include "model/file_header.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "model/startup_message.h"
#include "model/terrain_table.h"
#include "model/weapon_validation.h"

namespace {

enum class ReadResult { kOk, kOpenFailed, kWrongSize };

// Reads the whole file, which must hold exactly `size` bytes.
ReadResult ReadExactFile(const std::string& path, size_t size, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return ReadResult::kOpenFailed;
    bytes.assign(size + 1, 0); // one byte more, so a longer file shows itself
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got != size) return ReadResult::kWrongSize;
    bytes.resize(size);
    return ReadResult::kOk;
}

// The think-command list ends at its first letter 0 or after its 64 places, and every command
// before the end must carry a letter 'A' to 'Z', which the interpreter dispatches on.
bool IsThinkListSound(const uint8_t* image) {
    for (int i = 0; i < kThinkCommandMax; ++i) {
        uint8_t letter = image[kThinkListOffset + i * sizeof(ThinkCommandRecord)];
        if (letter == 0) return true;
        if (letter < 'A' || letter > 'Z') return false;
    }
    return true;
}

int FailWeaponLoad() {
    ShowStartupMessage("Weapon Error", "ERROR");
    return 0;
}

} // namespace

int LoadProductTypes(ProductTypeRecord* table) {
    std::vector<uint8_t> bytes;
    switch (ReadExactFile(ProductTypesReadPath(), kProductFileSize, bytes)) {
    case ReadResult::kOpenFailed:
        ShowStartupMessage("ファイルをオープンできません。", kProductFileName);
        return 0;
    case ReadResult::kWrongSize:
        ShowStartupMessage("ファイルを読み込めません。", kProductFileName);
        return 0;
    case ReadResult::kOk:
        break;
    }
    // The header is not read: the records start at byte 16.
    std::memcpy(table, bytes.data() + kDataFileHeaderSize, kProductTypeCount * sizeof(ProductTypeRecord));
    return 1;
}

int LoadProductTypeTable() {
    ProductTypeRecord* table = GetProductTypeTable();
    return table ? LoadProductTypes(table) : 0;
}

int LoadGameData() {
    WeaponRecord* weapons = LockWeaponTable();
    ThinkData* think = GetThinkData();
    ProductTypeRecord* products = GetProductTypeTable();
    if (!weapons || !think || !products) return FailWeaponLoad();

    // Everything is read and checked first and copied into the tables only when all of it is
    // sound, so a refused data set leaves the tables as they were.
    ProductTypeRecord productTypes[kProductTypeCount];
    if (!LoadProductTypes(productTypes)) return FailWeaponLoad();

    std::vector<uint8_t> weaponFile;
    if (ReadExactFile(MakeProgramPath(kWeaponFileName), kWeaponFileSize, weaponFile) != ReadResult::kOk)
        return FailWeaponLoad();
    if (std::memcmp(weaponFile.data(), kFileMagic[kWeaponFile], sizeof(FileHeader::magic)) != 0)
        return FailWeaponLoad();
    const uint8_t* records = weaponFile.data() + kDataFileHeaderSize;
    for (int i = 0; i < kWeaponCount; ++i) {
        WeaponRecord weapon;
        std::memcpy(&weapon, records + i * sizeof(WeaponRecord), sizeof weapon);
        if (FindWeaponRecordFault(weapon)) return FailWeaponLoad();
    }

    std::vector<uint8_t> thinkFile;
    if (ReadExactFile(MakeProgramPath(kThinkFileName), kThinkFileSize, thinkFile) != ReadResult::kOk)
        return FailWeaponLoad();
    if (!IsThinkListSound(thinkFile.data())) return FailWeaponLoad();

    std::memcpy(products, productTypes, sizeof productTypes);
    std::memcpy(weapons, records, kWeaponCount * sizeof(WeaponRecord));
    UnlockWeaponTable();
    std::memcpy(think, thinkFile.data(), sizeof(ThinkData));
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    return 1;
}
