// Settings files: read and written as lines, so comments and unknown lines survive a rewrite.
#include "platform/codec/cp932.h"
#include "platform/files/safe_file_write.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_profile.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace {

// Strips spaces, tabs and carriage returns at both ends; text of nothing else gives an empty
// string, which the early return handles because there is no last character to find.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The one open batch, or null. It is not owned here: the batch's constructor sets it and its
// destructor clears it.
ProfileWriteBatch* gBatch = nullptr;

// `exists` tells a missing file from an empty one, since both give no lines. Lines ending in CRLF
// or in LF alone come back the same, without their ending.
std::vector<std::string> ReadFileLines(const char* file, bool* exists) {
    std::vector<std::string> lines;
    std::ifstream in(plat::PathFromCp932(file), std::ios::binary);
    *exists = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Inside a batch for this file the pending lines are returned, so a read sees earlier writes that
// are not on disk yet.
std::vector<std::string> ReadLines(const char* file, bool* exists) {
    if (ProfileWriteBatch* batch = ProfileWriteBatch::OpenFor(file)) {
        *exists = batch->exists;
        return batch->lines;
    }
    return ReadFileLines(file, exists);
}

// A header is a trimmed line that starts with '[' and has a ']' later; text after the first ']' is
// ignored, so "[ Main ] x" names "Main".
bool IsSection(const std::string& line, std::string* name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    const size_t close = t.find(']');
    if (close == std::string::npos) return false;
    if (name != nullptr) *name = Trim(t.substr(1, close - 1));
    return true;
}

// Splits at the first '=', so "a = b=c" gives the key "a" and the value "b=c". Blank lines, ';'
// comments, headers and lines without '=' are no keys.
bool KeyOf(const std::string& line, std::string* key, std::string* value) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(t.substr(0, eq));
    if (value != nullptr) *value = Trim(t.substr(eq + 1));
    return true;
}

// Section and key names match without regard to case.
bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The index range [begin, end) of the section's lines (begin is the header line); npos if missing.
std::pair<size_t, size_t> FindSection(const std::vector<std::string>& lines, const char* section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (!IsSection(lines[i], &name) || !Same(name, section)) continue;
        // The section runs to the next header of whatever name, or to the end of the file. Only
        // the first section of a name is found; a later one with the same name is not merged in.
        size_t end = i + 1;
        while (end < lines.size() && !IsSection(lines[end], nullptr)) ++end;
        return {i, end};
    }
    return {std::string::npos, std::string::npos};
}

// Removes one pair of matching quotes. The size test keeps a lone quote character from counting as
// both the opening and the closing one.
std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// Packs the names as NUL-terminated strings with one more NUL after the last; the returned length
// leaves out that final NUL. With size 8, "abc" and "defg" are stored as "abc", "de" and the final
// NUL, and 6 (size - 2) reports the cut.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
    if (size < 2) {
        if (size == 1) buffer[0] = '\0';
        return 0;
    }
    DWORD at = 0;
    for (const auto& n : names) {
        // Two bytes stay reserved for the name's own NUL and the list's final one. The cut goes
        // through Cp932CutLength because a CP932 character can take two bytes.
        const size_t fit = Cp932CutLength(n, size - at >= 2 ? size - at - 2 : 0);
        std::memcpy(buffer + at, n.data(), fit);
        at += static_cast<DWORD>(fit);
        buffer[at++] = '\0';
        if (fit < n.size() || at + 1 >= size) {
            buffer[at] = '\0';
            return size - 2;
        }
    }
    buffer[at] = '\0';
    return at;
}

// Every line is written with CRLF, so a file that used bare LF is converted by its first rewrite.
bool SaveLines(const char* file_cp932, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return ReplaceFileContents(plat::PathFromCp932(file_cp932), {{text.data(), text.size()}});
}

// With a batch open for the file this only replaces the lines in memory and succeeds; the disk is
// not touched until Commit.
bool WriteLines(const char* file_cp932, const std::vector<std::string>& lines) {
    if (ProfileWriteBatch* batch = ProfileWriteBatch::OpenFor(file_cp932)) {
        batch->lines = lines;
        batch->exists = true;
        batch->changed = true;
        return true;
    }
    return SaveLines(file_cp932, lines);
}

} // namespace

// A null section lists the section names and a null key lists the section's keys. Otherwise the
// first matching key supplies the value, and the default stands in when the file, section or key
// is missing.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* default_value, char* buffer,
                              DWORD size, const char* file) {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    bool exists = false;
    const auto lines = file != nullptr ? ReadLines(file, &exists) : std::vector<std::string>{};
    if (section == nullptr) {
        std::vector<std::string> names;
        for (const auto& l : lines) {
            std::string name;
            if (IsSection(l, &name)) names.push_back(name);
        }
        return CopyList(names, buffer, size);
    }
    const auto [begin, end] = FindSection(lines, section);
    if (key == nullptr) {
        std::vector<std::string> names;
        if (begin != std::string::npos)
            for (size_t i = begin + 1; i < end; ++i) {
                std::string k;
                if (KeyOf(lines[i], &k, nullptr)) names.push_back(k);
            }
        return CopyList(names, buffer, size);
    }
    // The default is trimmed like a value from the file, but its quotes stay: only values that
    // were read go through Unquote.
    std::string value = default_value != nullptr ? Trim(default_value) : "";
    if (begin != std::string::npos) {
        for (size_t i = begin + 1; i < end; ++i) {
            std::string k, v;
            if (KeyOf(lines[i], &k, &v) && Same(k, key)) {
                value = Unquote(v);
                break;
            }
        }
    }
    return static_cast<DWORD>(CopyCp932ToBuffer(value, buffer, size));
}

UINT GetPrivateProfileInt(const char* section, const char* key, int default_value, const char* file) {
    char text[64];
    if (section == nullptr || key == nullptr) return static_cast<UINT>(default_value);
    // An empty default makes a missing key look like text without digits, so one test below covers
    // both cases. "12abc" reads as 12, "abc" gives default_value.
    GetPrivateProfileString(section, key, "", text, sizeof text, file);
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return static_cast<UINT>(default_value);
    // The loop stops once v passes 32 bits, so the 64-bit sum cannot overflow. "4294967296" ends
    // as 0 after the mask.
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9' && v <= 0xFFFFFFFFull) v = v * 10 + static_cast<unsigned>(*p++ - '0');
    // As on the platform, a negative value reads as 0.
    return negative ? 0u : static_cast<UINT>(v & 0xFFFFFFFFull);
}

// A null value deletes the key and a null key deletes the whole section, header included. Deleting
// something that is not there succeeds without a write.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (section == nullptr || file == nullptr) return FALSE;
    // A line break, or a key that would read back as another line kind, would break the file.
    for (const char* text : {section, key, value})
        if (text != nullptr && std::strpbrk(text, "\r\n") != nullptr) return FALSE;
    if (key != nullptr && (std::strchr(key, '=') != nullptr || key[0] == '[' || key[0] == ';' || Trim(key).empty()))
        return FALSE;
    // IsSection ends a name at the first ']', so "a]b" would read back as "a".
    if (std::strchr(section, ']') != nullptr) return FALSE;
    bool exists = false;
    auto lines = ReadLines(file, &exists);
    auto [begin, end] = FindSection(lines, section);
    if (key == nullptr) {
        if (begin == std::string::npos) return TRUE;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin), lines.begin() + static_cast<std::ptrdiff_t>(end));
        return WriteLines(file, lines) ? TRUE : FALSE;
    }
    if (begin == std::string::npos) {
        if (value == nullptr) return TRUE;
        // The new section goes to the end of the file. Its range holds just the header, so the
        // search below finds nothing and the key lands right after it.
        lines.push_back("[" + std::string(section) + "]");
        begin = lines.size() - 1;
        end = lines.size();
    }
    size_t found = std::string::npos;
    // A new key goes after the last key line, ahead of blank lines or comments that close the
    // section. With the header at 4, keys at 5 and 6 and a blank line at 7, it is inserted at 7.
    size_t last_key = begin;
    for (size_t i = begin + 1; i < end; ++i) {
        std::string k;
        if (!KeyOf(lines[i], &k, nullptr)) continue;
        last_key = i;
        if (Same(k, key)) {
            found = i;
            break;
        }
    }
    if (value == nullptr) {
        if (found == std::string::npos) return TRUE;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found));
    } else if (found != std::string::npos) {
        // The key keeps its spelling; only the value changes.
        std::string k;
        KeyOf(lines[found], &k, nullptr);
        // The spacing around the old key is not kept: " Size = 3" set to 5 becomes "Size=5".
        lines[found] = k + "=" + value;
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last_key + 1), std::string(key) + "=" + value);
    }
    return WriteLines(file, lines) ? TRUE : FALSE;
}

// Only one batch can be open. One made while another is open stays inactive, and its Commit then
// does nothing.
ProfileWriteBatch::ProfileWriteBatch(const char* file, const char* seed) {
    if (gBatch != nullptr || file == nullptr) return;
    file_ = file;
    lines = ReadFileLines(file, &exists);
    if (!exists && seed != nullptr) {
        bool seedExists = false;
        lines = ReadFileLines(seed, &seedExists);
        // Lines taken from the seed count as a change, so Commit creates the file even if no key
        // is written afterwards.
        changed = seedExists;
    }
    active_ = true;
    gBatch = this;
}

// Nothing is saved here: changes that were not committed are dropped.
ProfileWriteBatch::~ProfileWriteBatch() {
    if (active_) gBatch = nullptr;
}

// The path is compared as plain text, so calls must spell it exactly as the constructor got it to
// reach the batch.
ProfileWriteBatch* ProfileWriteBatch::OpenFor(const char* file) {
    return gBatch != nullptr && file != nullptr && gBatch->file_ == file ? gBatch : nullptr;
}

BOOL ProfileWriteBatch::Commit() {
    if (!active_ || !changed) return TRUE;
    // After a failed save `changed` stays set, so Commit can be called again.
    if (!SaveLines(file_.c_str(), lines)) return FALSE;
    changed = false;
    return TRUE;
}
