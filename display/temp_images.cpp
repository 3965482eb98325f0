/*
 * Chooses the folder anew on each call by testing write access to the program folder, so a path is
 * not fixed for the whole run if the access rights change.
 */
#include "display/temp_images.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "model/program_folder.h"

namespace {

std::string CacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative or empty value is passed over and HOME is used.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.cache/velmora";
}

} // namespace

const char* TempImageName(int cellSize) { return cellSize == 32 ? "temp.bml" : "temp.bms"; }

std::string TempImageFolder() {
    const std::string& program = GetProgramFolder();
    if (access(program.c_str(), W_OK) == 0) return program;
    const std::string cache = CacheFolder();
    // With an error code a failed creation does not throw; the path is returned all the same.
    std::error_code error;
    std::filesystem::create_directories(cache, error);
    return cache;
}

std::string TempImagePath(int cellSize) { return TempImageFolder() + "/" + TempImageName(cellSize); }

void RemoveTempImages() {
    for (const int size : {32, 16}) std::remove(TempImagePath(size).c_str());
}
