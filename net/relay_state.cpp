/*
 * Keeps one phase end for the whole program; each remember overwrites it, and resetting restores
 * the defaults.
 */
#include "net/relay_state.h"

namespace {
RememberedPhaseEnd gPhaseEnd;
} // namespace

const RememberedPhaseEnd& GetRememberedPhaseEnd() { return gPhaseEnd; }

void RememberPhaseEnd(int nation, int phase, int turn) { gPhaseEnd = RememberedPhaseEnd{nation, phase, turn}; }

void ResetRelayState() { gPhaseEnd = RememberedPhaseEnd{}; }
