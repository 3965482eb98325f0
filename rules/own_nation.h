#pragma once
// Which nation this machine plays in a network game. Defined by the network layer.

// The nation index 0 to 3 of this machine's player slot; 255 in a game on this machine only.
int GetOwnNationIndex();
