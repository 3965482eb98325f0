#include "temp_program_folder.h"

#include <unistd.h>

#include "model/program_folder.h"
#include "platform/win_registry.h"
#include "shell/settings.h"
#include "tools/art/bmp_writer.h"

namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder(const std::string& name)
    : folder_(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))), saved_(GetProgramFolder()) {
    fs::create_directories(folder_);
    for (const char* file : {"WEAPON.PRM", "THINKCMD.PRM", "product.exp"})
        fs::copy_file(fs::path(VELMORA_GAME_DIR) / file, folder_ / file, fs::copy_options::overwrite_existing);
    for (const char* sheet : {"ter32.bmp", "news.bmp"})
        WriteBmp8((folder_ / sheet).string(), ArtImage(16, 16), GamePalette(), nullptr);
    SetProgramFolder(folder_.string());
    RecordInstallPath();
}

TempProgramFolder::~TempProgramFolder() {
    SetProgramFolder(saved_);
    ForgetInstallPath();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void TempProgramFolder::RecordInstallPath() const {
    const std::string path = folder_.string() + "/";
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kInstallRegistryKey, &key) != static_cast<LONG>(ERROR_SUCCESS)) return;
    RegSetValueEx(key, kInstallPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
}

void TempProgramFolder::ForgetInstallPath() {
    std::error_code ec;
    fs::remove(RegistryFilePath(), ec);
}
