#pragma once
// The hex and party the person last pointed at, as the map view, the orders and the information
// windows read them.
#include <cstdint>

#include "model/map_records.h"
#include "model/party_record.h"
#include "rules/current_hex.h"

// The hex packed as x | y << 16.
uint32_t GetCurrentHex();
const CellRecord* GetCurrentCell();
// The party index (0xFFFF none) and its record (null with none).
uint16_t GetCurrentParty();
PartyRecord* GetCurrentPartyRecord();
// The site index (0xFFFF none), the terrain and the site owner (5 no site).
uint16_t GetCurrentHexSite();
int GetCurrentTerrain();
int GetCurrentSiteOwner();
