#pragma once
// The windows of the person at this machine, shown during their nation's turn and hidden while
// another nation moves. Defined by the shell's window table.

void ShowPlayerWindows(int show);
