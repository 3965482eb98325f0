// The condition dialog 106 on the host and on a joiner, on managers joined in memory and the
// 64 x 64 test map: the turn of the choice, the host's decisions for the nations nobody took, the
// final settings reaching the joiner whole, a damaged block dropped, and the chat in the dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/game_arenas.h"
#include "net/condition_controls.h"
#include "net/game_setting_block.h"
#include "net/lobby_dialogs.h"
#include "net/net_game.h"
#include "net_loop.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/chat_window.h"
#include "shell/condition_dialog.h"
#include "tests/shell/support/setting_dialog_support.h"
#include "tests/shell/support/temp_program_folder.h"

namespace {

// The id is the first four bytes of a message. It is copied out because a byte buffer promises no
// alignment for an int32_t; the message must hold at least four bytes.
int32_t IdOf(const std::vector<uint8_t>& message) {
    int32_t id;
    std::memcpy(&id, message.data(), 4);
    return id;
}
// Columns count from 0 and nations from 1, so column 0 belongs to Blue, nation 1.
int Column(int c, int offset) { return ConditionControlId(c, offset); }

// Both machines live in one process and share one set of arenas, so Nation() reads the same table
// whichever game is current. The references host and ben point into loop, which therefore has to
// be declared before them.
class ConditionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetScriptedAnswersOnly(TRUE);
        ASSERT_TRUE(LoadNewTestGame());
        // Hosting and joining already happened in the member initialisers, so their traffic is
        // worked off before a test looks at the link.
        loop.Deliver();
        loop.DispatchAll();
        // The scripts are global, and steps left by an earlier test would otherwise be played in
        // this one.
        ClearMessageBoxScript();
        ClearDialogScript();
    }
    void TearDown() override {
        // The global pointer must go first, because the machines are destroyed with the fixture
        // after TearDown.
        SetNetGame(nullptr);
        ClearDialogScript();
        SetScriptedAnswersOnly(FALSE);
        FreeGameArenas();
    }
    // Runs every queued event of the machine, as its posted TKWM_NET_EVENTs would.
    static void Dispatch(NetLoop::Machine& m) {
        while (m.game.PendingEvents() > 0) m.game.DispatchNetEvent();
    }
    NationRecord& Nation(int n) { return GetNationTable()[n - 1]; }

    TempProgramFolder program_{"condition-dialog"};
    NetLoop loop;
    NetLoop::Machine& host = loop.Host("Hana");
    NetLoop::Machine& ben = loop.Join("Ben");
};

TEST_F(ConditionDialog, TheHostChoosesFirstThenDecidesTheNationsNobodyTookAndStarts) {
    SetNetGame(&host.game);
    InstallConditionHandlers(host.game);
    // The step is only stored here and runs inside ShowConditionDialog below. A failed ASSERT in
    // it leaves the step, not the whole test.
    ScriptDialogStep([&](HWND dialog) {
        EXPECT_EQ(GetCurrentNetDialog(), dialog) << "a departure reaches it";
        EXPECT_EQ(Text(dialog, kConditionStatus), "Hanaさん参加国を選択してください");
        EXPECT_EQ(Text(dialog, Column(0, kColumnParticipation)), "Player1");
        // The same button serves twice: this click confirms the host's own nation and passes the
        // turn to slot 1, and later, under its new label, it starts the game.
        Click(dialog, kConditionStart);
        ASSERT_EQ(IdOf(host.link->sent.back()), TKCMSG_GAMESETTING_GAME);
        EXPECT_EQ(host.game.SettingBlock().slotNowEditing, 1);
        EXPECT_EQ(host.game.SettingBlock().players[0].nation, 1);
        EXPECT_EQ(Text(dialog, kConditionStatus), "Benさんが参加国を設定中です");
        EXPECT_EQ(Text(dialog, kConditionStart), "戦場へ");
        EXPECT_FALSE(Enabled(dialog, kConditionStart));

        // Ben takes Red with funds of his own.
        loop.Deliver();
        PlayerSettingRecord choice{};
        choice.nation = 2;
        choice.budget = 800;
        choice.musicIndex = 1;
        // Bit n - 1 stands for nation n, so 2 is Red's own bit and Red has no other ally.
        choice.allianceMask = 2;
        choice.productType = 11;
        std::strcpy(choice.name, "Bens Red");
        ASSERT_EQ(ben.game.SendGameSettingDone(choice), 0);
        // Deliver only queues the message at the host; the dialog changes when Dispatch runs the
        // event.
        loop.Deliver();
        Dispatch(host);
        EXPECT_EQ(Text(dialog, kConditionStatus), "全員の設定が終了しました");
        EXPECT_TRUE(Enabled(dialog, kConditionStart));
        EXPECT_FALSE(Enabled(dialog, Column(1, kColumnBudget))) << "a chosen nation is the player's";
        EXPECT_EQ(SendDlgItemMessage(dialog, Column(2, kColumnParticipation), CB_GETCOUNT, 0, 0), 2)
            << "Green: the computer or not taking part";
        Choose(dialog, Column(2, kColumnParticipation), 1); // Green takes no part:
        Click(dialog, kConditionStart);                     // refused while Blue is its ally
        // The offset 2 is Green counted from 0, so this is the box for Green in Blue's column.
        Click(dialog, Column(0, kColumnAlliance + 2));      // Blue parts from Green
        SetDlgItemText(dialog, Column(3, kColumnBudget), "4242");
        Click(dialog, kConditionStart);
    });
    // Returns after the scripted step has closed the dialog. The second argument is 1 on the host
    // and 0 on a joiner, and a result of 1 means the game begins.
    EXPECT_EQ(ShowConditionDialog(nullptr, 1), 1);
    // One box proves that the first start was refused and the second went through without
    // complaint.
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), "不参戦の国と同盟を結んでいます。");
    ASSERT_EQ(IdOf(host.link->sent.back()), TKCMSG_GAMESETTING_NEXT);
    EXPECT_EQ(Nation(1).controller, kControllerNetSlot0);
    EXPECT_EQ(Nation(2).controller, kControllerNetSlot0 + 1);
    EXPECT_EQ(Nation(2).funds, 800);
    EXPECT_STREQ(Nation(2).name, "Bens Red");
    EXPECT_EQ(Nation(3).controller, kControllerAbsent);
    EXPECT_EQ(Nation(4).controller, kControllerComputer);
    GameSettingBlock sent{};
    // In this message the block starts at byte 8, after the id and four more bytes, whereas the
    // joiner's choice follows its id directly at byte 4.
    std::memcpy(&sent, host.link->sent.back().data() + 8, sizeof sent);
    EXPECT_EQ(sent.game.controller[2], kControllerAbsent);
    EXPECT_EQ(sent.game.funds[3], 4242) << "the host's decision on funds travels with the block";
    // Compares all 16 bytes, so what follows the terminator must match as well.
    EXPECT_EQ(std::memcmp(sent.game.names[1], Nation(2).name, 16), 0);
}

// Enter typed in the chat line sends the line: it neither confirms the player's nation nor starts
// the game, whatever was chosen when the person began to type.
TEST_F(ConditionDialog, EnterInTheChatLineSendsItAndStartsNothing) {
    SetNetGame(&host.game);
    InstallConditionHandlers(host.game);
    InstallChatHandler(host.game);
    ScriptDialogStep([&](HWND dialog) {
        // With a nation chosen the start button has something to confirm, so an Enter that reached
        // it would move slotNowEditing from 0 to 1.
        Choose(dialog, Column(0, kColumnParticipation), kTakesPartAsPerson);
        HWND edit = GetDlgItem(dialog, kChatEdit);
        SetDlgItemText(dialog, kChatEdit, "ready?");
        SetFocus(edit);
        // IsDialogMessage is where Windows turns Enter into a press of the default button. Sending
        // the key straight to the edit would bypass that step and prove nothing about it.
        MSG enter{edit, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessage(dialog, &enter));
        ASSERT_FALSE(host.link->sent.empty());
        EXPECT_EQ(IdOf(host.link->sent.back()), TKCMSG_CHATDATA);
        EXPECT_EQ(Text(dialog, kChatEdit), "");
        EXPECT_EQ(host.game.SettingBlock().slotNowEditing, 0) << "the host's turn of the choice goes on";
        EXPECT_EQ(Text(dialog, kConditionStart), "戦闘開始");
        // Nothing here starts the game, so the step has to close the dialog itself.
        Click(dialog, kConditionLeave);
    });
    ShowConditionDialog(nullptr, 1);
}

TEST_F(ConditionDialog, AJoinerChoosesOnItsTurnAndBeginsWithTheHostsFinalSettings) {
    // Ben's game is the current one here; the host has no dialog and acts only through direct
    // calls.
    SetNetGame(&ben.game);
    InstallConditionHandlers(ben.game);
    InstallChatHandler(ben.game);
    // The host's choice arrives before the joiner's dialog opens.
    GameSettingRecord general{};
    general.turnLimit = 30;
    general.partyLimit = 20;
    general.fog = 1;
    PlayerSettingRecord hostChoice{};
    hostChoice.nation = 1;
    hostChoice.budget = 5000;
    std::strcpy(hostChoice.name, "Hanas Blue");
    // This ends the host's turn, so the dialog below opens with the choice already at slot 1.
    ASSERT_EQ(host.game.SetGameSettings(reinterpret_cast<const uint8_t*>(&general), &hostChoice), 0);
    loop.Deliver();
    Dispatch(ben);

    ScriptDialogStep([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, kConditionStatus), "Benさん参加国を選択してください");
        EXPECT_TRUE(Enabled(dialog, kConditionStart));
        EXPECT_FALSE(Enabled(dialog, Column(0, kColumnParticipation))) << "Blue is the host's";
        EXPECT_FALSE(Enabled(dialog, kConditionTurnLimit)) << "the general settings are the host's";
        EXPECT_EQ(Text(dialog, kConditionPartyLimit), "20");
        EXPECT_STREQ(Nation(1).name, "Hanas Blue");
        Choose(dialog, Column(1, kColumnParticipation), kTakesPartAsPerson);
        Click(dialog, kConditionStart); // the host's limits pass the joiner's checks
        ASSERT_EQ(IdOf(ben.link->sent.back()), TKCMSG_GAMESETTING_DONE);
        PlayerSettingRecord sent{};
        std::memcpy(&sent, ben.link->sent.back().data() + 4, sizeof sent);
        // Ben's slot is 1, counted from 0, while his nation is 2, counted from 1.
        EXPECT_EQ(sent.slot, 1);
        EXPECT_EQ(sent.nation, 2);
        EXPECT_FALSE(Enabled(dialog, kConditionStart));

        // A chat line in the dialog is black and shown whoever it was for.
        host.game.SendChat(8, "hello");
        loop.Deliver();
        Dispatch(ben);
        EXPECT_EQ(SendDlgItemMessage(dialog, kChatList, LB_GETCOUNT, 0, 0), 1);

        // The final settings: a damaged block is dropped, the sound one begins the game.
        GameSettingBlock final{};
        // A turn limit of 0 is enough to have the block dropped. It travels the same way as the
        // sound one below, so only the contents make the difference.
        final.game.turnLimit = 0;
        host.game.SendGameSettingNext(final, 7);
        loop.Deliver();
        Dispatch(ben);
        EXPECT_TRUE(IsWindow(dialog)) << "still waiting";
        // Replaces the whole record, per-nation arrays included, so it has to come before the loop
        // that fills them.
        final.game = general;
        const int32_t kinds[4] = {kControllerNetSlot0, kControllerNetSlot0 + 1, kControllerComputer, kControllerAbsent};
        for (int n = 0; n < 4; ++n) {
            final.game.controller[n] = kinds[n];
            // Each nation is allied with itself only, so none is tied to the absent fourth.
            final.game.allianceMask[n] = 1 << n;
            final.game.musicIndex[n] = n;
            final.game.computerLevel[n] = 2;
            final.game.productType[n] = 10;
            // Nation n, counted from 1, ends up with 100 x n, which tells the rows apart in the
            // checks below.
            final.game.funds[n] = 100 * (n + 1);
            std::snprintf(final.game.names[n], 16, "Final %d", n + 1);
        }
        host.game.SendGameSettingNext(final, 7);
        loop.Deliver();
        Dispatch(ben);
    });
    EXPECT_EQ(ShowConditionDialog(nullptr, 0), 1);
    EXPECT_EQ(GetMapHeader()->turnLimit, 30);
    EXPECT_EQ(GetMapHeader()->fogOfWar, 1);
    // Stops before nation 4, which takes no part; only its controller is checked.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Nation(n).funds, 100 * n) << n;
        // Blue was called "Hanas Blue" before, so this also shows that the final block replaces
        // the earlier settings.
        EXPECT_EQ(std::string(Nation(n).name), "Final " + std::to_string(n));
    }
    EXPECT_EQ(Nation(3).controller, kControllerComputer);
    EXPECT_EQ(Nation(4).controller, kControllerAbsent);
}

} // namespace
