/*
 * Walks CP932 text one character at a time from the start, because a trail byte can look like an
 * ordinary byte or a lead byte when seen alone. Both the width estimate and the cutting by index
 * step through CharLength, so a cut falls between characters.
 */
#include "display/dbcs_cut.h"

#include <cstring>

#include "platform/codec/cp932.h"

namespace {
// The byte length of the character starting at text[i] (a lead byte without its trail: 1).
size_t CharLength(const std::string& text, size_t i) {
    return IsCp932LeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}
} // namespace

int GetDbcsFitLength(const char* text, int width, int fullWidth) {
    if (text == nullptr) return 0;
    const std::string s(text);
    int used = 0;
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = CharLength(s, i);
        // An odd full width rounds down: 15 counts 7 for a single byte.
        const int w = n == 2 ? fullWidth : fullWidth / 2;
        if (used + w > width) break;
        used += w;
        i += n;
    }
    return static_cast<int>(i);
}

void TruncateDbcsString(std::string* text, int lastIndex) {
    size_t i = 0;
    const size_t keep = lastIndex < 0 ? 0 : static_cast<size_t>(lastIndex) + 1;
    while (i < text->size() && i < keep) {
        const size_t n = CharLength(*text, i);
        const bool lone = n == 1 && IsCp932LeadByte(static_cast<uint8_t>((*text)[i]));
        // With lastIndex 2 and a double-byte character at bytes 2 and 3, keep is 3 and 2 + 2
        // exceeds it, so 2 bytes stay.
        if (i + n > keep || lone) break;
        i += n;
    }
    text->resize(i);
}

void TruncateToPixelWidth(std::string* text, int width, int h) {
    const int fit = GetDbcsFitLength(text->c_str(), width, h);
    text->resize(static_cast<size_t>(fit));
}
