// The string table: strings/*.txt of the resource folder, one entry a line,
// "id<TAB>Japanese text<TAB>English text" (UTF-8; \n, \t and \\ are escapes; # starts a comment).
#include "platform/resource_files.h"
#include "platform/codec/cp932.h"
#include "platform/win_resources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {

// One string in both languages, already unescaped and in CP932, so a lookup only has to pick a
// member and copy it.
struct Entry {
    std::string japanese; // CP932
    std::string english;  // CP932, empty when the table has none
};

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

std::unordered_map<UINT, Entry> ReadTable() {
    std::unordered_map<UINT, Entry> table;
    std::vector<std::string> files;
    // With an error code passed in, a missing strings folder gives an empty range instead of an
    // exception, and the table is then empty.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(GetResourceFolder()) / "strings", ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path().string());
    // Directory order is unspecified. Sorting makes it predictable which file comes first, and so
    // which of two entries with the same id wins.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // Files with CRLF line ends would otherwise carry the '\r' into the last text of the
            // line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const size_t tab1 = line.find('\t');
            char* end = nullptr;
            const unsigned long id = std::strtoul(line.c_str(), &end, 10);
            // The number must run exactly up to the first tab: "12<TAB>" passes, "12a<TAB>" does
            // not. The test for tab1 == 0 catches a line without an id, where strtoul stops at the
            // start and end would match the tab.
            if (tab1 == std::string::npos || end != line.c_str() + tab1 || tab1 == 0 || id > 0xFFFF) {
                std::fprintf(stderr, "%s:%d: string entry needs \"id<TAB>text[<TAB>English]\"\n", f.c_str(), number);
                continue;
            }
            // Columns are split before unescaping, so a written \t never counts as a separator.
            const size_t tab2 = line.find('\t', tab1 + 1);
            Entry e;
            e.japanese = Utf8ToCp932(Unescape(line.substr(tab1 + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab1 - 1)));
            if (tab2 != std::string::npos) e.english = Utf8ToCp932(Unescape(line.substr(tab2 + 1)));
            if (!table.emplace(static_cast<UINT>(id), std::move(e)).second)
                std::fprintf(stderr, "%s:%d: string %lu is given twice; the first one stands\n", f.c_str(), number, id);
        }
    }
    return table;
}

struct Cache {
    std::string folder;
    std::unordered_map<UINT, Entry> table;
    bool loaded = false;
};

// Reads the files on the first call and again whenever the resource folder has changed. A reload
// replaces the map's contents, so references into it must not be kept across calls.
const std::unordered_map<UINT, Entry>& Table() {
    static Cache cache;
    if (!cache.loaded || cache.folder != GetResourceFolder()) {
        cache.folder = GetResourceFolder();
        cache.table = ReadTable();
        cache.loaded = true;
    }
    return cache.table;
}

} // namespace

// An unknown id returns 0 and leaves an empty string in the buffer. A missing English text falls
// back to the Japanese one.
int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    const auto& table = Table();
    const auto it = table.find(id);
    if (it == table.end()) return 0;
    const std::string& text =
        GetResourceLanguage() == LANG_ENGLISH && !it->second.english.empty() ? it->second.english : it->second.japanese;
    return static_cast<int>(CopyCp932ToBuffer(text, buffer, static_cast<size_t>(size)));
}
