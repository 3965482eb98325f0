/*
 * Chooses between the user's copy of a data file and the program folder's, asking the environment
 * and the file system afresh on each call. Reading and writing both look for the user's copy
 * first, so they agree on the file once that copy exists.
 */
#include "model/data_file_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "model/game_data.h"
#include "model/program_folder.h"

namespace fs = std::filesystem;

namespace {

bool (*gWritableForTest)(const std::string&) = nullptr;

bool FolderWritable(const std::string& folder) {
    if (gWritableForTest) return gWritableForTest(folder);
    return access(folder.c_str(), W_OK) == 0;
}

} // namespace

std::string UserDataFolderPath() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // An unset, empty or relative value falls through to HOME; with HOME unset or empty too, the
    // result is /tmp/.local/share/velmora/.
    if (data_home && data_home[0] == '/') {
        base = data_home;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && home[0] ? home : "/tmp") / ".local" / "share";
    }
    return (base / "velmora").string() + '/';
}

std::string ReadableDataPath(std::string_view file_name) {
    std::error_code ec;
    const std::string user = UserDataFolderPath() + std::string(file_name);
    if (fs::is_regular_file(user, ec)) return user;
    return MakeProgramPath(file_name);
}

std::string WritableDataPath(std::string_view file_name) {
    std::error_code ec;
    const std::string user_folder = UserDataFolderPath();
    const std::string user = user_folder + std::string(file_name);
    // With an error code passed, a failed lookup counts as no user copy instead of throwing.
    if (fs::is_regular_file(user, ec)) return user;
    const std::string& program = GetProgramFolder();
    // An empty program folder is tested as the current directory, since access() fails on an empty
    // path.
    if (FolderWritable(program.empty() ? "." : program)) return MakeProgramPath(file_name);
    // The error is not examined here: the check that follows decides, and an unusable folder ends
    // in the empty answer.
    fs::create_directories(user_folder, ec);
    if (FolderWritable(user_folder)) return user;
    return {};
}

std::string ProductTypesReadPath() { return ReadableDataPath(kProductFileName); }

void SetFolderWritableCheckForTest(bool (*writable)(const std::string& folder)) {
    gWritableForTest = writable;
}
