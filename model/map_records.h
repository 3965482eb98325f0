#pragma once
// Records of one game's map and sides: header, sites, site types, nations, cells and place labels.
// They are copied whole to and from map and game files, so every width and offset is a file format.
#include <cstddef>
#include <cstdint>

inline constexpr int kMapGrid = 64;          // the cell grid is always 64 x 64
inline constexpr int kSiteCount = 456;
inline constexpr int kNationCount = 4;       // nations 1 to 4: Blue, Red, Green, Yellow
inline constexpr int kPlaceLabelCount = 20;
inline constexpr int kFirstSiteType = 27;    // terrain types 27 to 42 are site types
inline constexpr int kSiteTypeCount = 16;
inline constexpr uint16_t kNoIndex = 0xFFFF; // no party, no site, free record
inline constexpr uint16_t kOffMap = 255;     // a party hex coordinate meaning "not on the map"

// Nation numbers stored in owner words.
inline constexpr uint16_t kNeutralNation = 0;
inline constexpr uint16_t kNoNation = 5;

#pragma pack(push, 1)

struct MapHeader {
    char title[32];             // map and scenario title
    uint16_t turnLimit;         // 1 to 100
    uint16_t turn;              // current turn, counted from 1
    uint16_t sitesInPlay[16];   // per site type 27..42, owners 0 to 4
    uint16_t nationOnMove;      // 1 to 4
    uint16_t fogOfWar;          // 1 on, 0 off
    uint16_t mapSize;           // n: the map is the top-left n x n hexes
    uint16_t gameStarted;       // 0 until the first-turn set-up has run
    uint16_t phase;             // 0 to 7
    uint16_t viewingNation;     // nation whose sight this machine shows
    uint16_t scenarioNumber;    // 0 to 13
    uint8_t reserved82[6];
    uint16_t productionChoice;  // 1: the production type may be chosen
    uint16_t reserved90;
    char names[2][16];          // carried in the file only
    char texts[3][512];         // carried in the file only
    uint16_t briefingView[4];   // x, y, width, height in hexes
};
static_assert(sizeof(MapHeader) == 1668);
static_assert(offsetof(MapHeader, turnLimit) == 32 && offsetof(MapHeader, turn) == 34);
static_assert(offsetof(MapHeader, sitesInPlay) == 36 && offsetof(MapHeader, nationOnMove) == 68);
static_assert(offsetof(MapHeader, fogOfWar) == 70 && offsetof(MapHeader, mapSize) == 72);
static_assert(offsetof(MapHeader, gameStarted) == 74 && offsetof(MapHeader, phase) == 76);
static_assert(offsetof(MapHeader, viewingNation) == 78 && offsetof(MapHeader, scenarioNumber) == 80);
static_assert(offsetof(MapHeader, productionChoice) == 88 && offsetof(MapHeader, names) == 92);
static_assert(offsetof(MapHeader, texts) == 124 && offsetof(MapHeader, briefingView) == 1660);

struct SiteRecord {
    uint16_t type;              // 27 to 42, equal to its cell's terrain; 0xFFFF = free record
    uint16_t owner;             // 1 to 4, 0 neutral, 5 none
    uint16_t x;                 // hex x (read with y as one 32-bit x + y * 65536)
    uint16_t y;
    uint16_t sightRange[6];     // per target class
    uint16_t stowFlags;         // 1: parties inside carry status 0x10; 2: they carry 0x20
    uint16_t capacity;          // party slots usable inside
    uint16_t groupWord;         // movement groups the site admits
    uint16_t parties[16];       // parties inside, compacted, 0xFFFF empty
    uint16_t income;
    uint16_t durability;        // 0 = destroyed
    uint16_t occupationPoints;  // remaining
    uint16_t reserved64;
    uint16_t labelAttached;
    uint16_t keySite;           // a victory target
    uint16_t occupyingNation;   // 0 = none
    uint16_t variant;           // built-in party weapon of a missile base: 583 + variant
    uint16_t usedThisTurn;
    uint8_t builtInAmmo[4];     // ammunition of the built-in party's armaments
};
static_assert(sizeof(SiteRecord) == 80);
static_assert(offsetof(SiteRecord, sightRange) == 8 && offsetof(SiteRecord, stowFlags) == 20);
static_assert(offsetof(SiteRecord, capacity) == 22 && offsetof(SiteRecord, groupWord) == 24);
static_assert(offsetof(SiteRecord, parties) == 26 && offsetof(SiteRecord, income) == 58);
static_assert(offsetof(SiteRecord, durability) == 60 && offsetof(SiteRecord, occupationPoints) == 62);
static_assert(offsetof(SiteRecord, labelAttached) == 66 && offsetof(SiteRecord, keySite) == 68);
static_assert(offsetof(SiteRecord, occupyingNation) == 70 && offsetof(SiteRecord, variant) == 72);
static_assert(offsetof(SiteRecord, usedThisTurn) == 74 && offsetof(SiteRecord, builtInAmmo) == 76);

// The constant parameters of one site type (row = type - 27).
struct SiteTypeRecord {
    uint16_t income;
    uint16_t sightRange[6];
    uint16_t stowFlags;
    uint16_t capacity;
    uint16_t groupWord;         // 0x01 class 0, 0x08 class 1, 0x02 class 2, 0x04 classes 3 and 4
    uint16_t durability;        // when full
    uint16_t occupationPoints;  // when full
};
static_assert(sizeof(SiteTypeRecord) == 24);

// Controller kinds of a nation.
enum ControllerKind : uint16_t {
    kControllerNone = 0,
    kControllerAbsent = 1,
    kControllerPerson = 2,
    kControllerComputer = 3,
    kControllerPerson2 = 4,
    kControllerNetSlot0 = 5, // 5 to 8: the network player in slot 0 to 3
    kControllerNetSlot3 = 8,
};

struct NationRecord {
    char name[16];
    uint16_t hqX;
    uint16_t hqY;
    uint16_t controller;        // ControllerKind
    uint16_t computerLevel;     // 1 Easy, 2 Normal, 3 Hard
    uint16_t allianceMask;      // bit m-1: allied with nation m; own bit set
    uint16_t musicIndex;        // 0 to 3
    uint16_t partySlotsInUse;   // 200 after map preparation
    uint16_t reserved30;
    uint16_t sitesOwned[16];    // per site type 27..42
    int32_t funds;              // at most 9,999,999
    uint16_t fallTurn;          // 0 = in play
    uint16_t defeatedBy;        // nation, + 128 when it surrendered
    uint16_t marketRate;        // percent, 70 to 200
    uint8_t reserved74[40];
    uint16_t productType;       // record 10 to 22 of the production types
    uint16_t victoryConditions; // 1 capitals, 2 key sites, 4 target parties, 8 destinations
    uint16_t defeatConditions;  // 1 lose when no must-survive party is left
};
static_assert(sizeof(NationRecord) == 120);
static_assert(offsetof(NationRecord, hqX) == 16 && offsetof(NationRecord, controller) == 20);
static_assert(offsetof(NationRecord, computerLevel) == 22 && offsetof(NationRecord, allianceMask) == 24);
static_assert(offsetof(NationRecord, musicIndex) == 26 && offsetof(NationRecord, partySlotsInUse) == 28);
static_assert(offsetof(NationRecord, sitesOwned) == 32 && offsetof(NationRecord, funds) == 64);
static_assert(offsetof(NationRecord, fallTurn) == 68 && offsetof(NationRecord, defeatedBy) == 70);
static_assert(offsetof(NationRecord, marketRate) == 72 && offsetof(NationRecord, productType) == 114);
static_assert(offsetof(NationRecord, victoryConditions) == 116 && offsetof(NationRecord, defeatConditions) == 118);

struct CellRecord {
    uint16_t terrain;           // 0 to 42
    uint16_t siteOwner;         // 1 to 4, 0 neutral, 5 no site
    uint16_t party;             // party standing here, 0xFFFF none
    uint16_t site;              // site index, 0xFFFF none
    uint16_t edgeLinks;         // bit per hex direction; any bit = road
    uint16_t sightMask[6];      // per target class: bit n-1 = nation n sees this hex
};
static_assert(sizeof(CellRecord) == 22);
static_assert(offsetof(CellRecord, party) == 4 && offsetof(CellRecord, site) == 6);
static_assert(offsetof(CellRecord, edgeLinks) == 8 && offsetof(CellRecord, sightMask) == 10);

inline constexpr size_t kCellRowBytes = kMapGrid * sizeof(CellRecord); // 1,408
static_assert(kCellRowBytes == 1408);

// One byte per hex, carried with every map and game file; no rule reads it.
struct CellExtraLayer {
    uint8_t cells[kMapGrid * kMapGrid];
};
static_assert(sizeof(CellExtraLayer) == 4096);

struct PlaceLabelRecord {
    char name[32];
    uint8_t reserved32[32];
    uint16_t value;             // 0xFFFF = free
    uint16_t anchorX;           // 0xFFFF = none
    uint16_t anchorY;           // 0xFFFF = none
    uint16_t value2;            // cleared to 0
    uint8_t reserved72[6];
};
static_assert(sizeof(PlaceLabelRecord) == 78);
static_assert(offsetof(PlaceLabelRecord, value) == 64 && offsetof(PlaceLabelRecord, anchorX) == 66);
static_assert(offsetof(PlaceLabelRecord, anchorY) == 68 && offsetof(PlaceLabelRecord, value2) == 70);

#pragma pack(pop)
