#pragma once
// The computer player's think-command image, loaded whole from "THINKCMD.PRM".
#include <cstddef>
#include <cstdint>

inline constexpr int kThinkCommandMax = 64;
inline constexpr size_t kThinkListOffset = 768;

#pragma pack(push, 1)
struct ThinkCommandRecord {
    uint8_t letter;             // 'A' to 'Z'; 0 ends the list
    uint8_t repeat;             // passes over the nation's slots; 0 counts as 256
    uint8_t param[3];           // meaning depends on the letter
    uint8_t spare;
};
static_assert(sizeof(ThinkCommandRecord) == 6);

struct ThinkData {
    uint8_t unused[kThinkListOffset];           // present in the file, never read
    ThinkCommandRecord commands[kThinkCommandMax];
};
static_assert(sizeof(ThinkData) == 1152);
static_assert(offsetof(ThinkData, commands) == 768);
#pragma pack(pop)
