#pragma once
// The condition dialog 121 "条件設定" of a game on this machine: the general settings and the four
// nation columns of the network condition dialog without its chat, with the mini-map preview and
// the program's logo; and the map-choice placeholder 113 "マップ選択（仮）".
#include "platform/win_types.h"

// The local condition dialog in `mode` (0 normal, 1 view only). 1 when the settings were
// checked and written into the game (or the dialog could not fill itself: nothing changed);
// 0 when cancelled (nothing changed).
int ShowLocalConditionDialog(HWND owner, int mode);
// Dialog 113: 1 for OK, 0 for Cancel.
int ShowMapSelectDialog(HWND owner);
