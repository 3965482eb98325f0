#pragma once
// The party lists of sites: 16 places, used places first.
#include <cstdint>

// Takes `party` out of the list of site `site` (its first place holding it) and moves each later
// used place up by one. 1 when it was there; 0 otherwise or for an index beyond the tables.
int RemoveFromSiteList(uint16_t site, uint16_t party);
