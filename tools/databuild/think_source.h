#pragma once
// The think-command image ("THINKCMD.PRM") built from the think-command source.
//
// One command per line: "LETTER REPEAT B2 B3 B4", the letter 'A' to 'Z', the repeat count
// (0 counts as 256 passes) and the three parameter bytes, each 0 to 255. At most 63 commands,
// so that a zero letter always ends the list inside its 64 records. Bytes 0 to 767 stay zero.
#include <string>

#include "model/think_data.h"

ThinkData BuildThinkData(const std::string& text, const std::string& sourceName);
