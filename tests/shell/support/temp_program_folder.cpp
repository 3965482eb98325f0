/*
 * Builds a throwaway program folder and points the program folder, the resource folder and the
 * recorded install path at it for as long as the object lives. The constructor saves the old
 * folders, fills the new one from the current resources and the game's data files, and then
 * switches over. The destructor switches back before it deletes the files. These settings belong
 * to the whole process, so two such objects must be destroyed in the reverse order of their
 * making.
 */
#include "temp_program_folder.h"

#include <unistd.h>

#include <tuple>

#include "model/program_folder.h"
#include "platform/win_registry.h"
#include "platform/win_resources.h"
#include "tools/art/bmp_writer.h"
#include "shell/settings.h"
#include "tools/art/bmp_writer.h"

namespace fs = std::filesystem;

namespace {

void WriteBlank(const fs::path& path, int width, int height) {
    std::string error;
    WriteBmp8(path.string(), ArtImage(width, height, 10), GamePalette(), &error);
}

// The resources of `from` linked into the folder's own "resources", with plain map bitmaps where
// `from` has none, and plain map sheets in the folder itself.
void WriteMapBitmaps(const fs::path& folder, const fs::path& from) {
    // With an error code a missing source folder gives an empty listing, and a link that already
    // exists is passed over, so neither throws.
    std::error_code ec;
    for (const auto& [name, width, height] :
         {std::tuple{"ter32.bmp", 512, 544}, std::tuple{"ter16.bmp", 256, 272}, std::tuple{"unit32.bmp", 768, 800},
          std::tuple{"unit16.bmp", 384, 800}, std::tuple{"Beach_32.bmp", 384, 64}, std::tuple{"Beach_16.bmp", 192, 32},
          std::tuple{"Road_32.bmp", 2048, 192}, std::tuple{"Road_16.bmp", 1024, 96}, std::tuple{"news.bmp", 8, 8}})
        WriteBlank(folder / name, width, height);
    const fs::path resources = folder / "resources";
    fs::create_directories(resources / "bitmaps");
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        // "bitmaps" is a real folder here and not a link. Through a link, the blank pictures
        // written below would land in the source resources.
        if (entry.path().filename() != "bitmaps") fs::create_symlink(entry.path(), resources / entry.path().filename(), ec);
    }
    for (const auto& entry : fs::directory_iterator(from / "bitmaps", ec))
        fs::create_symlink(entry.path(), resources / "bitmaps" / entry.path().filename(), ec);
    for (const auto& [id, width, height] : {std::tuple{8012, 32, 32}, std::tuple{8013, 16, 16},
                                            std::tuple{8011, 136, 76}, std::tuple{8010, 224, 48}}) {
        const fs::path bitmap = resources / "bitmaps" / (std::to_string(id) + ".bmp");
        // exists follows links, so a bitmap linked from the source counts as present and is kept.
        if (!fs::exists(bitmap)) WriteBlank(bitmap, width, height);
    }
}

} // namespace

// The process id keeps test programs running side by side apart. The old folders are read here,
// before the body changes them.
TempProgramFolder::TempProgramFolder(const std::string& name)
    : folder_(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))), saved_(GetProgramFolder()),
      savedResources_(GetResourceFolder()) {
    fs::create_directories(folder_);
    WriteMapBitmaps(folder_, savedResources_);
    SetResourceFolder((folder_ / "resources").string());
    for (const char* file : {"WEAPON.PRM", "THINKCMD.PRM", "product.exp"})
        fs::copy_file(fs::path(VELMORA_GAME_DIR) / file, folder_ / file, fs::copy_options::overwrite_existing);
    // These replace the blanks written earlier under the same names: ter32.bmp ends as 16 x 16,
    // not 512 x 544.
    for (const char* sheet : {"ter32.bmp", "news.bmp"})
        WriteBmp8((folder_ / sheet).string(), ArtImage(16, 16), GamePalette(), nullptr);
    SetProgramFolder(folder_.string());
    RecordInstallPath();
}

TempProgramFolder::~TempProgramFolder() {
    SetProgramFolder(saved_);
    SetResourceFolder(savedResources_);
    ForgetInstallPath();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void TempProgramFolder::RecordInstallPath() const {
    const std::string path = folder_.string() + "/";
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kInstallRegistryKey, &key) != static_cast<LONG>(ERROR_SUCCESS)) return;
    // The size of a REG_SZ value counts the closing zero: "/tmp/a/" has 7 characters and is stored
    // as 8 bytes.
    RegSetValueEx(key, kInstallPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
}

// Deletes the whole registry file, so other values stored in it go too.
void TempProgramFolder::ForgetInstallPath() {
    std::error_code ec;
    fs::remove(RegistryFilePath(), ec);
}
