#pragma once
// The phase of a network game: the host announces every change; a joiner ending its own phase
// tells the host, which checks that the phase is that joiner's to end before it moves on.
#include "net/net_game.h"

// Event handlers: 35 on joiners, 36 on the host.
void OnPhaseChange(const NetEvent& event);
void OnPhaseEnd(const NetEvent& event);
