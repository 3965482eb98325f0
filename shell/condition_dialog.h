#pragma once
// The condition dialog 106 "条件設定" of a network game: every machine chooses its nation in slot
// order (the host first), each choice going to the host, which sends the collected settings to
// everybody and hands the turn on; when all have chosen the host decides the nations nobody
// took, sets the general conditions and starts the game with the final settings (messages 7, 8
// and 9). The chat runs inside the dialog while it is open.
#include "platform/win_types.h"

class NetGame;

inline constexpr int kConditionStart = 20001;  // "戦闘開始", then "戦場へ"
inline constexpr int kConditionLeave = 20002;
inline constexpr int kConditionStatus = 3060;

// Runs the dialog on the host (1) or a joiner (0). 1 when the game begins on this machine (the
// final settings stand in the game state and TKWM_NET_BEGIN_GAME went to the main frame), 0 when
// the player left (the network game is left).
int ShowConditionDialog(HWND owner, int host);
// The handlers of the setting turn (events 7, 8 and 9) on the manager; a block that comes
// before the dialog opens is applied when it opens.
void InstallConditionHandlers(NetGame& game);
