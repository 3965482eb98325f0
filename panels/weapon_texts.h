#pragma once
// The sentences the party details and the weapon details print from a weapon's flag words: the
// supply it can receive, its special abilities, what it can board and what it can carry. Each
// builder starts from an empty text, writes CP932 into the caller's buffer of at least
// kWeaponTextSize bytes and answers the buffer.
#include <cstdint>

#include "model/weapon_records.h"

inline constexpr int kWeaponTextSize = 256;

// Where the weapon can be resupplied ("補給不可能" when supply flag 0x01 is clear).
char* GetSupplyText(const WeaponRecord& weapon, uint16_t supplyFlags, char* buffer);
// Its abilities ending in "が可能"; empty when it has none.
char* GetAbilityText(uint16_t abilityFlags, char* buffer, const WeaponRecord& weapon);
// The carriers weapon `index` can board, ending in "に搭乗可能です"; empty for none or a bad index.
char* GetBoardableText(uint16_t index, char* buffer);
// The groups of weapons a carrier of class `carrierClass` can take, with its capacity; empty when
// the class carries nothing or no weapon of the table boards it.
char* GetCarryText(uint16_t carrierClass, char* buffer, uint16_t capacity);
