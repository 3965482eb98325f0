#pragma once
// The map or game of a network game before its settings: the host's choice of the file (checked
// to seat every player), its transfer while the wait dialog 10007 watches the joiners confirm,
// and a joiner's installation of what arrived as its "temp.vez".
#include <string>

#include "platform/win_types.h"

class NetGame;

// Host: the map choice and its transfer; 1 when every joiner installed it (the settings turn
// was announced), else 0 after leaving the network game.
int SelectNetMap(HWND owner);
// The same with the map at `path` (UTF-8), as if chosen in the open dialog: one try.
int SendNamedNetMap(HWND owner, const std::string& path);
// The transfer's progress (event 15) and the joiners' confirmations (event 16).
void InstallTransferHandlers(NetGame& game);
// Where a joiner keeps the map or game it received.
std::string ReceivedMapPath();
