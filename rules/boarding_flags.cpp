/*
 * Searches a small fixed table for the carrier's class and answers the flag paired with it: class
 * 13 gives 0x40, class 14 has no row and gives 0.
 */
#include "rules/boarding_flags.h"

namespace {

struct BoardingFlag {
    uint16_t carrierClass;
    uint16_t flag;
};
constexpr BoardingFlag kBoardingFlags[] = {
    {9, 0x04},  {12, 0x40}, {13, 0x40},  {18, 0x80}, {19, 0x80},  {42, 0x01}, {43, 0x10},
    {44, 0x08}, {45, 0x100}, {46, 0x02}, {49, 0x800}, {51, 0x200}, {52, 0x400},
};

} // namespace

uint16_t BoardingFlagOfClass(uint16_t carrierClass) {
    for (const BoardingFlag& entry : kBoardingFlags)
        if (entry.carrierClass == carrierClass) return entry.flag;
    return 0;
}
