/*
 * Builds full file names from one folder string, which starts as the executable's folder and can
 * be replaced at any time.
 */
#include "model/program_folder.h"

#include <unistd.h>

#include <climits>

namespace {

std::string ExecutableFolder() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/game" the slash is at 0, and cutting there would leave an empty path.
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string& Folder() {
    static std::string folder = ExecutableFolder();
    return folder;
}

} // namespace

void SetProgramFolder(const std::string& dir) { Folder() = dir; }

const std::string& GetProgramFolder() { return Folder(); }

std::string MakeProgramPath(std::string_view fileName) {
    std::string path = Folder();
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}
