#pragma once
// The random numbers of combat. A game on this machine draws from the standard generator; a
// network game draws from the game generator, which every machine seeds with the same battle
// seed, so the order of draws is part of the network protocol.

// The next raw value 0 to 32767 (the loss draw of a battle takes it directly).
int CombatRandom();
// CombatRandom modulo 100.
int RandomPercent();
// The spread width of an adjacent battle: 80 when RandomPercent modulo 6 is 0, else 40.
int RollAttackSpread();
