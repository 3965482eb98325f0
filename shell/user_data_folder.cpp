/*
 * Picks one of two homes for each file, the user's data folder or the program folder. Reading and
 * writing both look for the user's copy first, so a file once written there stays in use even if
 * the program folder becomes writable later.
 */
#include "shell/user_data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "shell/startup_checks.h"

namespace fs = std::filesystem;

std::string UserDataFolder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; an unset or empty HOME leads to
    // /tmp/.local/share.
    if (data_home && data_home[0] == '/') {
        base = data_home;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && home[0] ? home : "/tmp") / ".local" / "share";
    }
    std::string folder = (base / "velmora").string();
    folder += '/';
    return folder;
}

std::string ReadableDataFile(std::string_view file_name) {
    std::error_code ec;
    const std::string user = UserDataFolder() + std::string(file_name);
    if (fs::is_regular_file(user, ec)) return user;
    return GetModuleDir() + std::string(file_name);
}

std::string WritableDataFile(std::string_view file_name) {
    std::error_code ec;
    const std::string user_folder = UserDataFolder();
    const std::string user = user_folder + std::string(file_name);
    if (fs::is_regular_file(user, ec)) return user;
    const std::string program = GetModuleDir();
    if (access(program.c_str(), W_OK) == 0) return program + std::string(file_name);
    // The result is not tested here: the access check below also fails when the folder could not
    // be made.
    fs::create_directories(user_folder, ec);
    if (access(user_folder.c_str(), W_OK) == 0) return user;
    return {};
}
