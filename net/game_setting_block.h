#pragma once
// The records of setting up a game: the working record of a condition dialog (the general
// settings and one column per nation, as the dialog shows them) and the game-setting block the
// machines of a network game exchange while each player chooses a nation (messages 7, 8 and 9).
// Packed, little-endian, laid out byte for byte as they travel.
#include <cstddef>
#include <cstdint>

inline constexpr int kConditionColumns = 4;
inline constexpr int kConditionProductSlots = 23;
// Marks the end of a column's list of available production types.
inline constexpr uint16_t kNoProductType = 0xFFFF;
// The block's slot now editing once every player has chosen.
inline constexpr int32_t kEveryoneHasChosen = 0xFFFF;

// A column's participation.
inline constexpr uint16_t kTakesPartAsPerson = 0; // in a network game: a player
inline constexpr uint16_t kTakesPartAsComputer = 1;
inline constexpr uint16_t kTakesNoPart = 2;

#pragma pack(push, 1)
// One nation's column of the condition dialog.
struct ConditionColumn {
    uint16_t participation;                          // kTakesPartAs..., kTakesNoPart
    char name[17];
    uint16_t productTypes[kConditionProductSlots];   // available type indices, rising; kNoProductType ends
    uint16_t productPosition;                        // chosen position in productTypes
    uint16_t level;                                  // 0 Normal, 1 Hard
    int32_t budget;
    uint16_t musicIndex;                             // anthem 0 to 3
    uint16_t anthemPlaying;                          // 0/1
    uint16_t allianceMask;                           // bit m-1: allied with nation m; own bit set
    uint16_t unused;
};

// The working record of a condition dialog (dialog 106 of a network game, 121 of a game on this
// machine), zero-filled when the dialog opens.
struct ConditionRecord {
    int32_t mode;          // 0 normal; 1 view only (nothing editable, a budget of 0 accepted)
    char mapName[33];
    uint16_t previewKind;  // 0 to 3 (radios 3002 to 3005)
    uint16_t fog;          // 0/1
    uint16_t victoryLabels;// 0/1
    uint16_t labelTarget;  // 0 party, 1 site
    int32_t turnLimit;
    uint16_t partyLimit;
    ConditionColumn columns[kConditionColumns]; // nations 1 to 4
};

// One player's choice (the payload of message 8 after its id word).
struct PlayerSettingRecord {
    int32_t slot;          // player number
    int32_t nation;        // 1 to 4; 0 none yet
    int32_t budget;
    int32_t musicIndex;    // low 8 bits used
    int32_t allianceMask;  // low 8 bits used
    int32_t productType;   // a production-type index 0 to 22
    uint8_t zero[76];
    char name[16];
};

// The host's general settings and its decisions for every nation.
struct GameSettingRecord {
    int32_t turnLimit;        // low 8 bits
    int32_t partyLimit;       // low 8 bits; carried, not applied
    int32_t victoryLabels;    // carried, not applied
    int32_t labelTarget;      // carried, not applied
    int32_t fog;
    int32_t controller[4];    // controller kind of nations 1 to 4 (1 for one not taking part)
    int32_t allianceMask[4];  // 0 for a nation not taking part
    int32_t musicIndex[4];    // n - 1 for a nation n not taking part
    int32_t computerLevel[4]; // 0 for a nation not taking part
    int32_t productType[4];   // 0 for a nation not taking part
    int32_t funds[4];         // war funds of nations 1 to 4 (carried so that every machine starts alike)
    int32_t spare[56];
    char names[4][16];        // nation names of nations 1 to 4
};

// The settings every machine holds while the nations are chosen (payload of messages 7 and 9
// after their id word).
struct GameSettingBlock {
    int32_t slotNowEditing;   // 0 to 3; kEveryoneHasChosen
    PlayerSettingRecord players[4]; // indexed by slot
    GameSettingRecord game;
};
#pragma pack(pop)

static_assert(sizeof(ConditionColumn) == 81);
static_assert(offsetof(ConditionColumn, productTypes) == 19 && offsetof(ConditionColumn, productPosition) == 65);
static_assert(offsetof(ConditionColumn, budget) == 69 && offsetof(ConditionColumn, allianceMask) == 77);
static_assert(sizeof(ConditionRecord) == 375);
static_assert(offsetof(ConditionRecord, previewKind) == 37 && offsetof(ConditionRecord, turnLimit) == 45);
static_assert(offsetof(ConditionRecord, partyLimit) == 49 && offsetof(ConditionRecord, columns) == 51);
static_assert(sizeof(PlayerSettingRecord) == 116 && offsetof(PlayerSettingRecord, name) == 100);
static_assert(sizeof(GameSettingRecord) == 404 && offsetof(GameSettingRecord, names) == 340);
static_assert(offsetof(GameSettingRecord, controller) == 5 * 4 && offsetof(GameSettingRecord, productType) == 21 * 4);
static_assert(offsetof(GameSettingRecord, funds) == 25 * 4);
static_assert(sizeof(GameSettingBlock) == 872 && offsetof(GameSettingBlock, game) == 468);
