// Module file name, program folder, current directory, computer name and version.
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_system.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <unistd.h>

// The module handle is ignored: the answer is always the running program. Returns the length
// without the terminator, or 0 on failure.
DWORD GetModuleFileName(HMODULE, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    char path[PATH_MAX];
    // readlink writes no terminator, so the count n alone marks the end of the path.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string cp932 = plat::PathToCp932(std::string(path, static_cast<size_t>(n)));
    if (cp932.size() + 1 > size) {
        buffer[0] = '\0';
        return 0; // a cut path would name another file
    }
    return static_cast<DWORD>(CopyCp932ToBuffer(cp932, buffer, size));
}

// Returns the native path, not CP932, with its final slash kept so that a file name can be
// appended: "/opt/game/run" gives "/opt/game/".
std::string GetModuleFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    std::string s(path, static_cast<size_t>(n));
    const size_t slash = s.rfind('/');
    return slash == std::string::npos ? "./" : s.substr(0, slash + 1);
}

// The result has two meanings: the length without terminator on success, or the size needed with
// it when the buffer is missing or too small. A 9-byte path with size 9 returns 10 and writes
// nothing; a size of 10 returns 9.
DWORD GetCurrentDirectory(DWORD size, char* buffer) {
    char native[PATH_MAX];
    if (getcwd(native, sizeof native) == nullptr) return 0;
    const std::string path = plat::PathToCp932(native);
    const DWORD len = static_cast<DWORD>(path.size());
    if (buffer == nullptr || size <= len) return len + 1;
    std::memcpy(buffer, path.c_str(), len + 1);
    return len;
}

BOOL SetCurrentDirectory(const char* path) { return path != nullptr && chdir(plat::PathFromCp932(path).c_str()) == 0 ? TRUE : FALSE; }

BOOL GetComputerName(char* buffer, DWORD* size) {
    if (buffer == nullptr || size == nullptr || *size == 0) return FALSE;
    // Zero-filled, with the last byte held back from gethostname, so even a cut name ends in a
    // terminator.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
        buffer[0] = '\0';
        return FALSE;
    }
    // At most 16 bytes of name (the callers' buffers hold 17), cut without splitting a character.
    const DWORD room = std::min<DWORD>(*size, 17);
    *size = static_cast<DWORD>(CopyCp932ToBuffer(host, buffer, room));
    return TRUE;
}

const char* GetFileVersionString() { return "1.00.000"; }

namespace {

// The fields are filled by position, and SYSTEMTIME has the weekday before the day of the month.
// tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
void FillTime(SYSTEMTIME* out, bool local) {
    if (out == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm parts{};
    if (local) localtime_r(&now.tv_sec, &parts);
    else gmtime_r(&now.tv_sec, &parts);
    *out = SYSTEMTIME{static_cast<WORD>(parts.tm_year + 1900), static_cast<WORD>(parts.tm_mon + 1), static_cast<WORD>(parts.tm_wday),
                      static_cast<WORD>(parts.tm_mday),        static_cast<WORD>(parts.tm_hour),    static_cast<WORD>(parts.tm_min),
                      static_cast<WORD>(parts.tm_sec),         static_cast<WORD>(now.tv_nsec / 1000000)};
}

} // namespace

void GetLocalTime(SYSTEMTIME* out) { FillTime(out, true); }
void GetSystemTime(SYSTEMTIME* out) { FillTime(out, false); }
