#pragma once
// The game-state blocks: every table of the game lives at a fixed place inside a few blocks
// allocated once at start-up. Accessors answer cached pointers that never change until exit.
#include <cstddef>
#include <cstdint>

#include "model/grid_records.h"
#include "model/map_records.h"
#include "model/party_record.h"
#include "model/product_type_record.h"
#include "model/think_data.h"
#include "model/turn_stats_record.h"
#include "model/weapon_records.h"

struct LabelRecord;    // labels
struct SettingsRecord; // settings
struct NetModeRecord;  // network mode

// Five NUL-padded texts of 512 bytes shown with a map.
struct MapComments {
    char texts[5][512];
};
static_assert(sizeof(MapComments) == 2560);

// Sizes and region offsets of the blocks. Map and game images copy whole regions, so the
// order and sizes are fixed.
namespace arena {
inline constexpr size_t kSizeA = 222196;
inline constexpr size_t kSizeB = 74188;
inline constexpr size_t kSizeC = 183886;
inline constexpr size_t kSizeD = 1364;
inline constexpr size_t kWorkBufferSize = 1048576;
inline constexpr size_t kProductTableSize = 1748;
inline constexpr size_t kNetModeSize = 1646;
inline constexpr size_t kLabelRecordSize = 98;
inline constexpr size_t kSettingsRecordSize = 2852;

inline constexpr size_t kMapHeader = 0;
inline constexpr size_t kSites = kMapHeader + sizeof(MapHeader);
inline constexpr size_t kNations = kSites + kSiteCount * sizeof(SiteRecord);
inline constexpr size_t kCells = kNations + kNationCount * sizeof(NationRecord);
inline constexpr size_t kCellExtra = kCells + kMapGrid * kMapGrid * sizeof(CellRecord);
inline constexpr size_t kViewCells = kCellExtra + sizeof(CellExtraLayer);
inline constexpr size_t kReachGrid = kViewCells + kMapGrid * kMapGrid * sizeof(ViewCellRecord);
inline constexpr size_t kReachQueue = kReachGrid + kMapGrid * kMapGrid * sizeof(ReachCellRecord);
inline constexpr size_t kPlaceLabels = kReachQueue + kReachQueueBytes;
inline constexpr size_t kLabels = kPlaceLabels + kPlaceLabelCount * sizeof(PlaceLabelRecord);
static_assert(kSites == 1668 && kNations == 38148 && kCells == 38628 && kCellExtra == 128740);
static_assert(kViewCells == 132836 && kReachGrid == 173796 && kReachQueue == 206564);
static_assert(kPlaceLabels == 214756 && kLabels == 216316 && kLabels + 60 * kLabelRecordSize == kSizeA);

inline constexpr size_t kParties = 0;
inline constexpr size_t kTurnStats = kParties + kPartyCount * sizeof(PartyRecord);
inline constexpr size_t kSettings = kTurnStats + kNationCount * kTurnStatsTurns * sizeof(TurnStatsRecord);
static_assert(kTurnStats == 57600 && kSettings == 71336 && kSettings + kSettingsRecordSize == kSizeB);

inline constexpr size_t kWeapons = 0;
inline constexpr size_t kTerrainArea = kWeapons + kWeaponCount * sizeof(WeaponRecord);
inline constexpr size_t kThinkData = kTerrainArea + kTerrainTypeCount * sizeof(TerrainTypeRecord);
static_assert(kTerrainArea == 180670 && kThinkData == 182734 && kThinkData + sizeof(ThinkData) == kSizeC);
static_assert(kProductTableSize == kProductTypeCount * sizeof(ProductTypeRecord));

inline constexpr size_t kLabelCount = 60;
} // namespace arena

// Allocates every block, zero-filled. 1 on success; 0 after "Memory Error" and a full release.
int AllocGameArenas();
// Releases whatever was allocated and clears every pointer; safe after a partial allocation.
void FreeGameArenas();
// Test seam: the allocation with this number (0 = arena A, 1 = B, 2 = C, ...) fails; -1 none.
void SetArenaAllocFailure(int allocationNumber);

// Arena base addresses (locked on first use, cached afterwards).
uint8_t* LockArenaA();
uint8_t* LockArenaB();
uint8_t* LockArenaC();
uint8_t* LockArenaD();
uint8_t* LockWorkBufferBlock();

// Region accessors: Lock answers the arena base plus the region offset, its Unlock partner
// keeps the arena locked, Get answers the pointer cached at start-up.
MapHeader* LockMapHeader();
void UnlockMapHeader();
MapHeader* GetMapHeader();
SiteRecord* LockSiteTable();
void UnlockSiteTable();
SiteRecord* GetSiteTable();
NationRecord* LockNationTable();
void UnlockNationTable();
NationRecord* GetNationTable();
CellRecord* LockCellTable();
void UnlockCellTable();
CellRecord* GetCellTable();
CellExtraLayer* LockCellExtraLayer();
void UnlockCellExtraLayer();
CellExtraLayer* GetCellExtraLayer();
PlaceLabelRecord* LockPlaceLabelTable();
PlaceLabelRecord* GetPlaceLabelTable();
LabelRecord* LockLabelTable();
LabelRecord* GetLabelTable();
PartyRecord* LockPartyTable();
void UnlockPartyTable();
PartyRecord* GetPartyTable();
TurnStatsRecord* LockTurnStatsTable();
void UnlockTurnStatsTable();
TurnStatsRecord* GetTurnStatsTable();
WeaponRecord* LockWeaponTable();
void UnlockWeaponTable();
WeaponRecord* GetWeaponTable();
uint8_t* LockTerrainArea();
void UnlockTerrainArea();
const TerrainTypeRecord* GetTerrainTypeTable();
uint8_t* LockSpareArena();
void UnlockSpareArena();
uint8_t* LockWorkBuffer();
void UnlockWorkBuffer();
uint8_t* GetWorkBuffer();
ThinkData* GetThinkData();
ReachCellRecord* GetReachGrid();
uint8_t* GetReachQueueBuffer();
ViewCellRecord* GetViewCellTable();
SettingsRecord* GetSettingsRecord();
ProductTypeRecord* GetProductTypeTable();
NetModeRecord* GetNetModeRecord();
MapComments* GetMapComments();

// Points the terrain-table pointer at the given constant table (done by the data-file load).
void SetTerrainTypeTable(const TerrainTypeRecord* table);

// The cell of hex (x, y); nullptr when x or y is outside 0..63 or the blocks are not allocated.
CellRecord* GetCellPtr(int x, int y);
