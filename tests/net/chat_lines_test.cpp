// The chat's lines: who sees an incoming line, the cut at the list's width on whole characters,
// the colours by nation, and the recipient boxes by mode.
#include "net/chat_lines.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/codec/cp932.h"

namespace {

// Nations count from 1 here, so nation 3 answers to recipient bit 4, that is 1 << 2.
bool OnlyGreenHere(int nation) { return nation == 3; }

TEST(ChatLines, ALineIsShownHereOnlyWhenAddressedToANationPlayedHere) {
    // This mask names every nation except the one played here.
    EXPECT_FALSE(IsChatLineForHere(1 | 2 | 8, OnlyGreenHere));
    EXPECT_TRUE(IsChatLineForHere(4, OnlyGreenHere));
    EXPECT_FALSE(IsChatLineForHere(0, OnlyGreenHere));
}

TEST(ChatLines, ALineTooWideForTheListIsCutOnceOnAWholeCharacter) {
    // "2" + name + ">" + 60 bytes of text: 72 half-width units of 6 pixels.
    const std::string body = Utf8ToCp932("Hana>") + Utf8ToCp932(std::string(30 * 3, 'x').replace(0, 90, "")) +
                             Utf8ToCp932("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
    const std::string line = "2" + body;
    const std::vector<std::string> lines = SplitChatLine(line, 200);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0], '2');
    EXPECT_EQ(lines[1][0], '2');
    // Without the repeated slot digit the two pieces join to the original text, so the cut loses
    // and adds nothing.
    EXPECT_EQ(lines[0].substr(1) + lines[1].substr(1), body);
    // The slot digit is not measured: 5 x 6 + 14 x 12 = 198 fits, and a fifteenth wide character
    // would make 210. Counting the digit would leave room for only thirteen. The remaining sixteen
    // take 192 pixels and fit the second line.
    EXPECT_EQ(Cp932ToUtf8(lines[0].substr(1)), "Hana>あいうえおかきくけこさしすせ") << "200 px: 5 x 6 + 14 x 12";
    EXPECT_EQ(SplitChatLine("1short", 200), std::vector<std::string>{"1short"});
    EXPECT_EQ(SplitChatLine(line, 10000).size(), 1u);
}

TEST(ChatLines, ColoursFollowTheSendersNationExceptInTheConditionDialog) {
    // Read as a Windows COLORREF, the low byte is red, so 0x800000 is dark blue and 0x000080 dark
    // red. Nations count from 0 in this call, and an unknown one is black.
    EXPECT_EQ(ChatLineColor(0, false), 0x800000u);
    EXPECT_EQ(ChatLineColor(1, false), 0x000080u);
    EXPECT_EQ(ChatLineColor(2, false), 0x008000u);
    EXPECT_EQ(ChatLineColor(3, false), 0x008080u);
    EXPECT_EQ(ChatLineColor(255, false), 0u);
    EXPECT_EQ(ChatLineColor(1, true), 0u);
    EXPECT_EQ(ChatLineSlot("3x"), 3);
    EXPECT_EQ(ChatLineSlot("-1x"), -1);
}

TEST(ChatLines, TheRecipientBoxesOfTheOwnNationAndOfNationsNotTakingPartStayDisabled) {
    std::array<NationRecord, 4> nations{};
    nations[0].controller = kControllerNetSlot0;
    nations[1].controller = kControllerNetSlot0 + 1;
    nations[2].controller = kControllerAbsent;
    nations[3].controller = kControllerComputer;
    // Exactly the opposite of what mode 0 must give, so a result merely copied from the current
    // state cannot pass there.
    const bool current[4] = {true, false, true, false};
    // Mode 0 enables nations 1 and 3, leaving out the own nation and the absent one; a computer
    // nation keeps its box. Mode 1 disables all boxes but not the other controls. Mode 7 leaves
    // the boxes as they were.
    struct Case {
        bool enable;
        int mode;
        bool controls;
        std::array<bool, 4> boxes;
    } cases[] = {
        {true, 0, true, {false, true, false, true}},
        {false, 0, false, {false, false, false, false}},
        {true, 1, true, {false, false, false, false}},
        {true, 7, true, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        const ChatEnabling e = DecideChatEnabling(c.enable, c.mode, nations.data(), 0, current);
        EXPECT_EQ(e.controls, c.controls) << c.mode;
        EXPECT_EQ((std::array<bool, 4>{e.boxes[0], e.boxes[1], e.boxes[2], e.boxes[3]}), c.boxes) << c.mode << c.enable;
    }
}

} // namespace
