#pragma once
// Parties entering sites and carriers, leaving carriers, and cargo following its carrier. A
// carrier's cargo list has as many places as its weapon's cargo capacity (at most 6); its cargo
// count is the number of used places and its flag 0x04 is set exactly while that is above 0. A
// carried party has flag 0x08 and its carrier's index in its carrier word. A party stored in a
// site has flag 0x10 (and 0x20 in a site whose stow flags have 2) and stands in the site's list.
#include <cstdint>

// Stores `party` in the first free place among the first capacity places of the site at hex
// (x, y), with the stowed flags (0x10, and 0x20 where the site stows so). 1 when stored (or
// already in the list); 0 and no change without a used party, a site there or a free place.
int StoreInSite(uint16_t party, int x, int y);
// The same place in the site's list, leaving the party's status alone.
int TakeSitePlace(uint16_t party, int x, int y);
// Loads `party` into the first free cargo place of `carrier`. 1 when loaded (or already aboard);
// 0 and no change when either index names no used party, they are the same party, or no place
// within the carrier's capacity is free.
int LoadIntoCarrier(uint16_t party, uint16_t carrier);
// Gives every party in the carrier's cargo places, and every party in their own cargo places,
// the hex (x, y) (where the carrier ends its action).
void MoveCargoAlong(uint16_t carrier, int x, int y);
// The party leaves its carrier: the carrier's list loses it and is compacted, the count and flag
// 0x04 follow, the party loses flag 0x08 and its carrier word becomes 0xFFFF. 1 when it was in
// the list of the carrier its carrier word names.
int TakeOffCarrier(uint16_t party);
// Takes `party` out of the list of the carrier its carrier word names, the count and flag 0x04
// following, the party's own words unchanged; with `compact` the later places move up, else the
// place is only emptied. 1 when it was there.
int DropFromCarrierList(uint16_t party, int compact);
