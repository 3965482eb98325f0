// This build has no network play yet: every game is played on this machine, which is its own
// host and holds player slot 0, and no other machine is ever busy. The network layer replaces
// these answers with its own.
#include "rules/net_mode.h"

int IsSingleGame() { return 1; }
int IsSingleOrHost() { return 1; }
int GetOwnPlayerNo() { return 0; }
int IsNetBusy() { return 0; }
