/*
 * Keeps the flags that steer the game flow in file-level variables behind small accessors. Most
 * calls only read or write one flag, but ending the computer's play also ends the munition phase,
 * and IsComputerActing combines its flag with the network mode and the nation on move.
 */
#include "rules/flow_flags.h"

#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"

namespace {
int gComputerActing = 0;
int gMunitionPhase = 0;
int gAutoPlay = 0;
int gContinuePending = 0;
} // namespace

int GetComputerActing() {
    return gComputerActing;
}

void SetComputerActing(int acting) {
    gComputerActing = acting;
    if (!acting)
        gMunitionPhase = 0;
}

int IsComputerActing() {
    if (IsSingleGame() || (IsSingleOrHost() && gComputerActing))
        return gComputerActing;
    // Without a map header the answer is 1, as for a nation no person plays.
    const MapHeader* header = GetMapHeader();
    return header && IsHumanNation(header->nationOnMove) ? 0 : 1;
}

int IsMunitionPhase() {
    return gMunitionPhase;
}

void SetMunitionPhase(int on) {
    gMunitionPhase = on;
}

int IsAutoPlay() {
    return gAutoPlay;
}

void ClearAutoPlay() {
    gAutoPlay = 0;
}

int ToggleAutoPlay() {
    if (IsSingleGame())
        gAutoPlay = !gAutoPlay;
    return gAutoPlay;
}

int IsContinuePending() {
    return gContinuePending;
}

void SetContinuePending(int on) {
    gContinuePending = on;
}

void ClearContinuePending() {
    gContinuePending = 0;
}
