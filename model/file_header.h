#pragma once
// The 16-byte header in front of every data file.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct FileHeader {
    char magic[8];              // seven characters and a NUL
    uint8_t kind;               // 0 map and work files, 4 saved game, 5 campaign save
    uint8_t writtenByHeader;    // 1 when written by the header writer
    uint8_t unread[4];          // written as zeros
    uint8_t accessorMark;       // 101 in files written by the map accessor
    uint8_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(FileHeader) == 16);
static_assert(offsetof(FileHeader, kind) == 8 && offsetof(FileHeader, accessorMark) == 14);

// Magic of each file kind 0 to 5.
inline constexpr const char* kFileMagic[6] = {"TQMAP20", "TQGAME2", "VQCAMP1", "VQWPNIN", "VQPRDCT", "VQTMPMP"};
enum FileKind { kMapFile = 0, kGameFile = 1, kCampaignFile = 2, kWeaponFile = 3, kProductFile = 4, kWorkFile = 5 };
