#pragma once
// The orders of a network game: a person's command packed from the command state and replayed
// on the other machines through the same order path, and the computer's orders the host sends
// whole. Received relays are checked before anything runs: no peer acts for a nation it does
// not play.
#include <optional>

#include "net/net_game.h"
#include "net/net_messages.h"
#include "rules/command_state.h"
#include "rules/order_record.h"

// The relay record of the command state as it stands, with the current battle seed.
OrderRelayRecord PackOrderRelayRecord(const CommandState& state, uint32_t battleSeed);
// The order a relay record replays: the pending command translated to its order type, the
// destination when the party moved, the target and carrier, the answer (a change of armament's
// pack), the seed and the armament. Nothing for a command no order type carries, a choice out of
// range or a party index outside the table.
std::optional<OrderRecord> OrderFromRelay(const OrderRelayRecord& record, const RelayChoices& choices);

// Host: sends a person's order to every peer (TKCMSG_ORDER); nothing for a computer-played
// nation (its orders travel whole). 1 when sent.
int SendOrderFromHost(const OrderRelayRecord& record, const RelayChoices& choices);

// Event handlers: 38 on joiners, 39 on the host, 42 on joiners.
void OnOrder(const NetEvent& event);
void OnOrderRequest(const NetEvent& event);
void OnThinkOrder(const NetEvent& event);
