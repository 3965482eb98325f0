/*
 * Wraps a POSIX file descriptor, translating the mode word into open flags; handle_ and isOpen_
 * are set and cleared together.
 */
#include "scenario/binary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/file_io.h"

BinaryFile::BinaryFile(const char* fileName, uint32_t mode) { Open(fileName, mode); }

BinaryFile::~BinaryFile() { CloseIfOpen(); }

int BinaryFile::Open(const char* fileName, uint32_t mode, int* error) {
    // The old file is closed before the arguments are checked, so a failed Open leaves the object
    // closed.
    Close();
    mode &= ~static_cast<uint32_t>(kFileTextFlag);
    int flags = 0;
    switch (mode & 3) {
    case kFileRead: flags = O_RDONLY; break;
    case kFileWrite: flags = O_WRONLY; break;
    case kFileReadWrite: flags = O_RDWR; break;
    default: flags = -1; break;
    }
    if (flags < 0 || (mode & 0x70) > kFileShareBoth || fileName == nullptr) {
        if (error) *error = EINVAL;
        return 0;
    }
    // kModeWriteKeep, 0xB001, becomes 0x3001 once the text flag is cleared: write only, created
    // when missing, contents kept. Without kFileCreate the no-truncate bit has no effect, as
    // nothing is truncated then.
    if (mode & kFileCreate) flags |= O_CREAT | ((mode & kFileNoTruncate) ? 0 : O_TRUNC);
    int fd = ::open(fileName, flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error) *error = errno;
        return 0;
    }
    handle_ = fd;
    isOpen_ = 1;
    return 1;
}

long BinaryFile::Read(void* buffer, size_t count) {
    if (count == 0) return 0;
    if (handle_ < 0) return -1;
    return ReadFully(handle_, buffer, count);
}

long BinaryFile::Write(const void* buffer, size_t count) {
    if (count == 0 || handle_ < 0) return -1;
    return WriteFully(handle_, buffer, count);
}

uint32_t BinaryFile::Seek(int32_t distance, int origin) {
    static constexpr int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (handle_ < 0 || origin < kSeekBegin || origin > kSeekEnd) return kSeekFailed;
    off_t at = ::lseek(handle_, distance, kWhence[origin]);
    // Positions must fit 32 bits, and 0xFFFFFFFF itself is reserved for failure. The descriptor
    // has already moved when a position is refused for its size.
    if (at < 0 || at >= static_cast<off_t>(kSeekFailed)) return kSeekFailed;
    return static_cast<uint32_t>(at);
}

void BinaryFile::Close() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
    isOpen_ = 0;
}

void BinaryFile::CloseIfOpen() {
    if (handle_ >= 0 && isOpen_ == 1) Close();
}
