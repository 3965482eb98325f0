/*
 * Reads a briefing file into fixed CP932 fields and cuts text into screen lines. ReadBriefingText
 * works piece by piece: a marker at the start of a line selects the section, and the pieces that
 * follow are added to that section's field by Append. Section, paragraph and line-start state
 * carry over from piece to piece. WrapText is independent of the reader and works on any CP932
 * text.
 */
#include "scenario/briefing_text.h"

#include <cstdio>
#include <cstring>

#include "platform/codec/cp932.h"

namespace {

constexpr size_t kLinePiece = 1023;
constexpr size_t kWrapLines = 80;
constexpr size_t kWrapLineBytes = 80;

enum class Section { kHeadline, kSubheadline, kBody, kOperationName, kOperationText, kVictory, kNations };

struct Marker {
    const char* utf8;
    Section section;
};
constexpr Marker kMarkers[] = {
    {"■見出し", Section::kHeadline},       {"■小見出し", Section::kSubheadline},
    {"■本文", Section::kBody},             {"■作戦名", Section::kOperationName},
    {"■作戦本文", Section::kOperationText}, {"■勝利条件", Section::kVictory},
    {"■参戦国", Section::kNations},
};

// Appends to a terminated field, keeping whole characters within its size.
void Append(char* field, size_t size, std::string_view text) {
    const size_t used = std::strlen(field);
    const size_t room = size - 1 - used;
    std::string piece(text.substr(0, room + 1 < text.size() ? room + 1 : text.size()));
    const size_t cut = Cp932CutLength(piece, room);
    std::memcpy(field + used, piece.data(), cut);
    field[used + cut] = '\0';
}

bool IsValidTrailByte(uint8_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

} // namespace

int ReadBriefingText(BriefingText& record, const char* path) {
    std::memset(&record, 0, sizeof record);
    if (path == nullptr || path[0] == '\0') return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return 0;
    static std::string markers[std::size(kMarkers)];
    // Converted to CP932 because the file's raw bytes are compared. No marker is the beginning of
    // another, so their order in the table does not matter.
    for (size_t i = 0; i < std::size(kMarkers); ++i) markers[i] = Utf8ToCp932(kMarkers[i].utf8);
    Section section = Section::kHeadline;
    int paragraph = 0;
    bool lineStart = true;
    char buffer[kLinePiece + 1];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        std::string_view line(buffer, std::strlen(buffer));
        // A piece cut inside a double-byte character leaves its lead byte for the next piece.
        if (line.size() > 1 && line.back() != '\n' && Cp932CutLength(line, line.size()) < line.size()) {
            std::ungetc(static_cast<unsigned char>(line.back()), file);
            line.remove_suffix(1);
        }
        // Only the first piece of a line may hold a marker; a continuation piece that happens to
        // begin with the same bytes stays text.
        const bool starts = lineStart;
        lineStart = !line.empty() && line.back() == '\n';
        if (starts) {
            bool marked = false;
            for (size_t i = 0; i < std::size(kMarkers) && !marked; ++i) {
                if (line.substr(0, markers[i].size()) != markers[i]) continue;
                const Section next = kMarkers[i].section;
                const bool repeats = next == section && (next == Section::kBody || next == Section::kOperationText);
                // Two body markers in a row give paragraphs 0 and 1. With an operation text marker
                // between them, the second body marker returns to paragraph 0 and its text is
                // added to what is there.
                paragraph = repeats ? paragraph + 1 : 0;
                section = next;
                marked = true;
            }
            // The rest of the piece is dropped with the marker, so a title on the marker line is
            // not stored.
            if (marked) continue;
        }
        std::string text(line);
        if (lineStart && text.size() >= 2 && text[text.size() - 2] == '\r') text.erase(text.size() - 2, 1);
        switch (section) {
        case Section::kHeadline: Append(record.headline, sizeof record.headline, text); break;
        case Section::kSubheadline: Append(record.subheadline, sizeof record.subheadline, text); break;
        case Section::kBody:
            // The paragraph number keeps counting past the sixth, so this test keeps the write
            // inside the array.
            if (paragraph < kBriefingParagraphs) Append(record.body[paragraph], sizeof record.body[0], text);
            break;
        case Section::kOperationName: Append(record.operationName, sizeof record.operationName, text); break;
        case Section::kOperationText:
            if (paragraph < kBriefingParagraphs)
                Append(record.operationText[paragraph], sizeof record.operationText[0], text);
            break;
        case Section::kVictory: Append(record.victoryConditions, sizeof record.victoryConditions, text); break;
        case Section::kNations: Append(record.nations, sizeof record.nations, text); break;
        }
    }
    std::fclose(file);
    return 1;
}

std::vector<std::string> WrapText(std::string_view text, int width) {
    // There is at least one line, even for empty text, and a final newline leaves an empty last
    // line.
    std::vector<std::string> lines(1);
    const size_t limit = width < 0 ? 0 : static_cast<size_t>(width);
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t byte = static_cast<uint8_t>(text[i]);
        std::string& line = lines.back();
        size_t take = 1;
        bool fits = false;
        if (byte == '\n') {
            take = 0;
        } else if (IsCp932LeadByte(byte) && i + 1 < text.size() && IsValidTrailByte(static_cast<uint8_t>(text[i + 1]))) {
            take = 2;
            fits = line.size() + 2 <= limit;
        } else {
            // At width 10 a line takes five double-byte characters, 10 bytes, but only nine single
            // bytes.
            fits = line.size() + 1 < limit;
        }
        if (byte == '\n') ++i;
        // When a character does not fit, i stays put and the character is tried again on the new
        // line. A newline has already been stepped over.
        if (!fits || take == 0) {
            if (lines.size() == kWrapLines) break;
            // Without this stop a width such as 1 would add empty lines up to the limit.
            if (take != 0 && line.empty()) break; // the width holds not even one character
            lines.emplace_back();
            continue;
        }
        // For widths above 80, characters that would take the line past 80 bytes are skipped but
        // still consumed: 90 single bytes at width 100 keep the first 80.
        if (line.size() + take <= kWrapLineBytes) line.append(text.substr(i, take));
        i += take;
    }
    return lines;
}
