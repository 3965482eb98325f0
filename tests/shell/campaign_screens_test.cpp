// The campaign screens: the commander-rank table from the resources, the rank panel in the
// campaign information dialog, the side choice and the promotion dialog's missing picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/campaign_screens.h"
#include "shell/commander_ranks.h"

namespace {

// Runs the rank table and the campaign dialogs without a user: a test queues dialog steps and
// message box answers first, then makes the modal call, which consumes them in order.
// PendingDialogSteps is checked afterwards, because a step left over means that the dialog closed
// too early. The rank table, the folders and both scripts outlive a single test, so the fixture
// points the program folder at the game's data before each test and puts everything back
// afterwards.
const std::string kResources = std::string(VELMORA_GAME_DIR) + "/resources";

class CampaignScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        saved_ = GetProgramFolder();
        SetProgramFolder(VELMORA_GAME_DIR);
    }
    // The resource folder is reset here because the damaged-table test points it at a temporary
    // folder and leaves it there. Freeing the rank table as well makes the next test read it again
    // from the real resources.
    void TearDown() override {
        FreeCommanderRankTable();
        SetResourceFolder(kResources);
        SetProgramFolder(saved_);
        ClearDialogScript();
        ClearMessageBoxScript();
        FreeGameArenas();
    }
    std::string saved_;
};

TEST_F(CampaignScreens, TheRankTableAndTheRankSelection) {
    ASSERT_EQ(LoadCommanderRankTable(), 1);
    EXPECT_EQ(GetCurrentRankRecord(), nullptr);
    ASSERT_EQ(SelectRankRecord(10), 1);
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(GetCurrentRankRecord()->name, 16)), "元帥");
    EXPECT_EQ(GetCurrentRankRecord()->maxParties, 40);
    // Rank 10 is accepted above and 11 is the first index past it; 0xFFFF is -1 held in an
    // unsigned 16-bit word. A refused index returns 0 and must leave record 10 selected, so the
    // limit is still 40.
    for (int rank : {-1, 11, 0xFFFF}) {
        EXPECT_EQ(SelectRankRecord(rank), 0) << rank;
        EXPECT_EQ(GetCurrentRankRecord()->maxParties, 40) << "the current rank stays";
    }
    FreeCommanderRankTable();
    EXPECT_EQ(GetCurrentRankRecord(), nullptr);
    EXPECT_EQ(SelectRankRecord(3), 1) << "read again when needed";
    EXPECT_EQ(GetCurrentRankRecord()->maxParties, 25);
}

TEST_F(CampaignScreens, AMissingOrDamagedRankTableIsNoTable) {
    const auto folder = std::filesystem::temp_directory_path() / ("ranks-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "custom" / "501");
    SetResourceFolder(folder.string());
    // A table still held from an earlier load would hide the missing file, so it is dropped before
    // the temporary folder is tried.
    FreeCommanderRankTable();
    EXPECT_EQ(LoadCommanderRankTable(), 0);
    // Now the file exists but its content is refused, and selecting a rank, which would load the
    // table when needed, fails too.
    std::ofstream(folder / "custom" / "501" / "7002.bin", std::ios::binary) << std::string(615, '\1');
    EXPECT_EQ(LoadCommanderRankTable(), 0);
    EXPECT_EQ(SelectRankRecord(0), 0);
    EXPECT_EQ(GetCurrentRankRecord(), nullptr);
    std::filesystem::remove_all(folder);
}

std::string ItemText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

TEST_F(CampaignScreens, TheRankPanelEnablesWhatTheRankAllowsInTheStaticsThatExist) {
    ASSERT_EQ(SelectRankRecord(2), 1);
    // Copied by value, because the record belongs to the table and the table is gone once the
    // dialog ends.
    const CommanderRankRecord rank = *GetCurrentRankRecord();
    bool checked = false;
    ScriptDialogStep([&](HWND dialog) {
        // Invalidating and updating paints the dialog at once, so the panel is drawn before its
        // texts and enabled states are read.
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
        EXPECT_EQ(ItemText(dialog, 21051), "20");
        EXPECT_EQ(ItemText(dialog, 21052), "1");
        EXPECT_EQ(ItemText(dialog, 21053), Utf8ToCp932("（指揮官名）")) << "the name static keeps its text";
        for (int i = 0; i < kRankBranchStatics; ++i)
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kRankBranchStatic + i)) != 0, rank.branches[i] == 1) << i;
        for (int i = 0; i < kRankNationalityStatics; ++i)
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kRankNationalityStatic + i)) != 0, rank.nationalities[i] == 1) << i;
        checked = true;
    });
    ScriptDialogPress(20004); // "ゲーム中断" does nothing yet
    // This press can only be consumed if the one before it left the dialog open.
    ScriptDialogPress(20001);
    EXPECT_EQ(ShowCampaignInfo(nullptr), 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(GetCurrentRankRecord(), nullptr) << "the table is freed with the dialog";
}

TEST_F(CampaignScreens, TheSideChoiceAnswersNothingAndAMissingPictureEndsThePromotion) {
    ScriptDialogPress(20007);
    ScriptDialogStep([](HWND dialog) { EXPECT_TRUE(IsWindow(dialog)) << "a nation button leaves the dialog open"; });
    ScriptDialogPress(20001);
    EXPECT_EQ(ChooseChargeSite(nullptr), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u);

    const auto folder = std::filesystem::temp_directory_path() / ("classup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The new folder is empty, so the promotion picture cannot be found; the queued IDOK answers
    // the message that follows.
    SetProgramFolder(folder.string());
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_EQ(ShowClassUp(nullptr), 0);
    ASSERT_FALSE(ShownMessageBoxes().empty());
    // rfind with position 0 matches at the start only, so this tests that the message begins with
    // the picture's name.
    EXPECT_EQ(ShownMessageBoxes().back().text.rfind("CLASSUPBMP", 0), 0u) << ShownMessageBoxes().back().text;
    std::filesystem::remove_all(folder);
}

} // namespace
