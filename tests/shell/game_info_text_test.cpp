// The game-information lines: labels from the string table, the clock's fields and the nation
// on move, with nations outside 1 to 4 read as Blue.
#include <gtest/gtest.h>

#include "platform/codec/cp932.h"
#include "shell/game_info_text.h"

namespace {

TEST(GameInfoText, FourLinesOfDateTimeTurnAndTheNationOnMove) {
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    EXPECT_EQ(Cp932ToUtf8(BuildGameInfoText(local, 12, 3)),
              "日　付 : 2026/ 1/ 5 \n時　間 : 07:08:09 \nターン : 12 \n担当国 : Green");
    for (int nation : {0, 5, 0xFFFF}) {
        SCOPED_TRACE(nation);
        EXPECT_TRUE(Cp932ToUtf8(BuildGameInfoText(local, 1, nation)).ends_with("担当国 : Blue"));
    }
    EXPECT_TRUE(Cp932ToUtf8(BuildGameInfoText(local, 1, 4)).ends_with("担当国 : Yellow"));
}

} // namespace
