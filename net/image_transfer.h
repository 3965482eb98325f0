#pragma once
// The map or game a network host sends before the settings, and its installation on a joiner:
// the host reads the chosen file into its own game (a map also rebuilt for a new game) and
// codes the image; the joiner decodes what arrived, installs it only when it has exactly the
// kind's size and passes every check a file load makes, and keeps it as its current file.
#include <optional>
#include <string>

#include "net/file_transfer.h"

// Host: reads the map (or, for a game file, the game) at `path` into the game and makes its
// transfer from slot 0. Nothing when the file cannot be read or is refused.
std::optional<OutgoingTransfer> ReadImageForTransfer(const char* path, bool gameFile);

// Joiner: installs the completed transfer in `record` (a map rebuilt as a new game's) and keeps
// the image as it came in the file `path` (written safely, as every file). The kind installed (1 map, 4 game), or 0 when the data
// did not decode to one image of its kind or the image failed its checks (the game is then
// unchanged), or when the file could not be written.
int InstallReceivedImage(const TransferReceiveRecord& record, const std::string& path);
