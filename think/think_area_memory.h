#pragma once
// The area memory: the map cut into 64 areas of 8 x 8 hexes, counting per area the strength and
// parties of each nation and the sites of each owner, and the area each nation holds best.
#include <cstddef>
#include <cstdint>

inline constexpr int kThinkAreaCount = 64;
inline constexpr int kThinkAreaSide = 8;

#pragma pack(push, 1)
struct ThinkAreaRecord {
    uint16_t strength[4];       // summed strength of nations 1..4
    uint8_t unused8[2];
    uint8_t parties[4];         // parties of nations 1..4
    uint8_t unused14;
    uint8_t byClass[4][53];     // per nation, parties by weapon target class (columns 0..5 used)
    uint8_t unused227[52];
    uint8_t sites[5];           // sites of owner 0..4
    uint8_t unused284[9];
};
#pragma pack(pop)
static_assert(sizeof(ThinkAreaRecord) == 293);
static_assert(offsetof(ThinkAreaRecord, parties) == 10 && offsetof(ThinkAreaRecord, byClass) == 15);
static_assert(offsetof(ThinkAreaRecord, sites) == 279);
static_assert(sizeof(ThinkAreaRecord) * kThinkAreaCount == 18752);

// The area of hex (x, y) on the grid: (y / 8) x 8 + x / 8.
inline int ThinkAreaIndex(int x, int y) {
    return (y / kThinkAreaSide) * kThinkAreaSide + x / kThinkAreaSide;
}

// Allocates the block once (1 also when it exists); 0 when the allocation fails.
int AllocThinkMemory();
// Frees the block; 0 when there was none.
int FreeThinkMemory();
// The 64 records, nullptr before AllocThinkMemory.
ThinkAreaRecord* GetThinkAreaTable();
// Zeroes the block and sets every target-area entry to 255, 255.
void ClearAreaMemory();
// Clears, then counts every site with an owner 0..4 and every party with strength on the grid.
void CountAreaMemory();
// The centre of the area holding most parties of the thinking nation (ties: top-left hex strictly
// nearer the target HQ), stored as its target-area entry: x in the low half, y in the high half;
// 255, 255 when it has no party on the map.
uint32_t FindBestOwnArea();
// Target-area entry 1..5, packed as FindBestOwnArea answers it; 255, 255 for another index.
uint32_t GetTargetArea(int index);
