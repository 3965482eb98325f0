/*
 * Keeps the option values, window points and sizes that the shell's windows share in one static
 * object that starts from built-in defaults. Setters change it and getters read it back for the
 * rest of the run; nothing passes to or from a file, since loading only reports success and saving
 * does nothing. The install path is looked up apart from this, straight in the registry.
 */
#include "shell/settings_view.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/win_registry.h"

namespace {
struct Stored {
    // By option number, with the same values as the fallbacks in settings.cpp: entry 17, the
    // scroll width, is 8.
    std::array<int, 22> options{1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 3, 1, 1, 1, 1, 0, 8, 0, 0, 1, 0};
    std::array<StoredWindowPoint, 14> points{};
    std::array<SIZE, 3> sizes{};
};
Stored& S() {
    static Stored s = [] {
        Stored v;
        // Zeroed points would read as the place (0, 0), while -1 marks that no place is stored.
        for (auto& p : v.points) p = {-1, -1, 0};
        return v;
    }();
    return s;
}
} // namespace

int GetOptionByte(int index) { return index >= 0 && index < 22 ? S().options[static_cast<size_t>(index)] : 0; }
void SetOptionByte(int index, int value) {
    if (index >= 0 && index < 22) S().options[static_cast<size_t>(index)] = value;
}
StoredWindowPoint GetStoredWindowPoint(int index) {
    return index >= 0 && index < 14 ? S().points[static_cast<size_t>(index)] : StoredWindowPoint{-1, -1, 0};
}
void SetStoredWindowPoint(int index, StoredWindowPoint point) {
    if (index >= 0 && index < 14) S().points[static_cast<size_t>(index)] = point;
}
SIZE GetStoredSize(StoredSizeKind kind) { return S().sizes[static_cast<size_t>(kind)]; }
void SetStoredSize(StoredSizeKind kind, SIZE size) { S().sizes[static_cast<size_t>(kind)] = size; }

// The settings file belongs to the settings service, which this build does not have yet: until
// it comes, the defaults above stand at every start and nothing is written at exit.
int LoadShellSettings() { return 1; }
void SaveShellSettings() {}

int InstallPathKnown() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallPathKey, 0, KEY_READ, &key) != static_cast<LONG>(ERROR_SUCCESS)) return 0;
    char path[1024];
    DWORD size = sizeof path;
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, "DSTPATH", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(key);
    return result == static_cast<LONG>(ERROR_SUCCESS) && type == REG_SZ && std::strlen(path) > 0 ? 1 : 0;
}
