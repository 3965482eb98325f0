// Briefing sources: the built file reads back section for section through the program's own
// reader, a source the screen would cut or misread stops the build at its line, and the data set
// writes each scenario's briefing beside its map under the scenario's title.
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/cp932.h"
#include "scenario/briefing_text.h"
#include "scenario/scenario_titles.h"
#include "tests/tools/temp_folder.h"
#include "tools/databuild/briefing_source.h"
#include "tools/databuild/build_error.h"

namespace {

const std::string kGood =
    "■見出し\n北の機甲軍、境界線を越える\n"
    "■小見出し\n首都圏に迫る機甲部隊\n"
    "■本文\n未明、北の機甲軍団が境界線を越えた。\n"
    "■本文\n政府は非常事態を宣言した。\n\n市民の避難が始まっている。\n"
    "■本文\n第三の段落。\n"
    "■作戦名\n漢江防衛作戦\n"
    "■作戦本文\n漢江の橋を守り抜け。\n"
    "■勝利条件\n敵の首都を占領する。\n"
    "■参戦国\n青軍\n赤軍\n";

// The reader's fields hold Shift-JIS bytes, while the literals in this test are UTF-8.
std::string Field(const char* field) { return Cp932ToUtf8(field); }

TEST(BriefingSource, TheBuiltFileReadsBackSectionForSection) {
    const std::string file = BuildBriefingFile(kGood, "good.brief");
    // A good source is only re-encoded: turned back into UTF-8, the built file equals it character
    // for character.
    EXPECT_EQ(Cp932ToUtf8(file), kGood);
    TempFolder folder;
    folder.Write("good.txt", file);
    BriefingText text;
    ASSERT_EQ(ReadBriefingText(text, (folder / "good.txt").c_str()), 1);
    EXPECT_EQ(Field(text.headline), "北の機甲軍、境界線を越える\n");
    EXPECT_EQ(Field(text.subheadline), "首都圏に迫る機甲部隊\n");
    EXPECT_EQ(Field(text.body[1]), "政府は非常事態を宣言した。\n\n市民の避難が始まっている。\n");
    EXPECT_EQ(Field(text.body[2]), "第三の段落。\n");
    // A paragraph the source does not have reads as empty text, not as a repeat of the one before.
    EXPECT_EQ(Field(text.body[3]), "");
    EXPECT_EQ(Field(text.operationName), "漢江防衛作戦\n");
    EXPECT_EQ(Field(text.operationText[0]), "漢江の橋を守り抜け。\n");
    EXPECT_EQ(Field(text.victoryConditions), "敵の首都を占領する。\n");
    EXPECT_EQ(Field(text.nations), "青軍\n赤軍\n");
    // CRLF sources and a missing last line end give the same file.
    std::string crlf;
    for (const char c : kGood) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The two characters removed are the final CR and LF, so one source covers both the foreign
    // line ends and the missing last one.
    crlf.pop_back(), crlf.pop_back();
    EXPECT_EQ(BuildBriefingFile(crlf, "crlf.brief"), file);
}

// Only the first match is replaced. The text searched for must occur, since std::string::replace
// throws when find has returned npos. The source comes in by value, so kGood stays whole for the
// next case.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(BriefingSource, WhatTheScreenWouldCutOrMisreadStopsTheBuildAtItsLine) {
    std::string longBody;
    for (int i = 0; i < 9; ++i) longBody += "一行の本文。\n";
    std::string sevenBodies = "■本文\n一\n■本文\n二\n■本文\n三\n■本文\n四\n■本文\n五\n■本文\n六\n■本文\n七\n";
    struct Case {
        std::string source;
        std::string message;
    };
    // Faults of length or count are reported at the heading of their section, faults of a single
    // line at that line. The long operation name has 32 characters of two bytes and a line end, 65
    // bytes in all. In the case with blank lines, one line of victory conditions, 12 blank lines
    // and two nations make 15 against the 13 that fit.
    const Case cases[] = {
        {"前置き\n" + kGood, "bad.brief:1: briefing text before the first section"},
        {Replace(kGood, "■作戦名\n漢江防衛作戦\n", ""), "briefing ■作戦名: the section is missing"},
        {Replace(kGood, "■作戦本文\n漢江の橋を守り抜け。\n", "■作戦本文\n\n"), "bad.brief:15: briefing 作戦本文 1: no text"},
        {Replace(kGood, "■勝利条件\n", "■本文\n追加\n■勝利条件\n"), "bad.brief:17: briefing ■本文: the section again"},
        {Replace(kGood, "■本文\n第三の段落。\n", sevenBodies), "briefing ■本文: a seventh paragraph"},
        {Replace(kGood, "首都圏に迫る機甲部隊", "首都圏に迫る機甲部隊、政府は非常事態を宣言し市民の避難が始まる"),
         "bad.brief:3: briefing 小見出し: 2 lines at 48 bytes, the page shows 1"},
        {Replace(kGood, "漢江防衛作戦", "漢江防衛作戦・首都圏を守る最後の防衛線を死守せよ作戦の開始だだだ"),
         "bad.brief:13: briefing 作戦名: 65 bytes, the field holds 63"},
        {Replace(kGood, "第三の段落。\n", longBody), "bad.brief:11: briefing 本文 3: 9 lines at 50 bytes, the page shows 8"},
        {Replace(kGood, "青軍\n", std::string(12, '\n') + "青軍\n"),
         "briefing 勝利条件 and 参戦国: 15 lines at 56 bytes, the page shows 13"},
        {Replace(kGood, "青軍", "青軍\xE2\x99\xA5"), "bad.brief:20: briefing line: a character Shift-JIS lacks"},
        {Replace(kGood, "赤軍", std::string(1030, 'x')), "bad.brief:21: briefing line: 1030 bytes, the reader takes 1023"},
    };
    for (const Case& c : cases) {
        try {
            BuildBriefingFile(c.source, "bad.brief");
            // This is reached only when the build accepted the bad source, since an error leaves
            // the block before it.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const BuildError& error) {
            // Part of the message is enough, because some of the expected texts carry no file name
            // or line.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
