// The registry stand-in on a settings file of the user's configuration folder.
#include "platform/win_registry.h"

#include "platform/win_profile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <strings.h>

struct HKEY__ {
    std::string section;
};

namespace {

// The keys now open. A handle is a plain pointer, so membership here is checked before one is
// dereferenced.
std::set<HKEY>& OpenKeys() {
    static std::set<HKEY> keys;
    return keys;
}

// Turns a root and subkey into a section name: HKEY_CURRENT_USER with "\Software\Game\" gives
// "HKCU\Software\Game". An open key puts its own section in front, and an empty subkey names the
// root itself.
bool SectionFor(HKEY root, const char* subkey, std::string* out) {
    if (subkey == nullptr) return false;
    std::string prefix;
    if (root == HKEY_LOCAL_MACHINE) prefix = "HKLM";
    else if (root == HKEY_CURRENT_USER) prefix = "HKCU";
    else if (OpenKeys().count(root) != 0) prefix = root->section;
    else return false;
    std::string path = subkey;
    while (!path.empty() && path.front() == '\\') path.erase(path.begin());
    while (!path.empty() && path.back() == '\\') path.pop_back();
    *out = path.empty() ? prefix : prefix + "\\" + path;
    return true;
}

bool SectionExists(const std::string& section) {
    char names[8192];
    const std::string file = RegistryFilePath();
    // A null section name asks for the list of all sections, each ended by a NUL. The loop steps
    // by length plus one: after "HKCU\A" at 0 the next name starts at 7.
    const DWORD n = GetPrivateProfileString(nullptr, nullptr, "", names, sizeof names, file.c_str());
    for (DWORD at = 0; at < n && names[at] != '\0'; at += static_cast<DWORD>(std::strlen(names + at)) + 1)
        if (strcasecmp(names + at, section.c_str()) == 0) return true;
    return false;
}

// Each call makes a separate handle, even for a section already open, and each needs its own
// RegCloseKey.
HKEY NewKey(const std::string& section) {
    HKEY k = new HKEY__{section};
    OpenKeys().insert(k);
    return k;
}

} // namespace

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG convention demands, and HOME decides
    // instead.
    if (xdg != nullptr && xdg[0] == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') base = std::string(home) + "/.config";
    else base = "/tmp";
    const std::string folder = base + "/velmora/";
    std::error_code ec;
    // The error code keeps a failed creation from throwing; the path is returned either way, with
    // a closing slash so that file names can be appended directly.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::string RegistryFilePath() { return UserConfigFolder() + "registry"; }

LONG RegOpenKeyEx(HKEY root, const char* subkey, DWORD, REGSAM, HKEY* out) {
    if (out == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *out = nullptr;
    std::string section;
    if (!SectionFor(root, subkey, &section)) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    if (!SectionExists(section)) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    *out = NewKey(section);
    return static_cast<LONG>(ERROR_SUCCESS);
}

// Writes nothing to the file: a new section appears there with its first RegSetValueEx, and until
// then RegOpenKeyEx does not find it.
LONG RegCreateKeyEx(HKEY root, const char* subkey, HKEY* out) {
    if (out == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *out = nullptr;
    std::string section;
    if (!SectionFor(root, subkey, &section)) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *out = NewKey(section);
    return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (OpenKeys().count(key) == 0 || name == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    const std::string file = RegistryFilePath();
    // Used as the default answer, this tells an absent value from one stored as an empty string.
    constexpr const char* kMissing = "\x01missing\x01";
    char value[4096];
    GetPrivateProfileString(key->section.c_str(), name, kMissing, value, sizeof value, file.c_str());
    if (std::strcmp(value, kMissing) == 0) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    if (type != nullptr) *type = REG_SZ;
    // Sizes count the closing NUL: "abc" needs 4, so a 3-byte buffer gets ERROR_MORE_DATA and the
    // size 4.
    const DWORD needed = static_cast<DWORD>(std::strlen(value)) + 1;
    // Without a size only a test for existence is possible, so a data buffer is then refused.
    if (size == nullptr) return data == nullptr ? static_cast<LONG>(ERROR_SUCCESS) : static_cast<LONG>(ERROR_INVALID_PARAMETER);
    if (data == nullptr || *size < needed) {
        *size = needed;
        return static_cast<LONG>(data == nullptr ? ERROR_SUCCESS : ERROR_MORE_DATA);
    }
    std::memcpy(data, value, needed);
    *size = needed;
    return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (OpenKeys().count(key) == 0 || name == nullptr || type != REG_SZ || data == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    // The text ends at the first NUL or at `size`, whichever comes first, so data without a
    // terminator is accepted too.
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    const std::string file = RegistryFilePath();
    return WritePrivateProfileString(key->section.c_str(), name, text.c_str(), file.c_str()) ? static_cast<LONG>(ERROR_SUCCESS)
                                                                                             : static_cast<LONG>(ERROR_ACCESS_DENIED);
}

LONG RegCloseKey(HKEY key) {
    // Erasing first rejects predefined roots and keys already closed before anything is deleted.
    // Keys opened beneath this one hold their full section name and stay usable.
    if (OpenKeys().erase(key) == 0) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    delete key;
    return static_cast<LONG>(ERROR_SUCCESS);
}
