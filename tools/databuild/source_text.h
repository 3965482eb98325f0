#pragma once
// The readable source format shared by the data-set sources.
//
// A source is UTF-8 text made of lines. Blank lines and lines starting with '#' are ignored.
// A line "[kind N]" opens a block for record N of that kind; the lines after it, up to the next
// block, are "key = value" entries of the block. Example:
//
//     [weapon 12]
//     name = 試作戦車
//     move_type = ｷｬﾀﾋﾟﾗ
#include <string>
#include <string_view>
#include <vector>

// Where a line of a source stands, for messages.
struct SourcePlace {
    std::string file;
    int line = 0;
};

struct SourceEntry {
    std::string key;
    std::string value;          // trimmed, may be empty
    SourcePlace place;
};

struct SourceBlock {
    std::string kind;           // the word before the number: "weapon", "product"
    int index = 0;
    SourcePlace place;
    std::vector<SourceEntry> entries;
};

// Splits a source into its blocks; a line that is neither blank, a comment, a block header nor
// an entry inside a block is a BuildError.
std::vector<SourceBlock> ReadSourceBlocks(std::string_view text, const std::string& fileName);

// The meaningful lines of a line-based source (blank lines and comments dropped), trimmed.
struct SourceLine {
    std::string text;
    SourcePlace place;
};
std::vector<SourceLine> ReadSourceLines(std::string_view text, const std::string& fileName);

// "file:line: " in front of a message.
std::string PlacePrefix(const SourcePlace& place);

// Reads a whole file; a BuildError when it cannot be read.
std::string ReadTextFile(const std::string& path);
