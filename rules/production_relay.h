#pragma once
// Sending a purchase to the other machines of a network game. Defined by the network layer.
#include <cstdint>

// From the host, to every peer: `nation` bought `weapon` at `site`.
void RelayProduction(int nation, uint16_t site, uint16_t weapon);
// From a joining machine, to the host.
void RelayProductionRequest(int nation, uint16_t site, uint16_t weapon);
