/*
 * Carries out one phase for the nation on move and answers whether the flow may go on: 1 when the
 * phase holds nothing up, 0 when a person, a network player or the computer still has to act, or
 * no game is running. RunCurrentPhase takes the phase from the map header and hands it to
 * RunPhase, which picks the step. The munition and action phases may start the computer player and
 * then leave it to work.
 */
#include "model/game_arenas.h"
#include "rules/computer_player.h"
#include "rules/current_hex.h"
#include "rules/economy_steps.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "rules/game_active.h"
#include "rules/income_notice.h"
#include "rules/map_view.h"
#include "rules/move_range.h"
#include "rules/music.h"
#include "rules/nation_parties.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/phase_notices.h"
#include "rules/player_windows.h"
#include "rules/settings_keys.h"
#include "rules/sighting.h"
#include "rules/site_parties.h"
#include "rules/target_marks.h"
#include "rules/think_progress.h"
#include "rules/turn_alarm.h"
#include "rules/turn_flow.h"
#include "rules/window_refresh.h"

namespace {

// The computer player's work area in the work buffer.
constexpr size_t kThinkWorkOffset = 2048;

int StartComputer() {
    return StartThink(GetReachGrid(), GetWorkBuffer() + kThinkWorkOffset);
}

// The music is loaded in any case but resumed only while the application is active.
void PlayNationMusic() {
    LoadNationMusic();
    if (IsAppActive())
        ResumeMusic();
}

// From turn 2 on, a person at this machine whose nation's turn starts is called to the screen.
void RunTurnAlarm(const MapHeader& header) {
    if (header.turn < 2 || !IsHumanNation(header.nationOnMove))
        return;
    if (!IsMainFrameActive())
        FlashUntilFrameActive();
    else
        ChimeForTurn();
}

int RunMunitionPhase(const MapHeader& header) {
    // In turn 1 the music is left alone here, because BeginNationTurn stops it and starts the
    // nation's own at its end.
    if (header.turn > 1) {
        StopMusic();
        PlayNationMusic();
    }
    // StartComputer stands first in the test, so it runs even when no munition is waiting. The
    // phase holds (0) only if it succeeds and at least one munition waits.
    if (!StartComputer() || CountWaitingMunitions(header.nationOnMove) == 0)
        return 1;
    SetComputerActing(1);
    SetMunitionPhase(1);
    return 0;
}

int RunActionPhase(const MapHeader& header) {
    // Clears the flag that the munition phase may have set; it is set again below only once the
    // computer player has started.
    SetComputerActing(0);
    const int nation = header.nationOnMove;
    if (IsHumanNation(nation)) {
        if (CountReadyParties(nation) == 0)
            return 1;
        // A person with ready parties keeps the phase open. Under auto play the code falls
        // through, and the computer player moves this nation as it would its own.
        if (!IsAutoPlay())
            return 0;
    } else if (GetNationRecord(nation)->controller != kControllerComputer) {
        // A network player's nation: its orders will come from its machine.
        return CountReadyParties(nation) == 0 ? 1 : 0;
    } else if (!IsSingleOrHost()) {
        // A joining machine starts no computer player for a computer nation.
        return 1;
    }
    if (!StartComputer())
        return 1;
    SetComputerActing(1);
    OpenThinkProgressWindow();
    return 0;
}

} // namespace

int RunCurrentPhase() {
    const MapHeader* header = GetMapHeader();
    return header ? RunPhase(header->phase) : 0;
}

int RunPhase(int phase) {
    const MapHeader* header = GetMapHeader();
    if (!header || !IsGameActive() || phase == kPhaseGameOver)
        return 0;
    // An inactive nation answers 1 for any phase, so the flow passes over it with nothing run.
    if (!IsNationActive(header->nationOnMove))
        return 1;
    switch (phase) {
    case kPhaseMunitions:
        return RunMunitionPhase(*header);
    case kPhaseTurnStart:
        if (!IsMainFrameActive() && IsHumanNation(header->nationOnMove))
            StopMainFrameFlashing();
        return BeginNationTurn();
    case kPhaseMorale:
        RegenerateParties();
        return 1;
    case kPhaseReplenish:
        AutoReplenishParties();
        return 1;
    case kPhaseAction:
        return RunActionPhase(*header);
    default:
        return 1;
    }
}

// The header is used unchecked, so call this only while a map is loaded, as RunPhase ensures. The
// answer is 0 only when the game was closed during the alarm.
int BeginNationTurn() {
    const MapHeader& header = *GetMapHeader();
    if (header.turn == 1)
        StopMusic();
    RunTurnAlarm(header);
    // The alarm pumps messages: the person may have closed the game meanwhile.
    if (!IsGameActive())
        return 0;
    const int nation = header.nationOnMove;
    ResetCurrentHex();
    ClearActedFlags();
    UpdateViewNation(0);
    ClearReachGrid(GetReachGrid());
    ComputeSighting();
    ClearTargetMarks();
    UpdateMarketRate();
    AddNationIncome();
    if (GetPersonKey() == 0) {
        uint32_t capital = 0;
        GetCapitalPos(nation, &capital);
        // The capital's position is packed in one word, x in the low 16 bits and y in the high 16:
        // 0x00050003 is hex (3, 5).
        CenterViewOnHex(static_cast<int>(capital & 0xFFFF), static_cast<int>(capital >> 16), 1);
        SetFullRefresh();
        RefreshChildren();
    }
    NotifyToolPhaseChanged();
    ShowPliceDialog(nation);
    if (IsHumanNation(nation))
        ShowPlayerWindows(1);
    RemoveSiteParties();
    // Whoever plays the nation, every machine of a network game places the same bases.
    if (!IsPlayedByPerson(nation))
        CreateMissileBaseParties();
    if (header.turn == 1)
        PlayNationMusic();
    return 1;
}
