#include <algorithm>

#include "model/game_arenas.h"
#include "rules/continue_game.h"
#include "rules/flow_flags.h"
#include "rules/game_over.h"
#include "rules/label_reminder.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/next_search.h"
#include "rules/phase_notices.h"
#include "rules/phase_relay.h"
#include "rules/player_windows.h"
#include "rules/turn_flow.h"
#include "rules/turn_fuel.h"
#include "rules/victory.h"

namespace {

// The active nation after `nation` in the order 1, 2, 3, 4, 1, ...; `nation` itself when none
// is active. A number outside 1 to 4 counts as the last nation.
int NextActiveNation(int nation) {
    const int from = nation >= 1 && nation <= kNationCount ? nation : kNationCount;
    for (int step = 1; step <= kNationCount; ++step) {
        const int next = (from - 1 + step) % kNationCount + 1;
        if (IsNationActive(next))
            return next;
    }
    return from;
}

void RelayPhaseFromHere() {
    const MapHeader* header = GetMapHeader();
    if (IsSingleOrHost())
        RelayPhaseChange(header->nationOnMove, header->phase, header->turn);
    else
        RelayPhaseEnd(header->nationOnMove, header->phase);
}

bool IsPersonsPhase(int phase) {
    const MapHeader* header = GetMapHeader();
    return header && header->phase == phase && IsHumanNation(header->nationOnMove);
}

} // namespace

int AdvancePhase() {
    MapHeader* header = GetMapHeader();
    if (!header || header->phase == kPhaseGameOver)
        return kGameEnded;
    if (header->phase < kPhaseProduction) {
        ++header->phase;
        BroadcastPhaseChanged(0, 0);
        return kNextPhase;
    }
    ConsumeTurnFuel();
    if (CheckVictoryConditions()) {
        // The victory test has told the main frame already.
        header->phase = kPhaseGameOver;
        BroadcastPhaseChanged(0, 1);
        return kGameEnded;
    }
    header->phase = kPhaseMunitions;
    const int old = header->nationOnMove;
    const int next = NextActiveNation(old);
    header->nationOnMove = static_cast<uint16_t>(next);
    if (!IsHumanNation(next))
        ShowPlayerWindows(0);
    if (next > old && old >= 1 && old <= kNationCount) {
        BroadcastPhaseChanged(1, 0);
        return kNextNation;
    }
    const int lastTurn = std::clamp<int>(header->turnLimit, 1, kMaxTurnLimit);
    if (header->turn < lastTurn) {
        ++header->turn;
        BroadcastPhaseChanged(1, 1);
        return kNextTurn;
    }
    header->turn = static_cast<uint16_t>(lastTurn);
    SetComputerActing(0);
    if (IsNetHost())
        RelayPhaseChange(next, kPhaseReplenish, 0);
    // Phase 7 is stored before the main frame hears of the end: on this machine it closes the
    // game at once, inside SetGameOver.
    header->phase = kPhaseGameOver;
    SetGameOver();
    BroadcastPhaseChanged(1, 1);
    return kGameEnded;
}

void AdvancePhaseAndSend() {
    AdvancePhase();
    if (IsNetHost())
        RelayPhaseFromHere();
}

void AdvancePhaseAndResume() {
    AdvancePhaseAndSend();
    SendContinueGame();
    ResetSearchCursors();
}

void EndActionPhase() {
    if (!IsPersonsPhase(kPhaseAction))
        return;
    if (IsSingleGame()) {
        AdvancePhase();
        SendContinueGame();
        return;
    }
    if (!CheckVictoryLabelPlaced(0))
        return;
    AdvancePhase();
    RelayPhaseFromHere();
    // The host runs the flow on from the phase its own person ended (a joiner's end reaches
    // the host as its phase end).
    if (IsSingleOrHost())
        SendContinueGame();
}

void EndPhaseZero() {
    if (!IsPersonsPhase(kPhaseMunitions))
        return;
    if (IsSingleGame()) {
        AdvancePhase();
    } else {
        if (!CheckVictoryLabelPlaced(1))
            return;
        if (IsSingleOrHost()) {
            AdvancePhase();
            RelayPhaseFromHere();
        } else {
            RelayPhaseEnd(GetMapHeader()->nationOnMove, kPhaseGameOver);
        }
    }
    SendContinueGame();
    ResetSearchCursors();
}
