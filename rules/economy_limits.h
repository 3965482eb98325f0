#pragma once
// The bounds of a nation's war funds and market rate.
#include <cstdint>

inline constexpr int32_t kMaxFunds = 9999999;
inline constexpr uint16_t kMinMarketRate = 70; // percent
inline constexpr uint16_t kMaxMarketRate = 200;
