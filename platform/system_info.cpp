// Module file name, program folder, current directory, computer name and version.
#include "platform/text_cp932_qt.h"
#include "platform/win_system.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unistd.h>

DWORD GetModuleFileName(HMODULE, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<DWORD>(plat::CopyToBuffer(std::string_view(path, static_cast<size_t>(n)), buffer, static_cast<int>(size)));
}

std::string GetModuleFolder() {
    char path[PATH_MAX];
    if (GetModuleFileName(nullptr, path, sizeof path) == 0) return "./";
    std::string s = path;
    const size_t slash = s.rfind('/');
    return slash == std::string::npos ? "./" : s.substr(0, slash + 1);
}

DWORD GetCurrentDirectory(DWORD size, char* buffer) {
    char path[PATH_MAX];
    if (getcwd(path, sizeof path) == nullptr) return 0;
    const DWORD len = static_cast<DWORD>(std::strlen(path));
    if (buffer == nullptr || size <= len) return len + 1;
    std::memcpy(buffer, path, len + 1);
    return len;
}

BOOL SetCurrentDirectory(const char* path) { return path != nullptr && chdir(path) == 0 ? TRUE : FALSE; }

BOOL GetComputerName(char* buffer, DWORD* size) {
    if (buffer == nullptr || size == nullptr || *size == 0) return FALSE;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
        buffer[0] = '\0';
        return FALSE;
    }
    // At most 16 bytes of name (the callers' buffers hold 17), cut without splitting a character.
    const int room = static_cast<int>(std::min<DWORD>(*size, 17));
    *size = static_cast<DWORD>(plat::CopyToBuffer(host, buffer, room));
    return TRUE;
}

const char* GetFileVersionString() { return "1.00.000"; }
