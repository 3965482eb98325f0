#pragma once
// Experience ranks "Ｅ" to "★" and levels within a rank. The rank's base value feeds the attack,
// defence and morale formulas.
#include <cstdint>

#include "model/party_record.h"

inline constexpr int kExpRankCount = 6;

struct ExpRankRecord {
    uint8_t upperBound; // highest experience of the rank
    uint8_t base;       // base value of the rank
    char letter[3];     // one full-width CP932 character and a NUL
};

// The six rows E, D, C, B, A, ★ (bounds 19, 49, 99, 169, 249, 250; bases 0, 20, 50, 100, 170, 250).
const ExpRankRecord* GetExpRankTable();

// Rank row 0 to 5 of an experience value (its low 8 bits are compared); copies the rank letter
// (3 bytes with NUL) into `text` when it is not null.
int GetExpRank(uint16_t experience, char* text);
int GetPartyExpRank(const PartyRecord& party, char* text);
// Base value of the party's rank: 0, 20, 50, 100, 170 or 250.
int GetPartyRankBase(const PartyRecord& party);
// Level 0 to 9 within ranks E to A, 10 for ★; the remainder of the level division goes to
// `remainder` when it is not null (0 for ★).
int GetExpLevel(uint16_t experience, int* remainder);
int GetPartyExpLevel(const PartyRecord& party);
// Writes the party's rank letter into `buffer` (3 bytes) and answers the buffer.
char* GetPartyExpRankText(const PartyRecord& party, char* buffer);
