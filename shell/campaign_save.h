#pragma once
// A campaign is saved as a pair: its record file (base + ".vqc": a 16-byte header "VQCAMP1",
// kind byte 5, then 1,364 zero bytes) and its game file (base + ".vqf": the game image with
// kind byte 5). Both are written beside their targets first and put in place only when both are
// complete, so a failed save leaves the previous pair as it was and no half pair.
#include <cstddef>
#include <string>

inline constexpr size_t kCampaignRecordSize = 1380;

// 1 when both files were written. An existing record asks before it is replaced (22107); a
// refusal stops with 0 and no message. A failure shows 22003 and answers 0.
int SaveCampaign(const std::string& base);
