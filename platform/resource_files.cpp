// The resource folder, the language and the block files of menus, accelerators and dialogs.
#include "platform/resource_files.h"

#include "platform/win_resources.h"
#include "platform/win_system.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Empty until GetResourceFolder first works it out or SetResourceFolder gives it.
std::string g_folder;
// 0 means not chosen yet; GetResourceLanguage then asks the locale.
WORD g_language = 0;
// Parsed blocks by folder, extension and kind. Map entries do not move when others are added, so
// references into them hold until the cache is cleared.
std::map<std::string, std::vector<plat::ResourceBlock>> g_cache;

// The cast to unsigned char matters: toupper is undefined for the negative values that bytes above
// 0x7F can have as char.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The first variable that is set and not empty decides alone, in the usual locale precedence.
// "en_US.UTF-8" gives English; anything else, "C" included, gives Japanese.
WORD LanguageOfLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == '\0') continue;
        return std::string(v).rfind("en", 0) == 0 ? LANG_ENGLISH : LANG_JAPANESE;
    }
    return LANG_JAPANESE;
}

// Appends the file's blocks of one kind to `out`. While `open` is null, lines are searched for a
// header; afterwards they belong to that block until its END.
void ParseBlocks(const std::string& path, const std::string& kind, std::vector<plat::ResourceBlock>& out) {
    std::ifstream in(path);
    std::string line;
    int number = 0;
    plat::ResourceBlock* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (open == nullptr) {
            if (t.empty() || t[0] == '#') continue;
            const auto words = plat::SplitResourceLine(t);
            if (words.size() < 2 || Upper(words[0]) != kind) continue;
            plat::ResourceBlock b;
            b.name = Upper(words[1]);
            // Options come in pairs after the name: in "MENU main LANG en MODULE x" k is 2, then
            // 4. A last word without a value is ignored, and without LANG the language stays 0.
            for (size_t k = 2; k + 1 < words.size(); k += 2) {
                const std::string option = Upper(words[k]);
                if (option == "LANG") b.language = Upper(words[k + 1]) == "EN" ? LANG_ENGLISH : LANG_JAPANESE;
                else if (option == "MODULE") b.module = Upper(words[k + 1]);
            }
            b.file = path;
            b.first_line = number;
            out.push_back(std::move(b));
            // The pointer goes into a vector that may move its elements as it grows; it holds
            // because nothing is appended while a block is open.
            open = &out.back();
            continue;
        }
        if (Upper(t) == "END") {
            // A block ends at an END of its own level; nested POPUP ... END pairs are counted.
            int depth = 0;
            // The depth is recounted from the lines kept so far. With one POPUP kept, the first
            // END finds depth 1 and is stored as a line; the next finds 0 and closes the block.
            for (const auto& l : open->lines) {
                const std::string u = Upper(Trim(l));
                if (u.rfind("POPUP", 0) == 0) ++depth;
                else if (u == "END") --depth;
            }
            if (depth <= 0) {
                open = nullptr;
                continue;
            }
        }
        // Kept untrimmed, with blank and '#' lines too, so lines[i] is line first_line + 1 + i of
        // the file.
        open->lines.push_back(line);
    }
}

} // namespace

namespace plat {

// A quote is special only at the start of a word: `ITEM "Say ""Hi""" 12` gives ITEM, Say "Hi" and
// 12. An empty pair of quotes yields an empty word, and a missing closing quote takes the rest of
// the line.
std::vector<std::string> SplitResourceLine(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        w += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                w += line[i++];
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

std::string ResourceKey(const char* name) {
    if (name == nullptr) return "";
    // Tested before any character is read, since such a name is a small number and not an address.
    // "#12" and MAKEINTRESOURCE(12) both become "12".
    if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<uintptr_t>(name));
    if (name[0] == '#') return name + 1;
    return Upper(name);
}

const std::vector<ResourceBlock>& ResourceBlocks(const std::string& folder, const std::string& extension,
                                                 const std::string& kind) {
    const std::string key = folder + "|" + extension + "|" + kind;
    auto it = g_cache.find(key);
    if (it != g_cache.end()) return it->second;
    std::vector<ResourceBlock> blocks;
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that cannot be read gives no files, and that empty result is cached as well.
    for (const auto& entry : fs::directory_iterator(fs::path(GetResourceFolder()) / folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path().string());
    // Directory order is unspecified; sorting fixes which of several equal blocks
    // FindResourceBlock meets first.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) ParseBlocks(f, kind, blocks);
    return g_cache.emplace(key, std::move(blocks)).first->second;
}

// One pass serves all three choices: a block in the current language returns at once, while the
// first neutral and the first of any language are remembered. The result points into the cache and
// dies with ForgetResourceCache.
const ResourceBlock* FindResourceBlock(const std::string& folder, const std::string& extension, const std::string& kind,
                                       const char* name, const std::string& module) {
    const std::string key = ResourceKey(name);
    if (key.empty()) return nullptr;
    const ResourceBlock* neutral = nullptr;
    const ResourceBlock* other = nullptr;
    for (const auto& b : ResourceBlocks(folder, extension, kind)) {
        if (b.name != key || b.module != module) continue;
        if (b.language == GetResourceLanguage()) return &b;
        if (b.language == 0 && neutral == nullptr) neutral = &b;
        if (other == nullptr) other = &b;
    }
    return neutral != nullptr ? neutral : other;
}

void ForgetResourceCache() { g_cache.clear(); }

namespace {
// Names are only ever appended, because a module handle encodes its name's position here.
std::vector<std::string>& ModuleNames() {
    static std::vector<std::string> names;
    return names;
}
} // namespace

std::string ResourceModuleName(HMODULE module) {
    const uintptr_t v = reinterpret_cast<uintptr_t>(module);
    const uintptr_t base = 0x7E000000u;
    // Handles start one above the base: 0x7E000001 is index 0. The base itself and values past the
    // last name are no module.
    if (v <= base || v > base + ModuleNames().size()) return "";
    return ModuleNames()[v - base - 1];
}

// The same name in any case gives the same handle; a new name is registered on the spot.
HMODULE ResourceModuleHandle(const std::string& name) {
    auto& names = ModuleNames();
    const std::string key = Upper(name);
    auto it = std::find(names.begin(), names.end(), key);
    if (it == names.end()) it = names.insert(names.end(), key);
    return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7E000000u + static_cast<uintptr_t>(it - names.begin()) + 1));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file yields an empty string, not nullopt, since only opening is tested.
    s << in.rdbuf();
    return s.str();
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    // The name as given is the usual case: one look instead of reading the whole folder.
    const fs::path exact = fs::path(folder) / name;
    // A name with a slash skips this look and then matches no directory entry, so the answer is
    // empty.
    if (name.find('/') == std::string::npos && fs::is_regular_file(exact, ec)) return exact.string();
    const std::string want = Upper(name);
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && Upper(entry.path().filename().string()) == want) return entry.path().string();
    return "";
}

} // namespace plat

HMODULE LoadResourceModule(const char* name) {
    if (name == nullptr || *name == '\0') return nullptr;
    std::string base = name;
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base = base.substr(0, dot); // "DAZivU.dll" names module DAZIVU
    return plat::ResourceModuleHandle(base);
}

WORD GetResourceLanguage() {
    if (g_language == 0) g_language = LanguageOfLocale();
    return g_language;
}

// Passing 0 returns the choice to the locale at the next GetResourceLanguage.
void SetResourceLanguage(WORD language) {
    g_language = language;
    plat::ForgetResourceCache();
}

void SetResourceFolder(const std::string& folder) {
    g_folder = folder;
    plat::ForgetResourceCache();
}

const std::string& GetResourceFolder() {
    if (g_folder.empty()) {
        const char* env = std::getenv("VELMORA_RESOURCES");
        // Evaluated on first need and then kept; setting an empty folder makes the environment
        // count again.
        g_folder = env != nullptr && *env != '\0' ? std::string(env) : GetModuleFolder() + "resources";
    }
    return g_folder;
}
