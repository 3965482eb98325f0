// The commander-rank table: its source's faults name the rank and the field, and the built table
// is the custom resource 501/7002 the program looks up, with the ranks in order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_resources.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/rank_source.h"

namespace {

// Gives one complete rank section. The changed argument is a whole line such as "parties = 0" and
// takes the place of the sound line with the same key; a line whose key is not among the six is
// left out without a word.
std::string Rank(int index, const std::string& changed = "") {
    std::string text = "[rank " + std::to_string(index) + "]\n";
    for (const char* line : {"name = 少尉", "parties = 20", "newness = 1", "points = 2", "branches = 0 1", "nationalities = none"}) {
        const std::string key = std::string(line).substr(0, std::string(line).find(' '));
        // rfind from position 0 tests whether the changed line starts with the key. The added
        // space makes the whole key count, and an empty string matches no key, so the section
        // stays sound.
        text += changed.rfind(key + " ", 0) == 0 ? changed : line;
        text += "\n";
    }
    return text;
}

// A bad index of -1 fits no rank and gives a fully sound table.
std::string AllRanks(int bad, const std::string& changed) {
    std::string text;
    for (int r = 0; r < kCommanderRankCount; ++r) text += Rank(r, r == bad ? changed : "");
    return text;
}

std::string RankError(const std::string& text) {
    try {
        BuildCommanderRanks(text, "ranks.txt");
    } catch (const BuildError& error) {
        return error.what();
    }
    return "";
}

TEST(RankSource, FaultsNameTheRankAndTheField) {
    const struct {
        std::string source;
        std::string message;
    } cases[] = {
        {AllRanks(3, "parties = 0"), "rank 3: parties: 0 is outside 1 to 200"},
        {AllRanks(4, "newness = 4"), "rank 4: newness: 4 is outside 0 to 3"},
        {AllRanks(5, "branches = 0 20"), "rank 5: branches: 20 is outside 0 to 19"},
        {AllRanks(6, "nationalities = 16"), "rank 6: nationalities: 16 is outside 0 to 15"},
        {AllRanks(7, "name = 大元帥閣下総司令官殿"), "rank 7: name"},
        {AllRanks(-1, "") + Rank(11), "rank 11: index: outside 0 to 10"},
        {AllRanks(-1, "") + Rank(2), "rank 2: index: given twice"},
        {Rank(0) + Rank(1), "rank 2: index: not given"},
    };
    // The ranks run from 0 to 10, so a section 11 is out of range, and a table that stops after
    // rank 1 is reported for rank 2, the first one absent.
    for (const auto& c : cases) {
        const std::string message = RankError(c.source);
        EXPECT_NE(message.find(c.message), std::string::npos) << "'" << c.message << "' not in: " << message;
    }
    // Rank() can replace a line but not drop it, so the line is cut out here. It is 11 characters
    // long with its newline, and the first one found belongs to rank 0.
    std::string missing = AllRanks(-1, "");
    missing.erase(missing.find("points = 2\n"), 11);
    EXPECT_NE(RankError(missing).find("rank 0: points: missing"), std::string::npos) << RankError(missing);
}

// The table the build put in the program folder is found where the program looks for it.
TEST(BuiltRanks, AreTheCustomResourceOfTheProgram) {
    // Has to come before FindResource, which searches the folder set here.
    SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
    // FindResource takes the name before the type, so 7002 is the name and 501 the type.
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(7002), MAKEINTRESOURCE(501));
    ASSERT_NE(found, nullptr);
    // The size must match exactly before the copy below, which reads sizeof ranks bytes from the
    // resource.
    ASSERT_EQ(SizeofResource(nullptr, found), kCommanderRankCount * sizeof(CommanderRankRecord));
    HGLOBAL data = LoadResource(nullptr, found);
    CommanderRankRecord ranks[kCommanderRankCount];
    std::memcpy(ranks, LockResource(data), sizeof ranks);
    FreeResource(data);

    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(ranks[0].name, 16)), "士官候補");
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(ranks[10].name, 16)), "元帥");
    // The lowest rank opens no branch, the highest opens 0 to 18 and leaves 19 closed.
    for (int b = 0; b < kRankBranchCount; ++b) {
        EXPECT_EQ(ranks[0].branches[b], 0) << b;
        EXPECT_EQ(ranks[10].branches[b], b <= 18 ? 1 : 0) << b;
    }
    for (int n = 0; n < kRankNationalityCount; ++n) EXPECT_EQ(ranks[10].nationalities[n], n <= 9 ? 1 : 0) << n;
    // Starts at 1 because each rank is compared with the one before it. The number of parties may
    // stay the same from one rank to the next, but the points must rise.
    for (int r = 1; r < kCommanderRankCount; ++r) {
        EXPECT_GE(ranks[r].maxParties, ranks[r - 1].maxParties) << r;
        EXPECT_GT(ranks[r].promotionPoints, ranks[r - 1].promotionPoints) << r;
    }
}

} // namespace
