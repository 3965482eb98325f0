#pragma once
// The commander-rank table of a campaign: eleven 56-byte records in the program's resources
// (custom resource type 501, id 7002), written by the data-set builder and read by the campaign
// screens.
#include <cstddef>
#include <cstdint>

inline constexpr int kCommanderRankCount = 11;
inline constexpr int kRankBranchCount = 20;
inline constexpr int kRankNationalityCount = 16;
inline constexpr int kCommanderRankResourceType = 501;
inline constexpr int kCommanderRankResourceId = 7002;

#pragma pack(push, 1)
struct CommanderRankRecord {
    char name[16];
    uint8_t maxParties;
    uint8_t newness;                              // 0 to 3
    uint16_t promotionPoints;
    uint8_t branches[kRankBranchCount];           // 1 = allowed
    uint8_t nationalities[kRankNationalityCount]; // 1 = allowed
};
#pragma pack(pop)
static_assert(sizeof(CommanderRankRecord) == 56);
static_assert(offsetof(CommanderRankRecord, promotionPoints) == 18 && offsetof(CommanderRankRecord, branches) == 20);
static_assert(offsetof(CommanderRankRecord, nationalities) == 40);
