#pragma once
// Sending the command state of a finished command to the other machines of a network game.
// Defined by the network layer; in a game on this machine it does nothing.

// Sends the command state as it stands (the move or command just done by this machine's nation).
void RelayOrder();
