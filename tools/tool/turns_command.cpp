// velmora-tool turns FILE N: runs the phase machine of a map or game file N turns forward and
// prints, as JSON, one object per turn played: the turn, and for each nation its funds, market
// rate, sites owned, parties in use, their total strength, morale and fuel, fall turn and that
// turn's statistics.
//
// The tool has no windows: the calls the rules make into windows, music, the settings and the
// network (defined below) show nothing and answer as a game on this machine would with no
// person looking. The turn start's economy runs as in a game: the market rate, the income,
// morale and resupply, and replenishment (a person's replenishment is bought as auto-play would
// buy it). Every nation passes its action phase at once (a person's too): the computer player
// is started but takes no think step (velmora-tool autoplay plays the computer nations); the
// rules not built yet are skipped: the end-of-turn fuel.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/game_arenas.h"
#include "rules/continue_game.h"
#include "rules/current_hex.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "rules/game_active.h"
#include "rules/game_result.h"
#include "rules/game_setup.h"
#include "rules/hex_blink.h"
#include "rules/income_notice.h"
#include "rules/label_reminder.h"
#include "rules/map_view.h"
#include "rules/message_pump.h"
#include "rules/music.h"
#include "rules/nation_parties.h"
#include "rules/net_mode.h"
#include "rules/phase_notices.h"
#include "rules/phase_relay.h"
#include "rules/player_windows.h"
#include "rules/replenish_dialog.h"
#include "rules/settings_keys.h"
#include "rules/turn_alarm.h"
#include "rules/turn_flow.h"
#include "rules/turn_stats.h"
#include "rules/window_refresh.h"
#include "scenario/file_error_box.h"
#include "tools/tool/game_file_load.h"
#include "tools/tool/json_writer.h"
#include "tools/tool/owned_sites.h"
#include "tools/tool/tool_game_state.h"
#include "tools/tool/tool_command.h"

namespace {

// Strength, morale and fuel summed over the nation's used parties.
struct PartyTotals {
    int64_t strength = 0, morale = 0, fuel = 0;
};
PartyTotals SumParties(int nation) {
    PartyTotals totals;
    const PartyRecord* parties = GetPartyTable();
    for (int u = (nation - 1) * kPartiesPerNation; u < nation * kPartiesPerNation; ++u) {
        if (parties[u].weapon == kNoIndex)
            continue;
        totals.strength += parties[u].strength;
        totals.morale += parties[u].morale;
        totals.fuel += parties[u].fuel;
    }
    return totals;
}

void WriteStats(JsonWriter& json, const TurnStatsRecord* record) {
    const TurnStatsRecord r = record ? *record : TurnStatsRecord{};
    json.Key("stats");
    json.BeginObject();
    Field(json, "sites_owned", r.sitesOwned);
    Field(json, "parties", r.parties);
    Field(json, "machines_destroyed", r.machinesDestroyed);
    Field(json, "machines_lost", r.machinesLost);
    Field(json, "parties_lost", r.partiesLost);
    Field(json, "income", r.income);
    Field(json, "force_value", r.forceValue);
    Field(json, "lost_value", r.lostValue);
    Field(json, "production_spending", r.productionSpending);
    Field(json, "funds_spent", r.fundsSpent);
    Field(json, "sites_lost", r.sitesLost);
    Field(json, "parties_destroyed", r.partiesDestroyed);
    json.EndObject();
}

void WriteTurn(JsonWriter& json, int turn) {
    json.BeginObject();
    Field(json, "turn", turn);
    json.Key("nations");
    json.BeginArray();
    for (int n = 1; n <= kNationCount; ++n) {
        const NationRecord& nation = GetNationTable()[n - 1];
        json.BeginObject();
        Field(json, "funds", nation.funds);
        Field(json, "market_rate", nation.marketRate);
        Field(json, "sites", CountOwnedSites(n));
        Field(json, "parties", CountUsedPartySlots(n));
        const PartyTotals totals = SumParties(n);
        Field(json, "strength", totals.strength);
        Field(json, "morale", totals.morale);
        Field(json, "fuel", totals.fuel);
        Field(json, "fall_turn", nation.fallTurn);
        WriteStats(json, GetTurnStatsRecord(n, turn));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

int RunTurns(int argc, char** argv) {
    char* end = nullptr;
    const long turns = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || turns < 1 || turns > kMaxTurnLimit) {
        std::fprintf(stderr, "usage: velmora-tool turns FILE N (N turns, 1 to %d)\n", kMaxTurnLimit);
        return 2;
    }
    if (!LoadGameFileForTool("turns", argv[0]))
        return 2;
    if (GetMapHeader()->gameStarted == 0) {
        InitSitesFromTypes();
        InitNations();
    }
    SetToolGameActive(2);
    BeginGame();
    JsonWriter json(stdout, true);
    json.BeginArray();
    for (long played = 0; played < turns && IsGameActive();) {
        const int turn = GetMapHeader()->turn;
        // A phase that would wait is passed at once; a computer nation's play ends before its
        // first think step, as its end order would end it.
        RunCurrentPhase();
        SetComputerActing(0);
        const int advance = AdvancePhase();
        if (advance == kNextTurn || advance == kGameEnded) {
            WriteTurn(json, turn);
            ++played;
        }
        if (advance == kGameEnded)
            break;
    }
    json.EndArray();
    std::fputc('\n', stdout);
    FreeGameArenas();
    return 0;
}

const ToolCommandRegistration kRegistration(
    {"turns", "FILE N",
     "run a map or game file N turns with income, market rate, morale, resupply and replenishment; every "
     "action phase passed without a think step, end-of-turn fuel skipped; JSON per turn",
     RunTurns});

} // namespace

void SetGameResult(int) {}
void ShowGameEffect() {}

// No windows, no one looking, nothing to pump.
int IsMainFrameActive() {
    return 1;
}
int IsAppActive() {
    return 0;
}
void StopMainFrameFlashing() {}
void FlashUntilFrameActive() {}
void ChimeForTurn() {}
void NotifyToolPhaseChanged() {}
void BroadcastPhaseChanged(int, int) {}
void ShowPlayerWindows(int) {}
void SetFullRefresh() {}
void RefreshChildren() {}
void SendContinueGame() {}
int PumpPendingMessage() {
    return 0;
}
void ResetCurrentHex() {}
void SetCurrentHex(int, int, int) {}
void SetCurrentParty(uint16_t) {}
void UpdateViewNation(int) {}
void CenterViewOnHex(int, int, int) {}
void FlashHexOnMap(int, int, int) {}
void BlinkHex(int, int, int) {}
// The dialog's auto-play answer: buy.
int ShowReplenishDialog(const ReplenishRequest&) {
    return 1;
}
void ShowPliceDialog() {}
int CheckVictoryLabelPlaced(int) {
    return 1;
}
int GetPersonKey() {
    return 1;
}
void StopMusic() {}
void LoadNationMusic() {}
void ResumeMusic() {}

// A game on this machine.
int IsSingleGame() {
    return 1;
}
int IsSingleOrHost() {
    return 1;
}
int GetOwnPlayerNo() {
    return 0;
}
int IsNetBusy() {
    return 0;
}
void RelayPhaseChange(int, int, int) {}
void RelayPhaseEnd(int, int) {}

// The file readers' messages go to stderr.
void ShowFileErrorBox(int stringId, const char* caption) {
    std::fprintf(stderr, "velmora-tool: file error %d%s%s\n", stringId, caption ? ": " : "", caption ? caption : "");
}
void ShowFileWarningBox(const char* path, int stringId) {
    std::fprintf(stderr, "velmora-tool: %s: file error %d\n", path ? path : "", stringId);
}
