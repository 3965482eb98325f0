#pragma once
// Which carriable-by flag of a weapon lets it board a carrier of each class.
#include <cstdint>

// The flag a boarder's weapon needs (word +30) for a carrier of that class; 0 for a class that
// carries nothing: 9 0x004, 12 and 13 0x040, 18 and 19 0x080, 42 0x001, 43 0x010, 44 0x008,
// 45 0x100, 46 0x002, 49 0x800, 51 0x200, 52 0x400.
uint16_t BoardingFlagOfClass(uint16_t carrierClass);
