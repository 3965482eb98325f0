/*
 * Tells whether the war is over by looking first for two active nations that are not allied, then
 * for a person's nation still in play.
 */
#include "rules/war_state.h"

#include "model/game_arenas.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/victory.h"

int HasActiveOpponent(int nation) {
    for (int m = 1; m <= kNationCount; ++m) {
        if (m != nation && IsNationActive(m) && !IsSameOrAlliedNation(nation, m))
            return 1;
    }
    return 0;
}

int IsWarDecided() {
    bool opponents = false;
    if (IsSingleGame()) {
        for (int n = 1; n <= kNationCount; ++n)
            opponents = opponents || (IsNationActive(n) && HasActiveOpponent(n));
    } else {
        opponents = HasActiveOpponent(GetMapHeader()->nationOnMove) != 0;
    }
    if (!opponents)
        return 1;
    for (int n = 1; n <= kNationCount; ++n) {
        const uint16_t kind = GetNationRecord(n)->controller;
        // Several controller kinds count as a person here, but IsNationInPlay lets only
        // kControllerPerson live on without a capital; the others need one.
        const bool person =
            kind == kControllerPerson || (kind >= kControllerPerson2 && kind <= kControllerNetSlot3);
        if (person && IsNationInPlay(n))
            return 0;
    }
    return 1;
}
