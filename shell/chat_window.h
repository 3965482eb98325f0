#pragma once
// The chat of a network game: the modeless chat window (dialog 148, the child window WIN_CHAT)
// and the same controls inside the condition dialog 106, which takes the incoming lines while it
// is open. Both send with Enter or "↑" and empty the edit with Esc.
#include "platform/win_types.h"

class NetGame;
struct ChatMessage;
struct DRAWITEMSTRUCT;

// Controls of the chat (in dialogs 148 and 106).
inline constexpr int kChatList = 3062;
inline constexpr int kChatRecipientFirst = 3064; // 3064 to 3067: Blue, Red, Green, Yellow
inline constexpr int kChatEdit = 3068;
inline constexpr int kChatSend = 3069;

// Makes the chat window (for the window table).
HWND CreateChatWindow(HWND owner);
// Incoming lines go to that dialog's list (dialog 106 while it is open), or to the chat window.
void BindChatToDialog(HWND dialog);
// An incoming line (event 12). Without a bound dialog it is shown only when it is addressed to a
// nation played by a person here, opening the chat window when it is closed. 1 when shown.
int AddChatLine(const ChatMessage& message);
// The edit's line to the checked recipients; the edit is emptied.
void SendChatLine(HWND dialog);
// The chat controls of the dialog: list, edit and send button follow `enable`; the recipient
// boxes are checked and enabled as DecideChatEnabling says.
void EnableChat(HWND dialog, int enable, int mode);
// Prepares the controls of a dialog that carries the chat: the edit limited to 60 bytes and
// subclassed (Enter presses 1, Esc presses 2), the list's column width.
void PrepareChatControls(HWND dialog);
// The chat commands of a dialog (`from` the control that sent it): 1 and 3069 send, 2 from the
// edit's Esc empties it. True when the command was the chat's.
bool HandleChatCommand(HWND dialog, int id, HWND from);
// Draws a line of list 3062 (black in the condition dialog).
void DrawChatLine(const DRAWITEMSTRUCT* item, bool conditionDialog);
// The chat's handler of event 12 on the manager.
void InstallChatHandler(NetGame& game);
