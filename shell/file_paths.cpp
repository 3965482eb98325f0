/*
 * Keeps two paths in file-wide strings and cuts paths into folder, name and extension. The setters
 * replace a string whole and the getters return a reference to it, so a caller that needs the old
 * value after the next set must copy it. The game folder is tested for writing at each request,
 * while the map folder comes straight from its setting.
 */
#include "shell/file_paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "model/data_file_paths.h"
#include "platform/codec/cp932.h"
#include "shell/settings.h"

namespace {

std::string gCurrentPath;
std::string gSelectedPath;

// The folder exists afterwards (made when missing) and this user may write in it.
bool UsableFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    // With an error_code neither call throws. The result here is not looked at, since the checks
    // below decide.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0;
}

} // namespace

SplitFilePath SplitPath(std::string_view path) {
    SplitFilePath split;
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    split.folder = std::string(path.substr(0, nameStart));
    const std::string_view file = path.substr(nameStart);
    const size_t dot = file.rfind('.');
    // Only the last dot cuts, and a leading dot does not: "a.b.zoz" gives "a.b" and ".zoz", while
    // ".zoz" is all name.
    const size_t cut = dot == std::string_view::npos || dot == 0 ? file.size() : dot;
    split.name = std::string(file.substr(0, cut));
    split.extension = std::string(file.substr(cut));
    return split;
}

void SetCurrentFilePath(std::string_view path) { gCurrentPath = std::string(path); }
void SetCurrentFilePathFromCp932(const char* cp932) { gCurrentPath = cp932 != nullptr ? Cp932ToUtf8(cp932) : ""; }
const std::string& GetCurrentFilePath() { return gCurrentPath; }
void SetSelectedFilePath(std::string_view path) { gSelectedPath = std::string(path); }
const std::string& GetSelectedFilePath() { return gSelectedPath; }

std::string GetSelectedFileName() {
    const SplitFilePath split = SplitPath(gSelectedPath);
    return split.name + split.extension;
}

std::string GetMapFolder() { return GetDataPath(PATH_MAPFILE); }

std::string GetGameFolder() {
    const std::string set = GetDataPath(PATH_GAMEFILE);
    if (UsableFolder(set)) return set;
    // The fallback is not stored, so the next call tries the setting again.
    const std::string user = UserDataFolderPath() + "save/";
    return UsableFolder(user) ? user : std::string();
}

void SetMapFolder(const std::string& folder) { SetDataPath(PATH_MAPFILE, folder); }
void SetGameFolder(const std::string& folder) { SetDataPath(PATH_GAMEFILE, folder); }
