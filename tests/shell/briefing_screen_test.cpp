// The briefing screen's page and pair moves, its file path and its text on the page image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/dib_image.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "scenario/briefing_text.h"
#include "scenario/scenario_titles.h"
#include "shell/briefing_screen.h"
#include "shell/settings.h"

namespace {

void SetField(char* field, size_t size, const char* utf8) {
    std::memset(field, 0, size);
    const std::string text = Utf8ToCp932(utf8);
    std::memcpy(field, text.data(), text.size());
}

TEST(BriefingMoves, NextGoesByPairsWithTextThenPagesAndBackReturns) {
    BriefingText text{};
    for (int p = 0; p < 3; ++p) SetField(text.body[p], sizeof text.body[p], "本文\n");
    for (int p = 0; p < 6; ++p) SetField(text.operationText[p], sizeof text.operationText[p], "作戦\n");
    using M = BriefingMove;
    struct Step {
        bool next;
        M move;
        int page, pair;
    } steps[] = {
        {true, M::kStay, 0, 2},  // paragraph 2 has text: the next news view
        {true, M::kStay, 1, 0},  // 4 and 5 are empty: the mission page
        {true, M::kStay, 1, 2},  // six operation paragraphs need three views
        {true, M::kStay, 1, 4},
        {false, M::kStay, 1, 2}, // back by pairs
        {false, M::kStay, 1, 0},
        {false, M::kStay, 0, 0}, // then to the previous page's first pair
        {false, M::kBack, 0, 0}, // the first view backs out
        {true, M::kStay, 0, 2},
        {true, M::kStay, 1, 0},
        {true, M::kStay, 1, 2},
        {true, M::kStay, 1, 4},
        {true, M::kStay, 2, 0},  // after the last pair, the victory page
        {true, M::kStart, 2, 0}, // which starts the game
    };
    BriefingView view;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(s.next ? BriefingNext(view, text) : BriefingBack(view), s.move) << "step " << i;
        EXPECT_EQ(view.page, s.page) << "step " << i;
        EXPECT_EQ(view.pair, s.pair) << "step " << i;
    }
}

TEST(BriefingPath, OnlyTheFourteenScenariosHaveABriefing) {
    ASSERT_EQ(AllocGameArenas(), 1);
    ASSERT_EQ(SetDataPath(PATH_MAPFILE, "/maps"), 1);
    EXPECT_EQ(GetBriefingPath(0), std::string("/maps/") + GetScenarioTitle(0) + ".txt");
    EXPECT_EQ(GetBriefingPath(13), std::string("/maps/") + GetScenarioTitle(13) + ".txt");
    for (int n : {-1, 14, kNoScenario, 0xFFFF}) EXPECT_EQ(GetBriefingPath(n), "") << n;
    FreeGameArenas();
}

// Pixels of the rectangle that differ from the untouched page.
int Inked(DibImage& image, int left, int top, int right, int bottom) {
    int inked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) inked += *image.GetPixelPtr(x, y) != 0;
    return inked;
}

TEST(BriefingPage, TextsStandWhereTheirPageDrawsThem) {
    RGBQUAD table[256] = {};
    for (int i = 0; i < 256; ++i) table[i] = {static_cast<BYTE>(255 - i), static_cast<BYTE>(255 - i), static_cast<BYTE>(255 - i), 0};
    BriefingText text{};
    SetField(text.body[0], sizeof text.body[0], "左の本文\n");
    SetField(text.body[1], sizeof text.body[1], "右の本文\n");
    SetField(text.victoryConditions, sizeof text.victoryConditions, "首都の占領\n");
    struct Case {
        int page;
        RECT drawn, empty;
    } cases[] = {
        {0, {16, 116, 300, 134}, {232, 148, 600, 200}},
        {0, {240, 308, 500, 326}, {16, 40, 400, 80}},
        {2, {40, 112, 300, 134}, {40, 200, 400, 260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        DibImage image(nullptr, 640, 480, table);
        ASSERT_TRUE(image.IsValid());
        PaintBriefingPage(nullptr, &image, text, BriefingView{c.page, 0}, 0);
        EXPECT_GT(Inked(image, c.drawn.left, c.drawn.top, c.drawn.right, c.drawn.bottom), 20);
        EXPECT_EQ(Inked(image, c.empty.left, c.empty.top, c.empty.right, c.empty.bottom), 0);
    }
    // The mission page of an empty operation draws nothing (its texts' last lines are the empty rest).
    DibImage image(nullptr, 640, 480, table);
    PaintBriefingPage(nullptr, &image, text, BriefingView{1, 0}, kNoScenario);
    EXPECT_EQ(Inked(image, 0, 0, 640, 480), 0);
}

} // namespace
