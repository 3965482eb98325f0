#pragma once
// What every party view shares: the nation whose parties the windows show (display/view_nation.h),
// and the colour of a party's strength, morale and fuel (and of a weapon's crossing abilities).
#include <cstdint>

#include "display/view_nation.h"
#include "platform/gdi_types.h"

// Value kinds of GetPartyValueColor.
inline constexpr int kValueStrength = 6;
inline constexpr int kValueMorale = 8;
inline constexpr int kValueFuel = 9;
inline constexpr int kValueCrossing = 12;

inline constexpr COLORREF kValueLowColor = 0x0000FF; // red
// Red at or below 2/10 of the maximum, palette entry 0xF1 at or below 6/10, else `textColor`
// (unsigned arithmetic, divisions rounding down).
COLORREF ValueColor(unsigned value, unsigned maximum, COLORREF textColor);
// Kinds 6, 8 and 9 take a party index (a free slot keeps the text colour), kind 12 a weapon
// index: blue for deep and sea crossings, azure for river crossings, for weapons that move.
COLORREF GetPartyValueColor(HDC dc, uint16_t index, int kind);
// The same with the text colour given instead of read from a DC.
COLORREF PartyValueColor(uint16_t index, int kind, COLORREF textColor);
