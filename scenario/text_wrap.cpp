/*
 * Breaks CP932 text into lines by byte width, without splitting double-byte characters.
 */
#include "scenario/text_wrap.h"

#include <cstdint>

#include "platform/codec/cp932.h"

namespace {

constexpr size_t kMaxLines = 80;

bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

} // namespace

std::vector<std::string> WrapText(std::string_view text, int width) {
    std::vector<std::string> lines(1);
    size_t i = 0;
    // Lets one line beyond the limit begin; the resize at the end drops it.
    while (i < text.size() && lines.size() <= kMaxLines) {
        const auto b = static_cast<uint8_t>(text[i]);
        const bool pair = IsCp932LeadByte(b) && i + 1 < text.size() && IsTrailByte(static_cast<uint8_t>(text[i + 1]));
        std::string& line = lines.back();
        // With width 10, single-byte characters fill a line to 9 bytes, while a pair may end at
        // 10.
        const int column = static_cast<int>(line.size());
        if (b == '\n') {
            lines.emplace_back();
            ++i;
        } else if (pair ? column + 2 <= width : column + 1 < width) {
            line.append(text.substr(i, pair ? 2 : 1));
            i += pair ? 2 : 1;
        } else if (column == 0) {
            ++i; // a character wider than a whole line is dropped rather than wrapped forever
        } else {
            // The character is not consumed; the next pass tries it on the empty line.
            lines.emplace_back();
        }
    }
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    return lines;
}
