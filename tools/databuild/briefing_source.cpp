/*
 * Checks one briefing source line by line and converts it to the bytes of the briefing file.
 * BuildBriefingFile does two jobs in one pass: it appends each converted line to the output and
 * gathers the text into blocks, one per marker. The blocks serve only the checks that follow:
 * missing sections first, then the room of each block and the room two sections share. A fault
 * found on the way throws through Fail, so no partial file is returned.
 */
#include "tools/databuild/briefing_source.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/codec/cp932.h"
#include "scenario/briefing_text.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/source_text.h"

namespace {

// The order must match kMarkers, because the table index MarkerOf finds is cast straight to a
// Section.
enum Section { kHeadline, kSubheadline, kBody, kOperationName, kOperationText, kVictory, kNations, kSectionCount };

constexpr std::array<std::string_view, kSectionCount> kMarkers = {
    "■見出し", "■小見出し", "■本文", "■作戦名", "■作戦本文", "■勝利条件", "■参戦国",
};

// Counted without the line end. The message in BuildBriefingFile spells the number out, so change
// both together.
constexpr size_t kLineBytes = 1023;

// One block of text: a section (and paragraph) with the line of its marker.
struct Block {
    Section section;
    // Counts from 0 within the section; Name adds 1 for the messages.
    int paragraph;
    SourcePlace place;
    // Each line is stored with its line end, so line ends count towards the byte limits of RoomOf.
    std::string text;  // CP932
};

// The marker a line starts with, as the reader compares them (in table order); -1 for none.
int MarkerOf(std::string_view line) {
    // Only the start of the line is compared, so a marker followed by more text still opens its
    // section.
    for (size_t i = 0; i < kMarkers.size(); ++i)
        if (line.substr(0, kMarkers[i].size()) == kMarkers[i]) return static_cast<int>(i);
    return -1;
}

std::string Name(const Block& block) {
    // The markers are UTF-8, where the leading square takes 3 bytes.
    std::string name(kMarkers[block.section].substr(3));  // without "■"
    if (block.section == kBody || block.section == kOperationText) name += " " + std::to_string(block.paragraph + 1);
    return name;
}

[[noreturn]] void Fail(const SourcePlace& place, const std::string& what) {
    throw BuildError(PlacePrefix(place) + "briefing " + what);
}

// The lines a text takes on the screen at `width`, the empty remainder after the last line end
// not counted.
int ShownLines(const std::string& text, int width) {
    std::vector<std::string> lines = WrapText(text, width);
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return static_cast<int>(lines.size());
}

// True as soon as one line keeps something after TrimCp932, so a block of blank lines counts as
// having no text.
bool HasText(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        // The last line may lack a line end; find then gives npos, which min turns into the size
        // of the text.
        const size_t end = std::min(text.find('\n', at), text.size());
        if (!TrimCp932(std::string_view(text).substr(at, end - at)).empty()) return true;
        at = end + 1;
    }
    return false;
}

struct Room {
    size_t bytes;
    int width;
    // 0 means no line limit for the block alone, and CheckBlock then skips the wrapping.
    int lines;
};

Room RoomOf(const Block& block) {
    // The index starts at 0, so the odd layout belongs to the second, fourth and sixth paragraphs.
    const bool odd = block.paragraph % 2 == 1;
    switch (block.section) {
    case kHeadline: return {255, 0, 0};
    case kSubheadline: return {255, 48, 1};
    case kBody: return odd ? Room{1023, 48, 7} : Room{1023, 50, 8};
    case kOperationName: return {63, 72, 1};  // 31 full-width characters and the line end: x 18 to 640
    case kOperationText: return odd ? Room{511, 48, 8} : Room{511, 74, 6};
    case kVictory:
    case kNations: return {511, 56, 0};
    default: return {0, 0, 0};
    }
}

void CheckBlock(const Block& block) {
    const Room room = RoomOf(block);
    if (!HasText(block.text)) Fail(block.place, Name(block) + ": no text");
    if (block.text.size() > room.bytes) {
        Fail(block.place, Name(block) + ": " + std::to_string(block.text.size()) + " bytes, the field holds " +
                              std::to_string(room.bytes));
    }
    if (room.lines > 0 && ShownLines(block.text, room.width) > room.lines) {
        Fail(block.place, Name(block) + ": " + std::to_string(ShownLines(block.text, room.width)) + " lines at " +
                              std::to_string(room.width) + " bytes, the page shows " + std::to_string(room.lines));
    }
}

} // namespace

std::string BuildBriefingFile(const std::string& text, const std::string& sourceName) {
    std::vector<Block> blocks;
    std::array<bool, kSectionCount> seen{};
    std::string file;
    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++lineNumber;
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const SourcePlace place{sourceName, lineNumber};
        const std::string bytes = Utf8ToCp932(line);
        // Converting back must give the very same line; a character lost or replaced on the way to
        // CP932 shows up as a difference.
        if (Cp932ToUtf8(bytes) != line) Fail(place, "line: a character Shift-JIS lacks");
        if (bytes.size() > kLineBytes) Fail(place, "line: " + std::to_string(bytes.size()) + " bytes, the reader takes 1023");
        // Marker lines go into the file too, but not into the text of a block.
        file += bytes + "\n";
        const int marker = MarkerOf(line);
        if (marker >= 0) {
            const Section section = static_cast<Section>(marker);
            const bool paragraphs = section == kBody || section == kOperationText;
            const bool again = !blocks.empty() && blocks.back().section == section;
            if (seen[section] && !(paragraphs && again)) Fail(place, std::string(kMarkers[section]) + ": the section again");
            // A body marker right after a body block numbers on, 0 then 1. With another section in
            // between, the test above has already failed.
            const int paragraph = paragraphs && again ? blocks.back().paragraph + 1 : 0;
            if (paragraph >= kBriefingParagraphs) Fail(place, std::string(kMarkers[section]) + ": a seventh paragraph");
            seen[section] = true;
            blocks.push_back({section, paragraph, place, ""});
            continue;
        }
        if (blocks.empty()) Fail(place, "text before the first section");
        blocks.back().text += bytes + "\n";
    }
    for (size_t i = 0; i < kMarkers.size(); ++i)
        if (!seen[i]) Fail({sourceName, lineNumber}, std::string(kMarkers[i]) + ": the section is missing");
    // These two sections are judged by their sum: 8 and 5 lines fit, 8 and 6 make 14 and fail.
    int victoryLines = 0;
    for (const Block& block : blocks) {
        CheckBlock(block);
        if (block.section == kVictory || block.section == kNations) victoryLines += ShownLines(block.text, 56);
    }
    if (victoryLines > 13) {
        Fail({sourceName, lineNumber}, "勝利条件 and 参戦国: " + std::to_string(victoryLines) + " lines at 56 bytes, the page shows 13");
    }
    return file;
}
