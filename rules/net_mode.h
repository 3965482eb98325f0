#pragma once
// What the rules ask of the network layer: whether this is a game on one machine, which player
// slot this machine holds, and whether some machine is still applying an action. Defined by the
// network layer.

// 1 in a game on this machine only, 0 in a network game.
int IsSingleGame();
// 1 in a game on this machine or on the host of a network game; 0 on a joining machine.
int IsSingleOrHost();
// This machine's player slot 0 to 3 in a network game.
int GetOwnPlayerNo();
// 1 while this machine or (on the host) a peer is still applying a received action.
int IsNetBusy();

// 1 on the host of a network game.
inline int IsNetHost() {
    return !IsSingleGame() && IsSingleOrHost();
}
