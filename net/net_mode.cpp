/*
 * Keeps the single-or-network flag and answers from it and the manager which role, slot and nation
 * this machine has. Without a manager each answer falls back to a fixed value.
 */
#include "net/net_mode.h"

#include "net/busy_state.h"
#include "net/net_game.h"
#include "net/relay_state.h"
#include "rules/flow_flags.h"
#include "rules/net_mode.h"
#include "rules/own_nation.h"

namespace {
int gSingleGame = 1;
} // namespace

int IsSingleGame() { return gSingleGame; }

void SetSingleGame(int single) { gSingleGame = single ? 1 : 0; }

void ResetToSingleGame() {
    gSingleGame = 1;
    ClearAutoPlay();
    ClearContinuePending();
    ResetRelayState();
    ResetBusyState();
}

// A single game counts as its own host; a network game without a manager does not.
int IsSingleOrHost() {
    if (gSingleGame) return 1;
    const NetGame* game = GetNetGame();
    return game && game->IsHost() ? 1 : 0;
}

int GetOwnPlayerNo() {
    const NetGame* game = GetNetGame();
    return game ? game->GetOwnPlayerNo() : -1;
}

int GetOwnNationIndex() {
    const NetGame* game = GetNetGame();
    if (gSingleGame || !game) return 255;
    return game->GetSlotNationIndex(game->GetOwnPlayerNo());
}
