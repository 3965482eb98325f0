#pragma once
// Telling the other machines of a network game where the phase stands. Defined by the network layer.

// `nation` is the nation on move, with a nation that has just fallen (0 none) in bits 4-7.
// Host: announces nation on move, phase and turn to every peer. Phase 3 with turn 0 means the
// game is over.
void RelayPhaseChange(int nation, int phase, int turn);
// Joining machine: tells the host that this machine's nation ended the phase.
void RelayPhaseEnd(int nation, int phase);
// Host: tells every peer the game has ended. 0 in a game on this machine.
int RelayGameOver();
