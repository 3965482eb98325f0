#pragma once
// Which weapons the production-type editor offers for a list: the candidate table, one entry per
// weapon, and the test a weapon must pass to be offered.
#include <cstdint>

#include "model/weapon_records.h"

inline constexpr uint16_t kNoCandidate = 0xFFFF;
inline constexpr int kLastListableWeapon = 254; // a list entry is one byte, 0xFF empty

// The weapon kinds of the editor and the list each fills.
inline constexpr int kKindAir = 0;
inline constexpr int kKindGround = 2;
inline constexpr int kKindSea = 3;
int ListOfKind(int kind); // 0, 1 or 2

struct CandidateEntry {
    uint16_t weapon; // the weapon of a row of the candidate list, 0xFFFF when not shown
    uint16_t flag;   // 1: may be listed; 0: already in the type's list or not a candidate
};

// Every entry {0xFFFF, 1}.
void ResetCandidates(CandidateEntry table[kWeaponCount]);
// Flag 0x10 and a price.
int IsProducibleWeapon(const WeaponRecord* weapons, int weapon);
// The weapon's nationality mask has the bit of the nationality (0 to 22).
int IsWeaponOfNationality(const WeaponRecord* weapons, int weapon, int nationality);
// Air takes high and low fliers (target classes 0 and 1), ground class 2, sea surface ships and
// submarines (classes 3 and 4).
int IsWeaponOfKind(const WeaponRecord* weapons, int weapon, int kind);
// A weapon 0 to 254 with a class that is producible, of the nationality and of the kind.
int IsCandidateWeapon(const WeaponRecord* weapons, int nationality, int weapon, int kind);
// The number of candidate rows shown for weapons before `weapon`.
int CountCandidatesBefore(const CandidateEntry table[kWeaponCount], int weapon);
// The weapon of candidate row `row`; -1 when there is no such row.
int GetCandidateWeapon(const CandidateEntry table[kWeaponCount], int row);
