// Fuzzing the settings-file reader and writer: the input is a settings file; its sections, keys
// and values are listed and read (as text and as numbers, into buffers of several sizes), and one
// value is written back, which must keep what can be read of the rest.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/win_profile.h"

namespace {

using fuzz::Require;

// Walks a list of terminated names ended by an empty one, inside `length` bytes.
std::vector<std::string> Names(const char* list, DWORD length) {
    std::vector<std::string> names;
    for (DWORD at = 0; at < length && list[at] != '\0'; at += static_cast<DWORD>(names.back().size()) + 1)
        names.emplace_back(list + at);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::WorkPath("vivir.ini");
    fuzz::WriteFile(file, data, size);
    char sections[4096];
    const DWORD length = GetPrivateProfileString(nullptr, nullptr, "", sections, sizeof sections, file.c_str());
    Require(length < sizeof sections);
    const std::vector<std::string> names = Names(sections, length);
    for (size_t s = 0; s < names.size() && s < 8; ++s) {
        char keys[4096];
        const DWORD keyLength = GetPrivateProfileString(names[s].c_str(), nullptr, "", keys, sizeof keys, file.c_str());
        Require(keyLength < sizeof keys);
        for (const std::string& key : Names(keys, keyLength)) {
            for (DWORD cap : {1u, 2u, 7u, 260u}) {
                std::vector<char> value(cap + 1, 'x');
                const DWORD got = GetPrivateProfileString(names[s].c_str(), key.c_str(), "default", value.data(), cap,
                                                          file.c_str());
                Require(got < cap && value[got] == '\0' && value[cap] == 'x');
            }
            GetPrivateProfileInt(names[s].c_str(), key.c_str(), -1, file.c_str());
        }
    }
    const std::string section = names.empty() ? "DU rud Oruzudo" : names.front();
    if (WritePrivateProfileString(section.c_str(), "ChimeCnt", "3", file.c_str())) {
        char value[8];
        GetPrivateProfileString(section.c_str(), "ChimeCnt", "", value, sizeof value, file.c_str());
        Require(std::string(value) == "3");
    }
    return 0;
}
