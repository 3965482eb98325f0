/*
 * Starts a game, drives its phases and reports its end. BeginGame sets up the first turn, then
 * ContinueGame runs phases and advances them, using the turn, nation and phase kept in the map
 * header. A single game loops here until something stops it, while a network host runs one phase
 * per call.
 */
#include "model/game_arenas.h"
#include "rules/current_hex.h"
#include "rules/flow_flags.h"
#include "rules/game_result.h"
#include "rules/game_setup.h"
#include "rules/map_view.h"
#include "rules/message_pump.h"
#include "rules/net_mode.h"
#include "rules/phase_notices.h"
#include "rules/phase_relay.h"
#include "rules/turn_flow.h"

void BeginGame() {
    MapHeader* header = GetMapHeader();
    if (!header)
        return;
    // A game already started keeps its turn, nation and phase, and its sites are not refreshed
    // again.
    if (header->gameStarted == 0) {
        SetComputerActing(0);
        header->turn = 1;
        header->nationOnMove = 1;
        header->viewingNation = 1;
        header->phase = kPhaseTurnStart;
        RefreshSites();
        header->gameStarted = 1;
    }
    ResetCurrentHex();
    UpdateViewNation(0);
}

int ContinueGame() {
    if (IsSingleGame()) {
        for (;;) {
            const int pumped = PumpPendingMessage();
            if (pumped < 0)
                return 0;
            // Waiting messages are drained one by one before the next phase runs.
            if (pumped > 0)
                continue;
            NotifyToolPhaseChanged();
            if (!RunCurrentPhase() || AdvancePhase() == kGameEnded)
                return 0;
        }
    }
    if (!IsSingleOrHost() || IsNetBusy())
        return 0;
    NotifyToolPhaseChanged();
    const MapHeader* header = GetMapHeader();
    const int goOn = RunPhase(header->phase);
    // Sent before AdvancePhase, so the peers get the phase that has just run.
    RelayPhaseChange(header->nationOnMove, header->phase, header->turn);
    if (goOn)
        AdvancePhase();
    else
        ClearContinuePending();
    return 0;
}

void ReportGameEnd(HWND frame) {
    SetComputerActing(0);
    ShowGameEffect(frame);
}
