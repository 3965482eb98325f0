#pragma once
// Small tests and scans the think letters share: the party's kind, free places in carriers and
// sites, which supply party serves whom, the movement-group test of a site, and the checked
// lookups of cells, parties and sites the letters read on the grid.
#include <cstdint>

#include "model/game_arenas.h"

// Terrain types the letters test.
inline constexpr uint16_t kCapitalType = 27;
inline constexpr uint16_t kPortType = 31;
inline constexpr uint16_t kAirportType = 32;
inline constexpr uint16_t kShoalTerrain = 5;

// Ability flags.
inline constexpr uint16_t kAbilityOccupy = 0x0001;
inline constexpr uint16_t kAbilityRepair = 0x0800;
// Category groups.
inline constexpr uint16_t kCarrierGroup = 7;
inline constexpr uint16_t kTransportGroup = 9;
// Site flags (SiteRecord::stowFlags): fuel and ammunition service, replenishment.
inline constexpr uint16_t kSiteServices = 0x01;
inline constexpr uint16_t kSiteReplenishes = 0x02;

// The parameter bytes 2, 3 and 4 of the current command.
int CommandByte(int byte);

// The cell of (x, y); callers pass hexes on the grid only.
CellRecord& LetterCell(int x, int y);
// The used party record of `u` 0..799 whose weapon is in the table, else nullptr.
const PartyRecord* FindUsedParty(uint16_t u);
// Its weapon (nullptr as FindUsedParty).
const WeaponRecord* FindPartyWeapon(uint16_t u);
// The party standing in the cell of (x, y) when it is a used party, else kNoIndex.
uint16_t PartyAt(int x, int y);
// The site of the cell of (x, y) when its record is in use with a site type, else nullptr.
const SiteRecord* SiteAt(int x, int y);
// 1 when party `u` belongs to the thinking nation.
int IsOwnParty(uint16_t u);
// 1 when `nation` is the thinking nation or allied with it.
int IsFriendlyNation(int nation);

// A launched munition (bit 0 of the munition flags).
int IsLaunchedMunition(const PartyRecord& party);
// Stored inside a site (status 0x10 or 0x20).
int IsInsideSite(const PartyRecord& party);
// The cell at the cursor party's hex holds no party or the cursor party.
int StandsAlone();
// (x, y) holds no party, the cursor party's own hex included: a hex it may move to.
int HoldsNoParty(int x, int y);

// A free entry among the first cargo-capacity places of the carrier's list.
int HasFreeCargoSlot(const PartyRecord& carrier, const WeaponRecord& weapon);
// A free entry among the first capacity places of the site's list.
int HasFreeSiteSlot(const SiteRecord& site);
// The site's type admits movers of `targetClass`: 0x01 for class 0, 0x08 for 1, 0x02 for 2,
// 0x04 for 3 and 4; class 5 always passes. A record without a site type admits nobody.
int PassesMovementGroupTest(const SiteRecord& site, uint16_t targetClass);
// Class codes 10, 33 and 47 of supply parties.
int IsSupplyClassCode(uint16_t classCode);
// A supply party of `classCode` serves parties of `targetClass`: 10 class 0, 33 classes 1 and 2,
// 47 classes 3 and 4. With `anyForClass5` every supply party serves class 5.
int ServesTargetClass(uint16_t classCode, uint16_t targetClass, int anyForClass5);

// A hex of the grid.
struct LetterHex {
    int x = -1;
    int y = -1;
    bool Found() const { return x >= 0; }
};
// The neighbours of (x, y) on the grid in direction order 0..5; answers how many.
int GridNeighbours(int x, int y, LetterHex (&out)[6]);
// The first neighbour (directions 0..5) of (x, y) that the last search reached (result 1) and
// that holds no party; none when there is no such neighbour.
LetterHex FirstFreeNeighbour(int x, int y);
// Strength at least byte 3 of the command, ammunition and morale above 0.
int IsReadyToFight(const PartyRecord& party);

// A box of hexes within `reach` columns and rows of (x, y), clipped to the grid.
struct HexBox {
    int x0, y0, x1, y1;
};
HexBox BoxAround(int x, int y, int reach);

// The party's movement points times a multiplier byte. The product is kept whole (a search
// budget beyond the 16-bit range means "very far", not a small one).
int MultipliedPoints(int points, int multiplier);

// Result := 0 and score := 0 on a candidate the letter has done with.
void DropCandidate(int x, int y);
