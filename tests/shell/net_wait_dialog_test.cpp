// The wait box of a network game: shown only while a machine is busy (and, on a joiner, only
// until the host answers its last phase end), made once and shown again, hidden by its timer once
// nothing is busy or the session is gone.
#include <gtest/gtest.h>

#include "model/game_arenas.h"
#include "net/busy_state.h"
#include "net/net_game.h"
#include "net/net_mode.h"
#include "net/relay_state.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/net_wait_dialog.h"

namespace {

struct QuietLink : NetLink {
    int Send(int32_t, const uint8_t*, size_t) override { return 0; }
    void SetPlayerSlot(int32_t, int32_t) override {}
    void CloseAdmission() override {}
    void Close() override {}
};

class NetWaitDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        SetNetGame(&game);
        ResetBusyState();
    }
    void TearDown() override {
        if (HWND box = GetNetWaitDialog()) DestroyWindow(box);
        SetNetGame(nullptr);
        ResetToSingleGame();
        FreeGameArenas();
    }
    NetGame game;
    QuietLink link;
};

TEST_F(NetWaitDialogTest, ShownOnlyWhileAMachineIsBusy) {
    EXPECT_EQ(ShowNetWaitDialog(nullptr), 0) << "a game on this machine";
    SetSingleGame(0);
    game.InitSlots(&link, true, "host");
    ClearNetStartBusy();
    EXPECT_EQ(ShowNetWaitDialog(nullptr), 0) << "nothing busy";
    OnBusyState(2, 1);
    ASSERT_EQ(ShowNetWaitDialog(nullptr), 1);
    HWND box = GetNetWaitDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    // Its timer: without a session object the box goes.
    SendMessage(box, WM_TIMER, 3123, 0);
    EXPECT_FALSE(IsWindowVisible(box));
    ASSERT_EQ(ShowNetWaitDialog(nullptr), 1);
    EXPECT_EQ(GetNetWaitDialog(), box) << "made once";
    EXPECT_TRUE(IsWindowVisible(box));
}

TEST_F(NetWaitDialogTest, AJoinerWaitsOnlyForTheAnswerToItsPhaseEnd) {
    SetSingleGame(0);
    game.InitSlots(&link, false, "joiner");  // busy: the game has not begun
    MapHeader& header = *GetMapHeader();
    header.nationOnMove = 2;
    header.phase = 6;
    header.turn = 4;
    EXPECT_EQ(ShowNetWaitDialog(nullptr), 0) << "no phase end sent";
    RememberPhaseEnd(2, 6, 4);
    EXPECT_EQ(ShowNetWaitDialog(nullptr), 1);
    header.nationOnMove = 3;
    EXPECT_EQ(ShowNetWaitDialog(nullptr), 0) << "the host has moved on";
}

} // namespace
