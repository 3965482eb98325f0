/*
 * Turns a typed save name into a file name by splitting it into whole CP932 characters, separating
 * folder, base name and extension, trimming the base and joining the three again. The result is
 * assigned only at the end, so a refusal leaves the caller's string unchanged. For example, "maps/
 * a.b .zoz " becomes "maps/a.b.zoz".
 */
#include "shell/save_name.h"

#include <vector>

#include "platform/codec/cp932.h"

namespace {

constexpr size_t kMaxExtensionCharacters = 4; // ".zoz": the dot counts

// The text cut into its characters; empty when it ends in half a double-byte character.
bool SplitCharacters(const std::string& text, std::vector<std::string>* out) {
    for (size_t i = 0; i < text.size();) {
        // A lead byte takes the next byte with it; if there is none, the text ends in half a
        // character.
        const size_t n = IsCp932LeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
        if (i + n > text.size()) return false;
        out->push_back(text.substr(i, n));
        i += n;
    }
    return true;
}

bool IsBlank(const std::string& c) { return c == " " || c == "\x81\x40"; }

void TrimEnd(std::vector<std::string>& chars) {
    while (!chars.empty() && IsBlank(chars.back())) chars.pop_back();
}

void TrimStart(std::vector<std::string>& chars) {
    size_t n = 0;
    while (n < chars.size() && IsBlank(chars[n])) ++n;
    chars.erase(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string Join(const std::vector<std::string>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += chars[i];
    return out;
}

} // namespace

bool NormalizeSaveName(std::string& name) {
    std::vector<std::string> chars;
    if (name.size() > kSaveNameMaxBytes || !SplitCharacters(name, &chars)) return false;
    for (const std::string& c : chars)
        if (c == "?" || c == "\x81\x48") return false;
    TrimEnd(chars);
    size_t slash = 0; // the name starts after the last '/'
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] == "/") slash = i + 1;
    const std::string folder = Join(chars, 0, slash);
    std::vector<std::string> base(chars.begin() + static_cast<std::ptrdiff_t>(slash), chars.end());
    size_t dot = base.size();
    // Only the part after the folder is searched, so a dot in a folder name never starts an
    // extension.
    for (size_t i = 0; i < base.size(); ++i)
        if (base[i] == ".") dot = i;
    // "a.zoz" has four extension characters and is split, while "a.save" has five and stays whole.
    // Without a dot the difference is 0.
    if (base.size() - dot > kMaxExtensionCharacters) dot = base.size();
    std::vector<std::string> extension(base.begin() + static_cast<std::ptrdiff_t>(dot), base.end());
    base.resize(dot);
    const bool endedInDot = extension.size() == 1;
    // One dot is kept as the extension, and further dots and blanks before it go: "a. .." becomes
    // "a.".
    if (endedInDot) {
        while (!base.empty() && (base.back() == "." || IsBlank(base.back()))) base.pop_back();
    }
    TrimStart(base);
    TrimEnd(base);
    // Stays true for an empty base, so ".zoz" and "folder/" are refused too.
    bool onlyDots = true;
    for (const std::string& c : base) onlyDots = onlyDots && c == ".";
    if (onlyDots) return false;
    name = folder + Join(base, 0, base.size()) + Join(extension, 0, extension.size());
    return true;
}
