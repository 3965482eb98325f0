/*
 * Runs the chat of a network game in two hosts, its own modeless dialog and another dialog that
 * carries the same controls. An incoming chat event is checked for size, copied into a message and
 * handed to AddChatLine, which picks the list that shows it. Typed text goes from the subclassed
 * edit through the command handler to the session's SendChat. The two dialog handles and the
 * edit's former procedure are shared file state, so a host must call PrepareChatControls before
 * Enter and Esc work in its edit.
 */
#include "shell/chat_window.h"

#include <cstring>
#include <string>

#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "net/chat_lines.h"
#include "net/net_game.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/nation_predicates.h"
#include "rules/own_nation.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "shell/window_points.h"

namespace {

constexpr char kChatTemplate[] = "148";
constexpr int kFrameBox = 3559;
constexpr int kColumnWidth = 60;
constexpr int kFontHeight = 12;
// COLORREF holds blue, green, red from the high byte down, so this is red 0x96, green 0xE0, blue
// 0xFF, a light blue.
constexpr COLORREF kSelectedBackground = 0xFFE096;
constexpr COLORREF kBackground = 0xFFFFFF;

HWND gBound = nullptr;  // dialog 106 while it is open
HWND gChat = nullptr;   // the chat window
HFONT gFont = nullptr;  // its font
// The procedure an edit had before it was subclassed. One value serves both hosts, so their edits
// must have had the same one.
WNDPROC gEditProc = nullptr;

bool PlayedHere(int nation) { return IsHumanNation(nation) != 0; }

// The edit: Enter and Esc become commands 1 and 2 of its dialog; commands sent to it are swallowed.
LRESULT ChatEditProc(HWND edit, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The edit's handle travels as lParam, which lets HandleChatCommand tell Esc in the edit from
    // the dialog's own cancel.
    if (msg == WM_KEYDOWN && (wparam == VK_RETURN || wparam == VK_ESCAPE)) {
        SendMessage(GetParent(edit), WM_COMMAND, wparam == VK_RETURN ? IDOK : IDCANCEL, reinterpret_cast<LPARAM>(edit));
        return 0;
    }
    // The character message of the same keystroke still follows the key-down, and is dropped so
    // that the edit does not act on it.
    if (msg == WM_CHAR && (wparam == '\r' || wparam == 0x1B)) return 0;
    if (msg == WM_COMMAND) return 0;
    return CallWindowProc(gEditProc, edit, msg, wparam, lparam);
}

INT_PTR ChatDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        gFont = CreateGothicFont(kFontHeight);
        PrepareChatControls(dialog);
        // Set while CreateDialogParam is still running, so AddChatLine can use the handle as soon
        // as the window table has made the window.
        gChat = dialog;
        RestoreWindowPoint(dialog, WIN_CHAT);
        return TRUE;
    case WM_SHOWWINDOW:
        // EnableChat checks all four recipient boxes, so showing the window also resets the choice
        // of recipients.
        if (wparam == 1) EnableChat(dialog, 1, 0);
        return FALSE;
    case TKWM_CHAT_ENABLE: EnableChat(dialog, static_cast<int>(wparam), static_cast<int>(lparam)); return TRUE;
    case TKWM_CHAT_CLOSE:
        SaveWindowPoint(WIN_CHAT);
        DestroyWindow(dialog);
        return TRUE;
    // When the toggle closes the chat, the table sends TKWM_CHAT_CLOSE back here, then clears its
    // slot and open flag and records the closed state.
    case WM_CLOSE: ToggleChildWindow(WIN_CHAT); return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTCHARS;
    case WM_COMMAND: HandleChatCommand(dialog, LOWORD(wparam), reinterpret_cast<HWND>(lparam)); return TRUE;
    case WM_DRAWITEM:
        if (wparam == kChatList) DrawChatLine(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), false);
        return TRUE;
    case WM_DESTROY:
        if (gFont) DeleteObject(gFont);
        gFont = nullptr;
        gChat = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

// The list lines of a message into the list, the last one selected.
void AddLines(HWND list, const char* text) {
    RECT client{};
    GetClientRect(list, &client);
    for (const std::string& line : SplitChatLine(text, client.right - client.left))
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    // Selecting the last line also scrolls it into view: with 3 lines, index 2. An empty list or
    // an error count is skipped.
    if (count > 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
}

} // namespace

HWND CreateChatWindow(HWND owner) { return CreateDialogParam(nullptr, kChatTemplate, owner, ChatDlgProc, 0); }

void BindChatToDialog(HWND dialog) { gBound = dialog; }

int AddChatLine(const ChatMessage& message) {
    // The extra zero byte terminates a text that fills the whole field of the message.
    char text[sizeof message.text + 1] = {};
    std::memcpy(text, message.text, sizeof message.text);
    HWND target = gBound;
    if (target == nullptr) {
        if (!IsChatLineForHere(message.recipients, PlayedHere)) return 0;
        // Reached only without a live chat window, so the toggle opens one, and its WM_INITDIALOG
        // sets gChat before the next line reads it. If creation fails, gChat stays null and 0 is
        // returned.
        if (gChat == nullptr || !IsWindow(gChat)) ToggleChildWindow(WIN_CHAT);
        target = gChat;
    }
    if (target == nullptr) return 0;
    AddLines(GetDlgItem(target, kChatList), text);
    return 1;
}

void SendChatLine(HWND dialog) {
    // At most 60 bytes, cut before a character that would not fit whole.
    char typed[256] = "";
    GetDlgItemText(dialog, kChatEdit, typed, sizeof typed);
    // For example, 59 single-byte characters and then a two-byte one give 59, since the pair would
    // end at byte 61.
    const std::string text(typed, Cp932CutLength(typed, kChatEditBytes));
    uint16_t recipients = 0;
    // Box n sets bit n: with the first and third boxes checked the mask is 1 | 4 = 5.
    for (int n = 0; n < 4; ++n)
        if (IsDlgButtonChecked(dialog, kChatRecipientFirst + n) == BST_CHECKED) recipients = static_cast<uint16_t>(recipients | (1u << n));
    if (NetGame* game = GetNetGame()) game->SendChat(recipients, text.c_str());
    SetDlgItemText(dialog, kChatEdit, "");
}

void EnableChat(HWND dialog, int enable, int mode) {
    bool current[4];
    // Read before anything is changed, because the decision takes the present state of the boxes
    // as input.
    for (int n = 0; n < 4; ++n) current[n] = IsWindowEnabled(GetDlgItem(dialog, kChatRecipientFirst + n)) != FALSE;
    const ChatEnabling e = DecideChatEnabling(enable != 0, mode, GetNationTable(), GetOwnNationIndex(), current);
    for (int id : {kChatList, kFrameBox, kChatEdit, kChatSend})
        if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, e.controls ? TRUE : FALSE);
    for (int n = 0; n < 4; ++n) {
        // Boxes that end up disabled are checked too, and SendChatLine tests only the check, so
        // they still count as recipients.
        CheckDlgButton(dialog, kChatRecipientFirst + n, BST_CHECKED);
        EnableWindow(GetDlgItem(dialog, kChatRecipientFirst + n), e.boxes[n] ? TRUE : FALSE);
    }
}

void PrepareChatControls(HWND dialog) {
    SendDlgItemMessage(dialog, kChatList, LB_SETCOLUMNWIDTH, kColumnWidth, 0);
    HWND edit = GetDlgItem(dialog, kChatEdit);
    SendMessage(edit, EM_LIMITTEXT, kChatEditBytes, 0);
    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLong(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(ChatEditProc)));
    // On a second call for the same edit the previous procedure is ChatEditProc itself. Storing it
    // would make that procedure call itself without end.
    if (previous != ChatEditProc) gEditProc = previous;
}

bool HandleChatCommand(HWND dialog, int id, HWND from) {
    if (id == IDOK || id == kChatSend) {
        SendChatLine(dialog);
        return true;
    }
    if (id == IDCANCEL && from != nullptr && from == GetDlgItem(dialog, kChatEdit)) {
        SetDlgItemText(dialog, kChatEdit, "");
        return true;
    }
    return false;
}

void DrawChatLine(const DRAWITEMSTRUCT* item, bool conditionDialog) {
    // An empty list asks for its focus cue with item -1. There is no text to fetch, so this
    // returns before LB_GETTEXT.
    if (item->itemID == static_cast<UINT>(-1)) {
        DrawFocusRect(item->hDC, &item->rcItem);
        return;
    }
    if (item->itemAction == ODA_FOCUS) {
        if (!(item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
        return;
    }
    char text[128] = "";
    SendMessage(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text));
    const int slot = ChatLineSlot(text);
    const NetGame* game = GetNetGame();
    // 255 is passed on when the text yields no slot or no session exists.
    const int nation = slot >= 0 && game != nullptr ? game->GetSlotNationIndex(slot) : 255;
    HBRUSH brush = CreateSolidBrush((item->itemState & ODS_SELECTED) ? kSelectedBackground : kBackground);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    const RECT& r = item->rcItem;
    // The first byte of a line is left out of the drawing: "1abc" would appear as "abc".
    DrawTextInRect(item->hDC, r.left + 2, r.top, r.right, r.bottom, text[0] ? text + 1 : text, kFontHeight, 1,
                   ChatLineColor(nation, conditionDialog), DT_LEFT);
}

void InstallChatHandler(NetGame& game) {
    game.SetEventHandler(TKCMSG_CHATDATA, [](const NetEvent& e) {
        ChatMessage message{};
        // The payload is copied over the whole structure, so one of any other size is dropped.
        if (e.payload.size() != sizeof message) return;
        std::memcpy(&message, e.payload.data(), sizeof message);
        AddChatLine(message);
    });
}
