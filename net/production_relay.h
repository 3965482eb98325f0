#pragma once
// Purchases of a network game: the buyer places its parties, the host passes the purchase on and
// every other machine places the same party through the same placement.
#include <cstdint>

#include "net/net_game.h"

// A relayed purchase entering the game: the party placed as the buyer placed it, its cost taken
// from the nation's funds. The party index, or 0xFFFF when none could be placed.
uint16_t PlaceProducedParty(int nation, uint16_t site, uint16_t weapon);

// Event handlers: 40 on joiners, 41 on the host.
void OnProduction(const NetEvent& event);
void OnProductionRequest(const NetEvent& event);
