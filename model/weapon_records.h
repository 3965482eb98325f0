#pragma once
// Weapon, armament, loadout and terrain-type records.
#include <cstddef>
#include <cstdint>

inline constexpr int kWeaponCount = 623;
inline constexpr int kTerrainTypeCount = 43;
inline constexpr int kMoveTypeCount = 8;
inline constexpr int kTargetClassCount = 6;
inline constexpr int kWeaponClassCount = 53;
inline constexpr int kNationalityCount = 23;
inline constexpr uint16_t kImpassable = 0xFFFF;

#pragma pack(push, 1)
struct ArmamentRecord {
    char name[16];
    uint16_t range;             // hexes
    uint16_t shownValue;        // shown by the weapon details
    uint16_t power[6];          // per target class
    uint16_t kind;              // 0xFFFF none
    uint16_t munition;          // weapon launched, 0 none
    uint16_t reserved;
};
static_assert(sizeof(ArmamentRecord) == 38);
static_assert(offsetof(ArmamentRecord, range) == 16 && offsetof(ArmamentRecord, power) == 20);
static_assert(offsetof(ArmamentRecord, kind) == 32 && offsetof(ArmamentRecord, munition) == 34);

struct LoadoutRecord {
    uint16_t ammo[4];           // per armament
    uint16_t move;              // movement points
    uint16_t fuel;              // fuel capacity
};
static_assert(sizeof(LoadoutRecord) == 12);

struct WeaponRecord {
    char name[16];
    uint16_t targetClass;       // 0 to 5
    uint16_t moveType;          // 0 to 7
    uint16_t categoryGroup;     // used by the computer player
    uint16_t classCode;         // 0 to 52, 0xFFFF none
    uint16_t handling;          // supply flags
    uint16_t ability;           // ability flags
    uint16_t capacity;          // cargo capacity in parties, at most 6
    uint16_t carriableBy;
    uint16_t flags;             // 0x01 mergeable, 0x02 one picture in battle, 0x10 producible
    uint16_t sight[6];          // per target class
    uint16_t replenishMax;      // strength added at most per replenishment
    uint16_t initialLoadout;    // 0 to 3
    ArmamentRecord armaments[4];
    LoadoutRecord loadouts[4];
    uint16_t defence[6];        // against attacker target class
    uint16_t picture;
    uint16_t partyValue;        // copied to a new party's word at 44
    uint16_t price;
    uint32_t nationality;       // mask of bits 0 to 22
    uint16_t transformsInto;    // 0xFFFF none
    uint16_t formation;         // battle-scene formation kind 0..7
    uint16_t moveSound;         // 0 to 7, 255 none
    uint16_t icon32;
    uint16_t icon16;
    uint8_t reserved[8];
};
static_assert(sizeof(WeaponRecord) == 290);
static_assert(offsetof(WeaponRecord, targetClass) == 16 && offsetof(WeaponRecord, moveType) == 18);
static_assert(offsetof(WeaponRecord, categoryGroup) == 20 && offsetof(WeaponRecord, classCode) == 22);
static_assert(offsetof(WeaponRecord, handling) == 24 && offsetof(WeaponRecord, ability) == 26);
static_assert(offsetof(WeaponRecord, capacity) == 28 && offsetof(WeaponRecord, carriableBy) == 30);
static_assert(offsetof(WeaponRecord, flags) == 32 && offsetof(WeaponRecord, sight) == 34);
static_assert(offsetof(WeaponRecord, replenishMax) == 46 && offsetof(WeaponRecord, initialLoadout) == 48);
static_assert(offsetof(WeaponRecord, armaments) == 50 && offsetof(WeaponRecord, loadouts) == 202);
static_assert(offsetof(WeaponRecord, defence) == 250 && offsetof(WeaponRecord, picture) == 262);
static_assert(offsetof(WeaponRecord, partyValue) == 264 && offsetof(WeaponRecord, price) == 266);
static_assert(offsetof(WeaponRecord, nationality) == 268 && offsetof(WeaponRecord, transformsInto) == 272);
static_assert(offsetof(WeaponRecord, formation) == 274 && offsetof(WeaponRecord, moveSound) == 276);
static_assert(offsetof(WeaponRecord, icon32) == 278 && offsetof(WeaponRecord, icon16) == 280);

struct TerrainTypeRecord {
    char name[16];
    uint16_t moveCost[8];       // per movement type, 0xFFFF impassable
    uint16_t defence[8];        // per movement type (shown doubled)
};
static_assert(sizeof(TerrainTypeRecord) == 48);
#pragma pack(pop)
