#pragma once
// Sending the orders a network host executed for a computer nation to the other machines.
// Defined by the network layer and the shell.
#include "rules/order_record.h"

// Sends the 56-byte record to every peer (nothing in a game on this machine).
void SendOrderRecord(const OrderRecord& order);
// When the game-over flag is set, tells the peers the game has ended. 1 when it was sent.
int SendGameOverIfSet();
