// The game flow's map-image steps are the real ones: the prerender writes both images of the game
// in the tables into the program folder, and the rebuild reads the view's one back.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "shell/game_flow_parts.h"
#include "shell/map_image_steps.h"
#include "support/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(MapImageSteps, PrerenderTheGameAndRebuildItsImage) {
    TempProgramFolder program("shell-map-images");
    const GameFlowParts kept = GetGameFlowParts();
    InstallMapImageSteps();
    ASSERT_EQ(AllocGameArenas(), 1);
    for (int i = 0; i < 64 * 64; ++i) GetCellTable()[i] = CellRecord{1, 5, 0xFFFF, 0xFFFF, 0, {}};
    const GameFlowParts& parts = GetGameFlowParts();
    ASSERT_NE(parts.prerenderMapImages, nullptr);
    parts.prerenderMapImages(0);
    EXPECT_EQ(fs::file_size(program.Path() / "temp.bml"), 3187894u);
    EXPECT_EQ(fs::file_size(program.Path() / "temp.bms"), 797782u);
    parts.rebuildMapImage();
    EXPECT_NE(GetWholeMapImage(), nullptr);
    FreeMapImage();
    FreeGameArenas();
    SetGameFlowParts(kept);
}

} // namespace
