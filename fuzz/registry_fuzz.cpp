// Fuzzing the registry stand-in: the input is its file; the install key is opened, its value
// read into buffers of several sizes and written again.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/win_registry.h"

namespace {

using fuzz::Require;
constexpr const char* kInstallKey = "Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer runs on the first input only, so later inputs reuse the same folder and a
    // failed setenv stops the run at the check below.
    static const bool ready = [] { return setenv("XDG_CONFIG_HOME", fuzz::WorkFolder().c_str(), 1) == 0; }();
    Require(ready);
    fuzz::WriteFile(RegistryFilePath(), data, size);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallKey, 0, KEY_ALL_ACCESS, &key) != static_cast<LONG>(ERROR_SUCCESS)) {
        Require(key == nullptr);
        return 0;
    }
    for (DWORD cap : {0u, 1u, 16u, 261u}) {
        // The extra byte is a guard the query is not told about: with cap 16, value[16] must still
        // be 0xAA afterwards. It also gives cap 0 a real address to pass.
        std::vector<BYTE> value(cap + 1, 0xAA);
        DWORD got = cap;
        DWORD type = 0;
        const LONG result = RegQueryValueEx(key, "DSTPATH", nullptr, &type, value.data(), &got);
        Require(value[cap] == 0xAA);
        // Success must include the closing NUL in the count, so a length of 0 is not accepted.
        if (result == static_cast<LONG>(ERROR_SUCCESS)) Require(got <= cap && got >= 1 && value[got - 1] == 0);
    }
    const char path[] = "/opt/velmora/";
    // sizeof counts the NUL, so 14 bytes are stored for 13 characters. A refused write skips the
    // read-back.
    if (RegSetValueEx(key, "DSTPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path) ==
        static_cast<LONG>(ERROR_SUCCESS)) {
        char back[64];
        DWORD got = sizeof back;
        Require(RegQueryValueEx(key, "DSTPATH", nullptr, nullptr, reinterpret_cast<BYTE*>(back), &got) ==
                static_cast<LONG>(ERROR_SUCCESS));
        Require(std::string(back) == path);
    }
    RegCloseKey(key);
    return 0;
}
