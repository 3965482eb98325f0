#pragma once
// The income a nation's cities yield per turn.
#include <cstdint>

// The sum of the type-row income of every intact site of types 27 to 30 owned by `nation`.
int32_t GetNationIncome(int nation);
