#pragma once
// Taking parties off the map and deleting the parties of a site or a whole nation, with the
// statistics of their loss.
#include <cstdint>

// Takes `party` out of the party list of the site at hex (x, y) (the list compacted) and out of
// the cell's party word when the word names it. Nothing for a hex outside the grid.
void RemovePartyFromMap(int x, int y, uint16_t party);
// Deletes every party held in site `site` (capacity above 0), cargo included: each one's nation
// records its strength as lost strength at its weapon's price and one lost party; the places
// become empty.
void DestroySiteParties(uint16_t site);
// Deletes every used party of nation 1 to 4: off the map, lost strength with its value, deleted
// with its cargo, one lost party each. Nothing for another number.
void DeleteNationParties(int nation);
