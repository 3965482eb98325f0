#pragma once
// The map file (".vez"), the game file (".zoz") and the map editor's work file: fixed-size images
// of the game-state tables laid one after the other behind the 16-byte file header.
#include <cstddef>
#include <cstdint>

#include "model/file_header.h"
#include "model/game_arenas.h"

inline constexpr int kCellCount = kMapGrid * kMapGrid;
inline constexpr int kTurnStatsCount = kNationCount * kTurnStatsTurns;
inline constexpr int kEditorLayers = 12;

#pragma pack(push, 1)
// The map file: header, comments and the map's tables in file order.
struct MapImage {
    FileHeader header;
    MapComments comments;
    MapHeader mapHeader;
    SiteRecord sites[kSiteCount];
    NationRecord nations[kNationCount];
    CellRecord cells[kCellCount];          // row-major: hex (x, y) is cells[y * 64 + x]
    CellExtraLayer cellExtra;
    PlaceLabelRecord placeLabels[kPlaceLabelCount];
    PartyRecord parties[kPartyCount];
};

// The game file: a map image followed by the turn statistics.
struct GameImage {
    MapImage map;
    TurnStatsRecord turnStats[kTurnStatsCount];
};

// The map editor's word arrays, stored after the map image in its work file.
struct EditorWords {
    uint16_t overlay[kCellCount * kEditorLayers];  // EditorOverlayWords
    uint16_t cell[kCellCount];                     // EditorCellWords
    uint16_t coast[kCellCount * kEditorLayers];    // EditorCoastWords
};

// The map editor's work file.
struct EditWorkFile {
    MapImage map;
    EditorWords editor;
};
#pragma pack(pop)

inline constexpr size_t kMapImageSize = 194572;
inline constexpr size_t kGameImageSize = 208308;
inline constexpr size_t kEditWorkFileSize = 399372;

static_assert(sizeof(MapImage) == kMapImageSize);
static_assert(offsetof(MapImage, comments) == 16 && offsetof(MapImage, mapHeader) == 2576);
static_assert(offsetof(MapImage, sites) == 4244 && offsetof(MapImage, nations) == 40724);
static_assert(offsetof(MapImage, cells) == 41204 && offsetof(MapImage, cellExtra) == 131316);
static_assert(offsetof(MapImage, placeLabels) == 135412 && offsetof(MapImage, parties) == 136972);
static_assert(sizeof(GameImage) == kGameImageSize && offsetof(GameImage, turnStats) == 194572);
static_assert(sizeof(EditorWords) == 98304 + 8192 + 98304);
static_assert(sizeof(EditWorkFile) == kEditWorkFileSize);

