/*
 * Repeats POSIX read and write calls until a whole buffer has moved, and loads regular files in
 * one go through the same read loop. Writes draw on one process-wide byte budget, so a simulated
 * full disk can strike in the middle of a buffer.
 */
#include "platform/files/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
long long gWriteBudget = -1;
}

void SetWriteFailureAfter(long long bytes) { gWriteBudget = bytes; }

long ReadFully(int fd, void* buffer, size_t count) {
    auto* at = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, at + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long>(done);
}

long WriteFully(int fd, const void* buffer, size_t count) {
    const auto* at = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        size_t chunk = count - done;
        if (gWriteBudget >= 0) {
            if (gWriteBudget == 0) {
                errno = ENOSPC;
                return -1;
            }
            // With a budget of 3 and 10 bytes to write, the first pass writes 3 and the next fails
            // with ENOSPC, leaving a partial file behind as a full disk would.
            if (static_cast<long long>(chunk) > gWriteBudget) chunk = static_cast<size_t>(gWriteBudget);
        }
        ssize_t put = ::write(fd, at + done, chunk);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return -1;
        if (gWriteBudget >= 0) gWriteBudget -= put;
        done += static_cast<size_t>(put);
    }
    return static_cast<long>(done);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // The size is checked before the buffer grows, and it gives the content length only for a
    // regular file.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<unsigned long long>(info.st_size) <= maxBytes;
    if (ok) {
        out.resize(static_cast<size_t>(info.st_size));
        // A file that shrank since fstat gives a short count and fails.
        ok = ReadFully(fd, out.data(), out.size()) == static_cast<long>(out.size());
    }
    ::close(fd);
    return ok;
}
