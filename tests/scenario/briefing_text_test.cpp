// The briefing file's sections and paragraphs, its bounds on hostile input, and the line wrap.
#include "scenario/briefing_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "tests/scenario/image_fixture.h"

namespace {

std::string Text(const char* field) { return Cp932ToUtf8(field); }

void Write(const TempFolder& folder, const std::string& bytes) {
    WriteBytes(folder.Path("b.txt"), bytes.data(), bytes.size());
}

BriefingText Parse(const TempFolder& folder, const std::string& utf8) {
    Write(folder, Utf8ToCp932(utf8));
    BriefingText record;
    EXPECT_EQ(ReadBriefingText(record, folder.Path("b.txt").c_str()), 1);
    return record;
}

TEST(BriefingText, SectionsAndRepeatedMarkersMakeParagraphs) {
    TempFolder folder;
    const BriefingText b = Parse(folder,
                                 "前書き\n"
                                 "■小見出し\n見出し二\n"
                                 "■本文\n一行目\n二行目\n■本文\n次の段落\n"
                                 "■作戦名\n作戦\n"
                                 "■本文\n戻って追加\n"
                                 "■作戦本文\nA\n■作戦本文\nB\n■作戦本文\nC\n"
                                 "■勝利条件\r\n首都の占領\r\n"
                                 "■参戦国\n四か国\n");
    EXPECT_EQ(Text(b.headline), "前書き\n") << "text before any marker";
    EXPECT_EQ(Text(b.subheadline), "見出し二\n");
    EXPECT_EQ(Text(b.body[0]), "一行目\n二行目\n戻って追加\n") << "a body after another section appends to paragraph 0";
    EXPECT_EQ(Text(b.body[1]), "次の段落\n");
    EXPECT_EQ(Text(b.operationName), "作戦\n");
    EXPECT_EQ(Text(b.operationText[0]), "A\n");
    EXPECT_EQ(Text(b.operationText[2]), "C\n");
    EXPECT_EQ(Text(b.victoryConditions), "首都の占領\n") << "a CRLF file reads as LF";
    EXPECT_EQ(Text(b.nations), "四か国\n");
}

TEST(BriefingText, HostileFilesStayInsideTheRecord) {
    TempFolder folder;
    // Seven paragraphs in a row: the seventh is dropped.
    std::string seven;
    for (int i = 0; i < 7; ++i) seven += "■本文\n段落" + std::to_string(i) + "\n";
    BriefingText b = Parse(folder, seven);
    EXPECT_EQ(Text(b.body[5]), "段落5\n");

    // A line far longer than a piece, and far longer than its field: cut on a whole character,
    // terminated; its later pieces are not taken for markers.
    std::string longLine = "■勝利条件\n";
    for (int i = 0; i < 900; ++i) longLine += "長";
    longLine += "■参戦国\n";
    b = Parse(folder, longLine);
    const size_t length = std::strlen(b.victoryConditions);
    EXPECT_EQ(length, 510u) << "255 double-byte characters of 512 bytes with its terminator";
    EXPECT_EQ(b.nations[0], '\0');

    // Broken CP932 (lead bytes without trail bytes), NUL bytes and no line end at all.
    Write(folder, std::string("\x81\x81\x81", 3) + std::string("x\0y", 3));
    ASSERT_EQ(ReadBriefingText(b, folder.Path("b.txt").c_str()), 1);
    EXPECT_LT(std::strlen(b.headline), sizeof b.headline);
    Write(folder, "\x81");
    ASSERT_EQ(ReadBriefingText(b, folder.Path("b.txt").c_str()), 1) << "a file ending in a lead byte ends";
    EXPECT_EQ(b.headline[0], '\0');

    // An empty file and a missing one.
    b = Parse(folder, "");
    EXPECT_EQ(b.headline[0], '\0');
    std::memset(&b, 'x', sizeof b);
    EXPECT_EQ(ReadBriefingText(b, folder.Path("missing.txt").c_str()), 0);
    EXPECT_EQ(b.body[0][0], '\0') << "the record is cleared even so";
    EXPECT_EQ(ReadBriefingText(b, nullptr), 0);
}

TEST(WrapText, DoubleByteTextFillsTheWidthSingleBytesStopOneShort) {
    struct Case {
        std::string text;
        int width;
        std::vector<size_t> lengths;
    } cases[] = {
        {std::string(60, 'a'), 48, {47, 13}},
        {"", 48, {0}},
        {Utf8ToCp932("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"), 48, {48, 12}}, // 24 + 6
        {"ab\ncd\n", 10, {2, 2, 0}},
        {std::string("\x81" "a", 2), 10, {2}}, // a lead byte without its trail byte is one byte
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = WrapText(c.text, c.width);
        std::vector<size_t> lengths;
        for (const std::string& line : lines) lengths.push_back(line.size());
        EXPECT_EQ(lengths, c.lengths) << Cp932ToUtf8(c.text);
    }
    EXPECT_EQ(WrapText(std::string(500, '\n'), 48).size(), 80u) << "at most 80 lines";
    EXPECT_EQ(WrapText(Utf8ToCp932("長"), 1).size(), 1u) << "a width that holds nothing ends the wrap";
}

} // namespace
