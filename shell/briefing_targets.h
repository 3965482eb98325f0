#pragma once
// The hexes the briefing's mission page blinks on its mini-map: the player's victory targets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

struct BlinkTarget {
    uint16_t x;
    uint16_t y;
};
inline constexpr size_t kMaxBlinkTargets = 64;

// For the first nation a person plays at this machine, in rows from the top: the parties that
// count for its victory or defeat conditions (not launched munitions, with a destination, a
// victory target or must survive) and the sites its conditions name (key sites, and with the
// capital condition the capitals of nations it is not allied with). A hex may be listed twice;
// at most 64 are listed.
std::vector<BlinkTarget> CollectBlinkTargets();

// The colour of blink phase 0 to 7: black, grey, light grey, white, then back again.
COLORREF BlinkPhaseColor(int phase);
