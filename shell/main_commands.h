#pragma once
// The main frame's commands: menu items, accelerators of table 300 and the tool window's buttons.
#include "platform/win_types.h"

// Runs command `id` (lParam: the command's argument, as 2009's "close without asking").
// Commands whose windows or dialogs this build lacks do nothing.
void OnMainCommand(HWND frame, int id, LPARAM lparam);
// The window-table index a toggle command shows or hides; -1 for any other command.
int ToggledWindowOfCommand(int id);
