// The chat window of a network game on managers joined in memory: which incoming lines it shows
// and whether they open it, a long line in two parts, and the edit's Enter and Esc.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/game_arenas.h"
#include "net/game_setting_block.h"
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
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "tests/shell/support/setting_dialog_support.h"
#include "tests/shell/support/temp_program_folder.h"

namespace {

int32_t IdOf(const std::vector<uint8_t>& message) {
    int32_t id;
    std::memcpy(&id, message.data(), 4);
    return id;
}

class ChatWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadNewTestGame()); // Blue is played by a person here, Red by the computer
        loop.Deliver();
        loop.DispatchAll();
        SetNetGame(&host.game);
        InstallChatHandler(host.game);
        SetChildWindowPart(WIN_CHAT, ChildWindowPart{nullptr, CreateChatWindow, nullptr});
        host.game.SettingBlock().players[1].nation = 2;
    }
    void TearDown() override {
        CloseChildWindow(WIN_CHAT);
        SetChildWindowPart(WIN_CHAT, ChildWindowPart{});
        SetNetGame(nullptr);
        FreeGameArenas();
    }
    // Ben's line to the recipients, handed to the host's window thread.
    void FromBen(uint16_t recipients, const char* utf8) {
        ben.game.SendChat(recipients, Utf8ToCp932(utf8).c_str());
        loop.Deliver();
        while (host.game.PendingEvents() > 0) host.game.DispatchNetEvent();
    }
    LRESULT Lines() { return SendDlgItemMessage(GetChildWindow(WIN_CHAT), kChatList, LB_GETCOUNT, 0, 0); }

    TempProgramFolder program_{"chat-window"};
    NetLoop loop;
    NetLoop::Machine& host = loop.Host("Hana");
    NetLoop::Machine& ben = loop.Join("Ben");
};

TEST_F(ChatWindow, ALineForAPersonHereOpensTheWindowAndOneForOthersDoesNot) {
    FromBen(2 | 4, "for Red and Green");
    EXPECT_FALSE(IsChildWindow(WIN_CHAT)) << "nobody here plays Red or Green";
    FromBen(1, "for Blue");
    ASSERT_TRUE(IsChildWindow(WIN_CHAT));
    EXPECT_EQ(Lines(), 1);
    // 60 bytes after "1Ben>" do not fit the list: two lines, both Ben's (the slot digit leads each).
    FromBen(1, "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ");
    ASSERT_EQ(Lines(), 3);
    char line[128] = "";
    SendDlgItemMessage(GetChildWindow(WIN_CHAT), kChatList, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(line[0], '1');
    EXPECT_EQ(SendDlgItemMessage(GetChildWindow(WIN_CHAT), kChatList, LB_GETCURSEL, 0, 0), 2) << "the last line selected";
}

TEST_F(ChatWindow, EnterSendsTheLineToTheCheckedBoxesAndEscEmptiesTheEdit) {
    ToggleChildWindow(WIN_CHAT);
    HWND chat = GetChildWindow(WIN_CHAT);
    ASSERT_NE(chat, nullptr);
    HWND edit = GetDlgItem(chat, kChatEdit);
    CheckDlgButton(chat, kChatRecipientFirst + 2, BST_UNCHECKED);
    SetDlgItemText(chat, kChatEdit, "advance");
    const size_t sent = host.link->sent.size();
    SendMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(host.link->sent.size(), sent + 1);
    ASSERT_EQ(IdOf(host.link->sent.back()), TKCMSG_CHATDATA);
    ChatMessage message{};
    std::memcpy(&message, host.link->sent.back().data(), sizeof message);
    EXPECT_EQ(message.recipients, 1 | 2 | 8);
    EXPECT_STREQ(message.text, "0Hana>advance");
    EXPECT_EQ(Text(chat, kChatEdit), "");
    SetDlgItemText(chat, kChatEdit, "never mind");
    SendMessage(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Text(chat, kChatEdit), "");
    EXPECT_EQ(host.link->sent.size(), sent + 1);
    EXPECT_TRUE(IsWindow(chat)) << "Esc in the edit does not close the window";

    // A text past the edit's 60 bytes (set from outside) goes cut before a character that would
    // not fit whole: 1 + 29 double-byte characters, not half of the 30th.
    std::string longText = "x";
    for (int i = 0; i < 35; ++i) longText += Utf8ToCp932("あ");
    SetDlgItemText(chat, kChatEdit, longText.c_str());
    SendMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
    std::memcpy(&message, host.link->sent.back().data(), sizeof message);
    EXPECT_EQ(std::string(message.text), "0Hana>" + longText.substr(0, 59));
}

} // namespace
