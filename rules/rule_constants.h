#pragma once
// Site types and party values that several rules test by number.
#include <cstdint>

// Site types (equal to the terrain type of the site's cell).
inline constexpr uint16_t kCapitalType = 27;
inline constexpr uint16_t kLargeCityType = 28;
inline constexpr uint16_t kSmallCityType = 30;
inline constexpr uint16_t kPortType = 31;
inline constexpr uint16_t kAirportType = 32;
inline constexpr uint16_t kFactoryType = 33;
inline constexpr uint16_t kBridgeType = 37;
inline constexpr uint16_t kMissileBaseType = 38;
inline constexpr uint16_t kFortressType = 41;

// A party as it is made or refilled.
inline constexpr uint16_t kFullStrength = 10;
inline constexpr uint16_t kFullMorale = 30;
