#pragma once
// Sighting under the fog of war: which nations see parties of each target class on each hex.
// Each cell holds six sighting words (one per target class); bit n - 1 = nation n sees it.
#include <cstdint>

#include "model/party_record.h"

// Recomputes every cell: with fog on, from the sites and parties of every active nation;
// with fog off, every hex is seen by every nation.
void ComputeSighting();
// ORs nation n's sighting (its intact sites and its parties on the map) into the cells, with
// its whole alliance mask. 0 when n is not an active nation, else 1.
int AddNationSighting(int nation);
// With fog on, ORs `mask` into sighting word c of every hex of the map within ranges[c] of (x, y).
void AddSighting(int x, int y, const uint16_t ranges[6], uint16_t mask);
// 1 when the slot is used and the party is neither carried nor stowed.
int IsPartyOnMapForSight(const PartyRecord& party);
// 1 when fog is off, or the cell's word of target class `targetClass` (any of the six for 255)
// shares a bit with the nation's alliance mask.
int IsHexSeenByNation(int x, int y, int nation, int targetClass);
// IsHexSeenByNation for any class, the hex packed as x + y * 65536.
int IsPosSeenByNation(uint32_t packedHex, int nation);
// With fog on, recomputes what the alliance of the nation on move sees.
void RecomputeAllianceSighting();
// 1 when nation's bit is set in the sighting word of the party's class at its hex.
int IsPartySeenBy(int nation, uint16_t party);

inline constexpr int kAnyTargetClass = 255;
