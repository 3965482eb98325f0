#pragma once
// The record of the last battle: who fought whom from which hexes, and both sides' results. Every
// battle overwrites it; the battle displays read it. It lives in the work buffer at byte 100.
#include <cstddef>
#include <cstdint>

#include "rules/combat.h"

#pragma pack(push, 1)
struct BattleRecord {
    uint16_t attacker;        // party index of the attacker (in an encounter: the moving party)
    uint16_t attackerTerrain; // terrain type of the attacker's hex
    uint16_t defender;        // party index of the defender; 0xFFFF when a stray shot hit an empty hex
    uint16_t targetTerrain;   // terrain type of the target hex
    uint16_t distance;        // hex distance from the attacker's hex to the target hex (low 8 bits)
    uint16_t strayShot;       // 1 when the shot went astray
    uint32_t orderedAttack;   // 1 for an ordered attack, 0 for an encounter
    CombatResult attackerResult; // with the attacker's hex and its survives byte
    CombatResult defenderResult; // with the target hex and the defender's survives byte
};
#pragma pack(pop)
static_assert(sizeof(BattleRecord) == 58);
static_assert(offsetof(BattleRecord, strayShot) == 10 && offsetof(BattleRecord, orderedAttack) == 12);
static_assert(offsetof(BattleRecord, attackerResult) == 16 && offsetof(BattleRecord, defenderResult) == 37);

// Byte position of the record in the work buffer.
inline constexpr size_t kBattleRecordOffset = 100;

// A copy of the record in the work buffer (all zero when the buffer is not allocated).
BattleRecord GetBattleRecord();
// Writes the record into the work buffer (nothing when the buffer is not allocated).
void SetBattleRecord(const BattleRecord& record);
