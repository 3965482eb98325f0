#include "platform/codec/cp932.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Cp932Test, RoundTripsKeepTextAndGiveTheExpectedBytes) {
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"Tank-7 ~\\", "Tank-7 ~\\"},
        {"カタカナ", "\x83\x4A\x83\x5E\x83\x4A\x83\x69"},
        {"ｷｬﾀﾋﾟﾗ", "\xB7\xAC\xC0\xCB\xDF\xD7"},
        {"漢字", "\x8A\xBF\x8E\x9A"},
        {"　", "\x81\x40"},
        {"首都 ソ", "\x8E\xF1\x93\x73 \x83\x5C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932Test, UnconvertibleTextBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b"); // no emoji in CP932
    EXPECT_EQ(Utf8ToCp932("x\xE3\x81"), "x?");              // sequence cut off at the end
    EXPECT_EQ(Utf8ToCp932("\xFF" "c"), "?c");               // not UTF-8 at all
    EXPECT_EQ(Cp932ToUtf8("\xEB\x40" "A"), "?A");           // unassigned double-byte code
    EXPECT_EQ(Cp932ToUtf8("A\x82"), "A?");                  // lead byte without its trail byte
    EXPECT_EQ(Cp932ToUtf8(""), "");
}

TEST(Cp932Test, CutsNeverSplitADoubleByteCharacter) {
    struct Case {
        std::string s;
        size_t max;
        size_t expected;
    };
    const Case cases[] = {
        {"\x82\xA0\x82\xA2", 3, 2}, {"ab\x82\xA0", 3, 2},  {"ab\x82\xA0", 4, 4}, {"\x83\x5C", 1, 0},
        {"\xB7\xAC", 1, 1},         {"abc", 10, 3},        {"a\x82", 2, 1},      {"", 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp932CutLength(c.s, c.max), c.expected) << c.s << " " << c.max;
}

TEST(Cp932Test, FixedFieldsArePaddedCutAndReadWithoutATerminator) {
    char field[16];
    // 15 ASCII bytes and a double-byte character would need 17: the character is dropped whole.
    StringToFixedField("ABCDEFGHIJKLMNO\x8A\xBF", field, sizeof field);
    EXPECT_EQ(FixedFieldToString(field, sizeof field), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(field[15], '\0');

    char full[20];
    std::memset(full, 'Z', sizeof full);
    StringToFixedField("\x8A\xBF\x8E\x9A" "ABCDEFGHIJKL", full, 16);
    EXPECT_EQ(FixedFieldToString(full, 16), "\x8A\xBF\x8E\x9A" "ABCDEFGHIJKL"); // all 16, no NUL inside
    EXPECT_EQ(full[16], 'Z');

    StringToFixedField("ab", field, sizeof field);
    for (size_t i = 2; i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << i;
}

TEST(Cp932Test, CopyToBufferTerminatesCutsWholeAndAnswersTheBytesCopied) {
    char buffer[4];
    EXPECT_EQ(CopyCp932ToBuffer("a\x8A\xBF\x8E\x9A", buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "a\x8A\xBF");
    EXPECT_EQ(CopyCp932ToBuffer("ab\x8A\xBF", buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "ab");
    // A lead byte that lost its trail byte is not copied: the terminator must not become its half.
    EXPECT_EQ(CopyCp932ToBuffer("ab\x82", buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "ab");

    buffer[0] = 'Z';
    EXPECT_EQ(CopyCp932ToBuffer("abc", buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'Z');
    EXPECT_EQ(CopyCp932ToBuffer("abc", nullptr, 8), 0u);
}

TEST(Cp932Test, TrimRemovesAsciiAndFullWidthSpacesOnly) {
    EXPECT_EQ(TrimCp932("\x81\x40 Tank\x81\x40 "), "Tank");
    EXPECT_EQ(TrimCp932("  A B  "), "A B");
    EXPECT_EQ(TrimCp932("\x82\xA0\x81\x40"), "\x82\xA0");
    EXPECT_EQ(TrimCp932("\x81\x81\x40"), "\x81\x81\x40"); // a double-byte character and '@', no space
    EXPECT_EQ(TrimCp932(" \x81\x40 "), "");
}

} // namespace
