#pragma once
// The party the person last pointed at on the map. Defined with the map view.
#include <cstdint>

// The party index, 0xFFFF for none.
uint16_t GetCurrentParty();
