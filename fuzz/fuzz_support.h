#pragma once
// What the fuzz targets share: a check that stops the run, a folder of their own for the files
// they write, the built data set, and inputs that patch a valid file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// A folder for this process's files, made once and left for the next run to reuse.
inline const std::string& WorkFolder() {
    static const std::string folder = [] {
        const std::string f = std::filesystem::temp_directory_path().string() + "/velmora-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

inline std::string WorkPath(const std::string& name) { return WorkFolder() + "/" + name; }

inline void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program folder of the build: the data set the game reads ($VELMORA_FUZZ_GAME_DIR first).
inline std::string GameFolder() {
    const char* dir = std::getenv("VELMORA_FUZZ_GAME_DIR");
    return dir != nullptr && *dir != '\0' ? dir : VELMORA_GAME_DIR;
}

// An input read as changes to a valid file: a 32-bit length (taken modulo the file's length + 1;
// 0 keeps the whole file) and then 6-byte patches (a 32-bit offset taken modulo the length and a
// 16-bit word).
inline std::vector<uint8_t> PatchedCopy(const std::vector<uint8_t>& base, const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes = base;
    if (size >= 4 && !bytes.empty()) {
        uint32_t cut;
        std::memcpy(&cut, data, 4);
        cut %= static_cast<uint32_t>(bytes.size() + 1);
        if (cut != 0) bytes.resize(cut);
        data += 4;
        size -= 4;
    }
    for (size_t at = 0; at + 6 <= size && bytes.size() >= 2; at += 6) {
        uint32_t offset;
        std::memcpy(&offset, data + at, 4);
        offset %= static_cast<uint32_t>(bytes.size() - 1);
        std::memcpy(bytes.data() + offset, data + at + 4, 2);
    }
    return bytes;
}

} // namespace fuzz
