// The built scenarios: each scenario of the list the data set holds has its map and its briefing
// in the map folder under the scenario's exact title; the map passes the program's image check
// and loads; the briefing fills every section and no field is cut.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "model/game_arenas.h"
#include "scenario/briefing_text.h"
#include "scenario/image_check.h"
#include "scenario/image_file_read.h"
#include "scenario/map_files.h"
#include "scenario/scenario_titles.h"
#include "tests/scenario/file_message_recorder.h"

namespace {

// A field the reader filled and did not cut: some text, and room left before its end.
template <size_t N>
void ExpectFilled(const char (&field)[N], const std::string& what) {
    const size_t length = strnlen(field, N);
    EXPECT_GT(length, 0u) << what << " is empty";
    EXPECT_LT(length, N - 1) << what << " fills its field: text may have been cut";
}

TEST(BuiltScenarios, MapAndBriefingStandUnderTheTitleAndLoadWhole) {
    ASSERT_TRUE(AllocGameArenas());
    int built = 0;
    for (int row = 0; row < kScenarioCount; ++row) {
        const std::string base = std::string(VELMORA_GAME_DIR) + "/map/" + GetScenarioTitle(row);
        if (!std::filesystem::exists(base + ".vez")) continue;
        SCOPED_TRACE(GetScenarioTitle(row));
        ++built;
        auto file = std::make_unique<EditWorkFile>();
        ASSERT_EQ(ReadAnyImageFile((base + ".vez").c_str(), *file), ImageRead::kOk);
        ImageProblems problems;
        EXPECT_EQ(file->map.mapHeader.scenarioNumber, row) << "a game begun on the map shows this briefing";
        EXPECT_EQ(CheckMapImage(file->map, &problems), 1);
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
        RecordedFileMessages().clear();
        EXPECT_EQ(ReadMapFile((base + ".vez").c_str(), nullptr), 1);
        EXPECT_TRUE(RecordedFileMessages().empty());

        auto text = std::make_unique<BriefingText>();
        ASSERT_EQ(ReadBriefingText(*text, (base + ".txt").c_str()), 1);
        ExpectFilled(text->headline, "headline");
        ExpectFilled(text->subheadline, "subheadline");
        ExpectFilled(text->body[0], "body 1");
        ExpectFilled(text->operationName, "operation name");
        ExpectFilled(text->operationText[0], "operation text 1");
        ExpectFilled(text->victoryConditions, "victory conditions");
        ExpectFilled(text->nations, "nations");
    }
    EXPECT_GE(built, 1) << "no scenario map stands under a scenario's title";
    FreeGameArenas();
}

TEST(BuiltScenarios, AMapOfNoScenarioCarriesNoScenarioNumber) {
    for (const char* name : {"test16", "test32", "test64"}) {
        SCOPED_TRACE(name);
        auto file = std::make_unique<EditWorkFile>();
        const std::string path = std::string(VELMORA_GAME_DIR) + "/map/" + name + ".vez";
        ASSERT_EQ(ReadAnyImageFile(path.c_str(), *file), ImageRead::kOk);
        EXPECT_EQ(file->map.mapHeader.scenarioNumber, kNoScenario) << "no scenario's briefing belongs to it";
        EXPECT_EQ(CheckMapImage(file->map, nullptr), 1);
    }
}

} // namespace
