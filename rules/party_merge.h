#pragma once
// Two parties of one weapon becoming one: the destination takes machines from the source up to
// full strength, averaging fuel, experience, morale and ammunition by the machines each brings.
#include <cstdint>

// Merges `source` into `destination`: d = the destination's strength, f = min(10 - d, the
// source's strength), t = d + f; the destination gets strength t and (d x its value + f x the
// source's) / t of fuel, experience, morale, and of the ammunition of each slot whose loadout
// ammunition is not 0 in both parties' current loadouts. Both get flag 0x01. The source loses f
// machines; at 0 it is taken off the map and deleted with its cargo. The cells' party words are
// rebuilt. 1 when merged; 0 and no change when either names no used party or they are the same.
int MergeParties(uint16_t source, uint16_t destination);
