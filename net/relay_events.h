#pragma once
// The relay's part of the manager's event table: busy reports, game over, phases, orders,
// purchases and labels.
#include "net/net_game.h"

void InstallRelayHandlers(NetGame& game);
