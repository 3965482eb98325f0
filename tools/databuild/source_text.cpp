/*
 * Splits source text into numbered, trimmed lines and groups them into blocks of key and value
 * entries. ReadSourceBlocks takes its lines from ReadSourceLines, tries each as a block header and
 * otherwise adds it as an entry to the latest block. Each line, entry and block carries its place,
 * so that later checks can name it. What keys and kinds mean, and whether they repeat, is left to
 * the callers.
 */
#include "tools/databuild/source_text.h"

#include <fstream>
#include <sstream>

#include "tools/databuild/build_error.h"
#include "tools/databuild/value_parsers.h"

std::string PlacePrefix(const SourcePlace& place) {
    return place.file + ":" + std::to_string(place.line) + ": ";
}

std::vector<SourceLine> ReadSourceLines(std::string_view text, const std::string& fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors put it first
    // Left in place, the mark would hide a '#' or '[' at the start of the first line.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<SourceLine> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline; start then passes the end of the text and the loop
        // stops.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Counted before blank lines and comments are skipped, so the numbers match those of the
        // file, starting at 1.
        ++number;
        const std::string_view line = TrimText(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        lines.push_back({std::string(line), {fileName, number}});
    }
    return lines;
}

namespace {

// "[kind N]" -> kind and N; false when the line is no block header.
bool ParseBlockHeader(std::string_view line, const SourcePlace& place, SourceBlock& block) {
    // front() needs a line that is not empty, which ReadSourceLines guarantees.
    if (line.front() != '[') {
        return false;
    }
    // A lone "[" fails here too, so the line has at least two characters when both brackets are
    // cut off below.
    if (line.back() != ']') {
        throw BuildError(PlacePrefix(place) + "a block header ends with ']'");
    }
    const std::vector<std::string> words = SplitWords(line.substr(1, line.size() - 2));
    if (words.size() != 2) {
        throw BuildError(PlacePrefix(place) + "a block header reads [kind number]");
    }
    const std::optional<long> index = ParseInteger(words[1]);
    if (!index || *index < 0 || *index > 65535) {
        throw BuildError(PlacePrefix(place) + "block number '" + words[1] + "' is not a number 0 to 65535");
    }
    block.kind = words[0];
    block.index = static_cast<int>(*index);
    block.place = place;
    return true;
}

} // namespace

std::vector<SourceBlock> ReadSourceBlocks(std::string_view text, const std::string& fileName) {
    std::vector<SourceBlock> blocks;
    for (const SourceLine& line : ReadSourceLines(text, fileName)) {
        SourceBlock header;
        if (ParseBlockHeader(line.text, line.place, header)) {
            blocks.push_back(std::move(header));
            continue;
        }
        // The first '=' separates, so "name = a=b" gives the key "name" and the value "a=b".
        const size_t equals = line.text.find('=');
        if (equals == std::string::npos) {
            throw BuildError(PlacePrefix(line.place) + "expected 'key = value', found '" + line.text + "'");
        }
        if (blocks.empty()) {
            throw BuildError(PlacePrefix(line.place) + "an entry stands before the first block header");
        }
        SourceEntry entry;
        entry.key = std::string(TrimText(std::string_view(line.text).substr(0, equals)));
        entry.value = std::string(TrimText(std::string_view(line.text).substr(equals + 1)));
        entry.place = line.place;
        // "= 5" is refused, but "air =" passes with an empty value.
        if (entry.key.empty()) {
            throw BuildError(PlacePrefix(line.place) + "an entry without a key");
        }
        blocks.back().entries.push_back(std::move(entry));
    }
    return blocks;
}

std::string ReadTextFile(const std::string& path) {
    // Binary mode hands the bytes on without translating line endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw BuildError(path + ": cannot be opened");
    }
    std::ostringstream content;
    // An empty file sets only the fail bit of content, which is not tested, so the result is an
    // empty string.
    content << in.rdbuf();
    if (in.bad()) {
        throw BuildError(path + ": cannot be read");
    }
    return content.str();
}
