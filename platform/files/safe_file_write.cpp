/*
 * Every save runs through ReplaceFileContents, a chain of steps in which the first failure skips
 * the rest and leads to the cleanup. PatchFileContents builds the complete new contents in memory
 * and passes them on as one piece, so a patch is as all-or-nothing as a full save.
 * RemoveLeftoverTemporaries recognises files by the same infix and length that build the temporary
 * name, so the two must change together.
 */
#include "platform/files/safe_file_write.h"

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files/file_io.h"

namespace {

// Larger files than any this program writes are not patched.
constexpr size_t kMaxPatchedFile = 16u << 20;
constexpr char kTempInfix[] = ".tmp-";
constexpr size_t kTempUniqueLength = 6;  // what mkstemp puts in place of "XXXXXX"

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The permission bits of an existing target, so a replaced file keeps them.
mode_t TargetMode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool ReplaceFileContents(const std::string& path, std::initializer_list<FilePiece> pieces) {
    if (path.empty()) return false;
    std::string temp = path + kTempInfix + std::string(kTempUniqueLength, 'X');
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    // mkstemp writes the unique letters into the buffer itself, which is why the name sits in a
    // writable, NUL-ended vector.
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    // mkstemp creates the file for its owner alone, so the target's mode must be applied before
    // the rename.
    bool ok = ::fchmod(fd, TargetMode(path)) == 0;
    for (const FilePiece& piece : pieces) {
        if (!ok) break;
        ok = WriteFully(fd, piece.data, piece.size) == static_cast<long>(piece.size);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even after a failure; its own error also
    // fails the save.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(name.data(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool PatchFileContents(const std::string& path, size_t offset, const void* data, size_t size) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, kMaxPatchedFile, bytes)) return false;
    // The file only ever grows: 4 bytes at offset 8 turn 10 bytes into 12.
    if (bytes.size() < offset + size) bytes.resize(offset + size, 0);
    std::memcpy(bytes.data() + offset, data, size);
    return ReplaceFileContents(path, {{bytes.data(), bytes.size()}});
}

void RemoveLeftoverTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return;
    const std::string prefix = name + kTempInfix;
    const std::string legacy = name + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        // The exact length spares other files: for "s.dat" the prefix has 10 characters, so only
        // names of 16 match.
        const bool ours = entryName == legacy || (entryName.size() == prefix.size() + kTempUniqueLength &&
                                                  entryName.compare(0, prefix.size(), prefix) == 0);
        // Names are collected first, so no entry is deleted while the folder is still being read.
        if (ours) leftovers.push_back(folder + "/" + entryName);
    }
    ::closedir(dir);
    for (const std::string& leftover : leftovers) ::unlink(leftover.c_str());
}
