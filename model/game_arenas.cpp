/*
 * Owns the zero-filled heap blocks that hold the game's tables and hands out typed pointers into
 * them. AllocGameArenas takes all the blocks or none, then caches the region addresses in gRegion;
 * the Get accessors mostly read that cache, while the Lock accessors work the address out from the
 * block again. Both answer null before a successful allocation and after FreeGameArenas.
 * SetTerrainTypeTable can move the terrain-type pointer to a table outside the blocks.
 */
#include "model/game_arenas.h"

#include <cstdlib>

#include "model/startup_message.h"

namespace {

// Blocks in allocation order; index = allocation number of the test seam.
enum Block { kA, kB, kC, kD, kWork, kProduct, kNetMode, kComments, kBlockCount };
// Entries are matched to Block by position, so a new block needs its size at the same place in
// this list.
constexpr size_t kBlockSize[kBlockCount] = {
    arena::kSizeA,         arena::kSizeB,       arena::kSizeC, arena::kSizeD, arena::kWorkBufferSize,
    arena::kProductTableSize, arena::kNetModeSize, sizeof(MapComments)};

// The owning pointers: FreeGameArenas releases through these, and the addresses in gRegion only
// point into them.
uint8_t* gBlock[kBlockCount] = {};
int gFailAt = -1;

// Cached region pointers.
struct Regions {
    MapHeader* mapHeader;
    SiteRecord* sites;
    NationRecord* nations;
    CellRecord* cells;
    CellExtraLayer* cellExtra;
    ViewCellRecord* viewCells;
    ReachCellRecord* reachGrid;
    uint8_t* reachQueue;
    PlaceLabelRecord* placeLabels;
    LabelRecord* labels;
    PartyRecord* parties;
    TurnStatsRecord* turnStats;
    SettingsRecord* settings;
    WeaponRecord* weapons;
    uint8_t* terrainArea;
    // Not always inside block C: SetTerrainTypeTable replaces it, while terrainArea keeps pointing
    // at the arena's own bytes.
    const TerrainTypeRecord* terrainTable;
    ThinkData* thinkData;
    uint8_t* spare;
    uint8_t* workBuffer;
};
Regions gRegion = {};

uint8_t* Allocate(Block block) {
    // A simulated failure leaves the slot null, just as a failed calloc does. The default of -1
    // matches no block.
    if (gFailAt == static_cast<int>(block)) return nullptr;
    gBlock[block] = static_cast<uint8_t*>(std::calloc(1, kBlockSize[block]));
    return gBlock[block];
}

template <typename T> T* At(Block block, size_t offset) {
    // The null test keeps a missing block from turning into a small non-null address made of the
    // offset alone.
    return gBlock[block] ? reinterpret_cast<T*>(gBlock[block] + offset) : nullptr;
}

} // namespace

// The number stays in force for later allocations until it is set again. With 2, blocks A and B
// are obtained and then released when C fails.
void SetArenaAllocFailure(int allocationNumber) { gFailAt = allocationNumber; }

int AllocGameArenas() {
    // A repeated call drops the old blocks first, so nothing leaks, but pointers handed out
    // earlier become invalid and the table contents are lost.
    FreeGameArenas();
    for (int b = kA; b < kBlockCount; ++b) {
        if (!Allocate(static_cast<Block>(b))) {
            ShowStartupMessage("Memory Error", "ERROR");
            FreeGameArenas();
            return 0;
        }
    }
    // The cache is filled only once all the blocks exist, so a failed allocation never leaves some
    // regions set and others null.
    gRegion.labels = At<LabelRecord>(kA, arena::kLabels);
    gRegion.placeLabels = At<PlaceLabelRecord>(kA, arena::kPlaceLabels);
    gRegion.cells = At<CellRecord>(kA, arena::kCells);
    gRegion.cellExtra = At<CellExtraLayer>(kA, arena::kCellExtra);
    gRegion.mapHeader = At<MapHeader>(kA, arena::kMapHeader);
    gRegion.sites = At<SiteRecord>(kA, arena::kSites);
    gRegion.nations = At<NationRecord>(kA, arena::kNations);
    gRegion.parties = At<PartyRecord>(kB, arena::kParties);
    gRegion.turnStats = At<TurnStatsRecord>(kB, arena::kTurnStats);
    gRegion.weapons = At<WeaponRecord>(kC, arena::kWeapons);
    gRegion.terrainArea = At<uint8_t>(kC, arena::kTerrainArea);
    // Until a table is set from outside, the terrain types are read from the zero-filled area in
    // block C.
    gRegion.terrainTable = reinterpret_cast<const TerrainTypeRecord*>(gRegion.terrainArea);
    gRegion.spare = gBlock[kD];
    gRegion.workBuffer = gBlock[kWork];
    gRegion.viewCells = At<ViewCellRecord>(kA, arena::kViewCells);
    gRegion.reachGrid = At<ReachCellRecord>(kA, arena::kReachGrid);
    gRegion.reachQueue = At<uint8_t>(kA, arena::kReachQueue);
    gRegion.thinkData = At<ThinkData>(kC, arena::kThinkData);
    gRegion.settings = At<SettingsRecord>(kB, arena::kSettings);
    return 1;
}

void FreeGameArenas() {
    // The loop variable is a reference so that the null is stored back into gBlock; a second call
    // then frees only null pointers, which does nothing.
    for (uint8_t*& block : gBlock) {
        std::free(block);
        block = nullptr;
    }
    // This also forgets a table given to SetTerrainTypeTable, which must be given again after the
    // next allocation.
    gRegion = {};
}

uint8_t* LockArenaA() { return gBlock[kA]; }
uint8_t* LockArenaB() { return gBlock[kB]; }
uint8_t* LockArenaC() { return gBlock[kC]; }
uint8_t* LockArenaD() { return gBlock[kD]; }
uint8_t* LockWorkBufferBlock() { return gBlock[kWork]; }

// Each Lock accessor computes its address from the block, so it matches the cached pointer as long
// as the blocks stand.
MapHeader* LockMapHeader() { return At<MapHeader>(kA, arena::kMapHeader); }
// The Unlock functions do nothing: blocks never move, and a pointer stays valid after its unlock
// until FreeGameArenas.
void UnlockMapHeader() {}
MapHeader* GetMapHeader() { return gRegion.mapHeader; }
SiteRecord* LockSiteTable() { return At<SiteRecord>(kA, arena::kSites); }
void UnlockSiteTable() {}
SiteRecord* GetSiteTable() { return gRegion.sites; }
NationRecord* LockNationTable() { return At<NationRecord>(kA, arena::kNations); }
void UnlockNationTable() {}
NationRecord* GetNationTable() { return gRegion.nations; }
CellRecord* LockCellTable() { return At<CellRecord>(kA, arena::kCells); }
void UnlockCellTable() {}
CellRecord* GetCellTable() { return gRegion.cells; }
CellExtraLayer* LockCellExtraLayer() { return At<CellExtraLayer>(kA, arena::kCellExtra); }
void UnlockCellExtraLayer() {}
CellExtraLayer* GetCellExtraLayer() { return gRegion.cellExtra; }
PlaceLabelRecord* LockPlaceLabelTable() { return At<PlaceLabelRecord>(kA, arena::kPlaceLabels); }
PlaceLabelRecord* GetPlaceLabelTable() { return gRegion.placeLabels; }
LabelRecord* LockLabelTable() { return At<LabelRecord>(kA, arena::kLabels); }
LabelRecord* GetLabelTable() { return gRegion.labels; }
PartyRecord* LockPartyTable() { return At<PartyRecord>(kB, arena::kParties); }
void UnlockPartyTable() {}
PartyRecord* GetPartyTable() { return gRegion.parties; }
TurnStatsRecord* LockTurnStatsTable() { return At<TurnStatsRecord>(kB, arena::kTurnStats); }
void UnlockTurnStatsTable() {}
TurnStatsRecord* GetTurnStatsTable() { return gRegion.turnStats; }
WeaponRecord* LockWeaponTable() { return At<WeaponRecord>(kC, arena::kWeapons); }
void UnlockWeaponTable() {}
WeaponRecord* GetWeaponTable() { return gRegion.weapons; }
uint8_t* LockTerrainArea() { return At<uint8_t>(kC, arena::kTerrainArea); }
void UnlockTerrainArea() {}
// May differ from LockTerrainArea, which always answers the area in block C.
const TerrainTypeRecord* GetTerrainTypeTable() { return gRegion.terrainTable; }
uint8_t* LockSpareArena() { return gBlock[kD]; }
void UnlockSpareArena() {}
uint8_t* LockWorkBuffer() { return gBlock[kWork]; }
void UnlockWorkBuffer() {}
uint8_t* GetWorkBuffer() { return gRegion.workBuffer; }
ThinkData* GetThinkData() { return gRegion.thinkData; }
ReachCellRecord* GetReachGrid() { return gRegion.reachGrid; }
uint8_t* GetReachQueueBuffer() { return gRegion.reachQueue; }
ViewCellRecord* GetViewCellTable() { return gRegion.viewCells; }
SettingsRecord* GetSettingsRecord() { return gRegion.settings; }
// The product, network-mode and comment blocks each hold one region starting at byte 0, so these
// three accessors cast the block pointer and need no entry in gRegion.
ProductTypeRecord* GetProductTypeTable() { return reinterpret_cast<ProductTypeRecord*>(gBlock[kProduct]); }
NetModeRecord* GetNetModeRecord() { return reinterpret_cast<NetModeRecord*>(gBlock[kNetMode]); }
MapComments* GetMapComments() { return reinterpret_cast<MapComments*>(gBlock[kComments]); }

// Only the pointer is kept, so the table must outlive its use here; block C is not written.
void SetTerrainTypeTable(const TerrainTypeRecord* table) { gRegion.terrainTable = table; }

CellRecord* GetCellPtr(int x, int y) {
    // Testing the cached pointer first makes a call before allocation answer null too.
    if (!gRegion.cells || x < 0 || y < 0 || x >= kMapGrid || y >= kMapGrid) return nullptr;
    // Cells lie row by row: with 64 cells to a row, hex (3, 2) is entry 2 * 64 + 3 = 131.
    return gRegion.cells + y * kMapGrid + x;
}
