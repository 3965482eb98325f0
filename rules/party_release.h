#pragma once
// Freeing party records. A freed record has the removed-party name (16 asterisks), weapon
// 0xFFFF, strength 0, hex 0xFFFF, fuel, status, experience, morale, cargo count, value and
// munition word 0, empty cargo places and carrier word 0; its loadout, ammunition, target,
// must-survive and destination words stay as they were. Before that the party is taken out of
// whatever still names it: its carrier's cargo list (the place freed where it is, the carrier's
// count and flag 0x04 kept true), the party list of the site at its hex (compacted) and the cell
// word at its hex. Nothing happens for an index outside 0 to 799.
#include <cstdint>

// Frees the record; with `noCascade` 0 every party in its cargo places that it really carries
// (its carrier word names this party) is deleted the same way, each adding one lost party to
// this party's nation. A cargo place is emptied before its party is followed, so a cycle of
// carriers ends.
void DeleteParty(uint16_t party, int noCascade);
// DeleteParty without the cascade: the cargo places are only emptied.
void FreePartyRecord(uint16_t party);
// Frees a launched munition after its strike; nothing for 0xFFFF or a free record.
void RemoveMunitionParty(uint16_t party);
