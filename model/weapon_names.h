#pragma once
// Names of weapon classes, nationalities and movement types, as CP932 text.
#include <cstddef>
#include <cstdint>

// Each lookup writes a terminated CP932 text into `buffer` (`bufferSize` bytes, cut keeping
// double-byte characters whole). 17 bytes hold every name.

// Class code 0 to 52; any other code (0xFFFF = none) gives "".
void GetWeaponClassName(int classCode, char* buffer, size_t bufferSize);
// The name of the lowest set bit among bits 0 to 22 of the nationality mask; "無所属" when none is set.
void GetNationalityName(uint32_t mask, char* buffer, size_t bufferSize);
// Movement type 0 to 7, at most 13 bytes of name; any other type gives "".
void GetMoveTypeName(int moveType, char* buffer, size_t bufferSize);
