#pragma once
// The small modeless box 10009 "他のマシンで動作中です。" a person sees when clicking the map while
// another machine of a network game is still applying an action: made once, shown again each
// time, hidden by its 500 ms timer as soon as nothing is busy or the session is gone.
#include "platform/win_types.h"

// Shows the box over `owner` (1) or nothing (0): in a game on this machine, while nothing is
// busy, and on a joiner once the host has answered its last phase end.
int ShowNetWaitDialog(HWND owner);
// The box, or null before it was first shown (for tests).
HWND GetNetWaitDialog();
