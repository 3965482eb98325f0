#pragma once
// Executing orders: each order drives the move state machine and presses the command buttons
// exactly as a person's clicks would, so every rule runs through one path.
#include <cstdint>

#include "rules/order_record.h"

// Runs an order issued at this machine (the computer player): only in phases 0 and 5; a type
// above 9 only redraws the map. An order whose fields are out of range or whose party cannot act
// is refused with no change. After a move, battle or command the current battle seed is written
// into the record. 1 when the order ran; 0 when refused or not in its phase.
int ExecuteOrder(OrderRecord* order);
// Runs an order received from a peer, in any phase, after restoring its battle seed and, where its
// type keeps one, its remembered answer; nothing is sent on. `atBuilding`: a fire order whose
// person chose the building under the target party. 1 ran; 0 refused with no change.
int ReplayOrder(const OrderRecord& order, bool atBuilding = false);
// 1 while ReplayOrder runs: the commands then take their dialogs' choices from the order and
// nothing is relayed again.
int IsReplayingOrder();
// While replaying: 1 when the fire goes at the building under the target party.
int ReplayFiresAtBuilding();
// The end of the nation's phase (order type 9) issued at this machine.
void EndPhaseOrder();
// Why `order` cannot run on the game as it stands (a fixed English text), or nullptr when its
// party, nation, hexes, target, carrier and type are all in range and its party may act.
const char* CheckOrder(const OrderRecord& order);
// The order type a pending command of the command state travels as (battle 1, fire 7, occupy 3,
// destroy 6, repair 8, merge 2, store 4, load 5, transform 10, change of armament 11; no command:
// a plain move 0); -1 for a command no order type carries.
int OrderTypeForPending(uint32_t pending);
// The order being executed or replayed (the last one when none runs).
const OrderRecord& GetCurrentOrder();
