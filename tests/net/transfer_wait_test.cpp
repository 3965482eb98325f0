// The host's map choice and the wait dialog 10007: the chosen map goes out in its chunks, and the
// set-up goes on only once every joiner said it installed it; a joiner that could not ends it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "net/net_game.h"
#include "net/transfer_confirmation.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "shell/file_paths.h"
#include "shell/net_transfer.h"
#include "tests/shell/support/file_chooser_script.h"

namespace {

struct RecordingLink : NetLink {
    std::vector<int32_t> ids;
    bool closed = false;
    int Send(int32_t, const uint8_t* data, size_t) override {
        int32_t id;
        std::memcpy(&id, data, 4);
        ids.push_back(id);
        return 0;
    }
    void SetPlayerSlot(int32_t, int32_t) override {}
    void CloseAdmission() override {}
    void Close() override { closed = true; }
    bool Sent(int32_t id) const {
        for (int32_t i : ids)
            if (i == id) return true;
        return false;
    }
};

class TransferWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
        SetProgramFolder(VELMORA_GAME_DIR);
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(LoadGameData(), 1);
        SetNetGame(&game);
        InstallTransferHandlers(game);
        game.InitSlots(&link, true, "host");
        game.OnPlayerCreated(2, "b");  // slot 1
        SetMapFolder(std::string(VELMORA_GAME_DIR) + "/map/");
        ScriptOpenFileAnswer(std::string(VELMORA_GAME_DIR) + "/map/test64.vez");
    }
    void TearDown() override {
        ClearDialogScript();
        SetNetGame(nullptr);
        FreeGameArenas();
    }
    // Once the map went out, the joiner answers (installed or not) and a poll of the dialog's
    // timer follows.
    void AnswerWith(int32_t kind) {
        ScriptDialogWait([this, kind](HWND dialog) {
            if (!link.Sent(TKCMSG_FILETRANSFER_DATA)) return false;
            const ReceiveOkMessage ok = MakeTransferConfirmation(1, kTransferMapImage, kind != 0);
            game.OnPlayerMessage(2, reinterpret_cast<const uint8_t*>(&ok), sizeof ok);
            while (game.PendingEvents()) game.DispatchNetEvent();
            SendMessage(dialog, WM_TIMER, 6001, 0);
            return true;
        });
    }
    NetGame game;
    RecordingLink link;
};

TEST_F(TransferWaitTest, TheSetUpGoesOnOnceEveryJoinerInstalledTheMap) {
    AnswerWith(kTransferMapImage);
    EXPECT_EQ(SelectNetMap(nullptr), 1);
    EXPECT_TRUE(link.Sent(TKCMSG_FILETRANSFER_HEADER));
    EXPECT_TRUE(link.Sent(TKCMSG_NEXTGAMESETTING)) << "the settings turn is announced";
    EXPECT_FALSE(link.closed);
}

TEST_F(TransferWaitTest, AJoinerThatCouldNotInstallEndsTheSetUp) {
    AnswerWith(0);
    EXPECT_EQ(SelectNetMap(nullptr), 0);
    EXPECT_FALSE(link.Sent(TKCMSG_NEXTGAMESETTING));
    EXPECT_TRUE(link.Sent(TKCMSG_DISCCONECT)) << "the host says goodbye";
}

// A joiner that never answers: the dialog polls once a second and gives up after 300 polls.
TEST_F(TransferWaitTest, AJoinerThatNeverAnswersEndsTheSetUpAfterFiveMinutes) {
    SetManualClock(TRUE);
    DWORD waited = 0;
    ScriptDialogWait([&](HWND) {
        if (!link.Sent(TKCMSG_FILETRANSFER_DATA)) return false;
        AdvanceClock(500);
        waited += 500;
        return waited > 400000;
    });
    EXPECT_EQ(SelectNetMap(nullptr), 0);
    SetManualClock(FALSE);
    EXPECT_GE(waited, 300000u) << "not before the 300th poll";
    EXPECT_LE(waited, 302000u) << "the dialog ended by itself";
    EXPECT_FALSE(link.Sent(TKCMSG_NEXTGAMESETTING));
    EXPECT_TRUE(link.Sent(TKCMSG_DISCCONECT));
}

} // namespace
