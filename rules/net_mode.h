#pragma once
// What the rules ask of the network layer: whether this is a game on one machine, and which
// player slot this machine holds. Defined by the network layer.

// 1 in a game on this machine only, 0 in a network game.
int IsSingleGame();
// This machine's player slot 0 to 3 in a network game.
int GetOwnPlayerNo();
