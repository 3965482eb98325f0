#pragma once
// Filling a free party record for a party that enters the game (bought, launched or built into a
// site), so that nothing of the freed record it reuses survives.
#include <cstdint>

#include "model/party_record.h"
#include "model/weapon_records.h"

// A whole new record of weapon `weapon` at (x, y) with status `status`: its name, full strength
// and morale, the weapon's initial loadout (0 when out of range) with its ammunition and fuel,
// no experience, cargo or carrier, no victory, survival or destination words (destination hex
// none), not a launched munition. Callers then set what differs for their kind of party.
void FillNewPartyRecord(PartyRecord& party, uint16_t weapon, const WeaponRecord& type, int x, int y,
                        uint16_t status);
