// Wrapping CP932 text: double-byte characters fill a line up to its width, single bytes stay
// below it, newlines end lines and at most 80 lines are made.
#include "scenario/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/cp932.h"

namespace {

std::vector<std::string> Wrap(const char* utf8, int width) {
    std::vector<std::string> lines;
    for (const std::string& line : WrapText(Utf8ToCp932(utf8), width)) lines.push_back(Cp932ToUtf8(line));
    return lines;
}

TEST(TextWrap, LinesKeepDoubleByteCharactersWholeAndBreakAtNewlines) {
    const struct { const char* text; int width; std::vector<std::string> lines; } cases[] = {
        {"あいうえお", 6, {"あいう", "えお"}},         // 6 bytes of double-byte text fit a width of 6
        {"abcdef", 6, {"abcde", "f"}},                // single bytes stay below the width
        {"abあい", 5, {"abあ", "い"}},
        {"あ\nい", 10, {"あ", "い"}},
        {"", 10, {""}},
        {"ｱｲｳｴｵ", 3, {"ｱｲ", "ｳｴ", "ｵ"}},            // half-width kana are single bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text;
}

TEST(TextWrap, ALoneLeadByteIsASingleByteAndLinesStopAtEighty) {
    const std::string lone = "a\x82";
    EXPECT_EQ(WrapText(lone, 10), (std::vector<std::string>{lone}));
    EXPECT_EQ(WrapText(std::string(200, '\n'), 10).size(), 80u);
    EXPECT_EQ(WrapText(Utf8ToCp932("あ"), 1), (std::vector<std::string>{""})) << "a character wider than a line is dropped";
}

} // namespace
