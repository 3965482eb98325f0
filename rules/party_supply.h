#pragma once
// Fuel, ammunition and supply stock of parties. A supplier's supply stock is the ammunition of its
// weapon's first armament of kind 8.
#include <cstdint>

// Fuel to the loadout's capacity and ammunition to the loadout's values. 1 when the fuel was below
// capacity; 0 (and no change) also for an unused party or a weapon or loadout outside the tables.
int RefillParty(uint16_t party);
// The party's supply stock; 0 when it has no armament of kind 8 (or is no used party).
uint16_t GetSupplyStock(uint16_t party);
// Stores `value` as the party's supply stock; nothing without an armament of kind 8.
void SetSupplyStock(uint16_t party, uint16_t value);
