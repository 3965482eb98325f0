#pragma once
// Freeing a party record without touching the parties it carried.
#include <cstdint>

// Marks party slot `party` free: the removed-party name, weapon 0xFFFF, strength 0, hex
// 0xFFFF, fuel, status, experience, morale, cargo count, value, munition word and carrier 0,
// cargo places empty. Loadout, ammunition, target, must-survive and destination words stay.
// Nothing happens for an index outside 0 to 799.
void FreePartyRecord(uint16_t party);
