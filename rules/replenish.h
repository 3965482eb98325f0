#pragma once
// Bringing parties in friendly sites back to full strength for money.
#include <cstdint>

// Buys machines for the party (up to full strength, the weapon's per-refill limit and what its
// nation can pay), asking a person who plays the nation here first. 1 when machines were added.
int ReplenishParty(uint16_t party);
// 1 when a site of its type takes a party of that kind; 0 for a free site or an index outside
// the tables.
int SiteAcceptsParty(uint16_t site, uint16_t party);
