#pragma once
// The commander-rank table (custom resource type 501, id 7002) built from its source.
//
// One block per rank, "[rank N]" with N 0 to 10, every rank given:
//   name           UTF-8, at most 16 bytes in Shift-JIS
//   parties        the largest number of parties the commander may hold, 1 to 200
//   newness        the newness grade 0 to 3 of the weapons allowed
//   points         promotion points needed, 0 to 65535
//   branches       the producible branches allowed, numbers 0 to 19, or none
//   nationalities  the producible nationalities allowed, numbers 0 to 15, or none
#include <string>
#include <vector>

#include "model/commander_rank_record.h"

// Where the platform layer's custom-resource lookup finds the table, within the program folder.
inline constexpr const char* kCommanderRankFileName = "resources/custom/501/7002.bin";

std::vector<CommanderRankRecord> BuildCommanderRanks(const std::string& text, const std::string& sourceName);
