/*
 * Keeps the nation on move, the phase and the turn in step between the machines. The host
 * announces each change; a joiner reports the end of its own nation's phase, and the host then
 * runs the turn flow on. A nation that has fallen travels in the same word and is applied on each
 * side through ApplyNationFall. The joiner's paths hold kBusyPhase while they work and clear it
 * before returning.
 */
#include "net/phase_relay.h"

#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "net/busy_state.h"
#include "net/relay_state.h"
#include "rules/action_steps.h"
#include "rules/nation_predicates.h"
#include "rules/game_over.h"
#include "rules/net_mode.h"
#include "rules/order_send.h"
#include "rules/phase_notices.h"
#include "rules/phase_relay.h"
#include "rules/turn_flow.h"
#include "rules/turn_fuel.h"

namespace {

// The rules pass both nations in one byte: 0x32 means nation 2 on move and nation 3 fallen.
int Fallen(int nationByte) { return (nationByte >> 4) & 0x0F; }

void ApplyMarkedFall(int nationByte) {
    const int fallen = Fallen(nationByte);
    if (fallen >= 1 && fallen <= kNationCount) ApplyNationFall(fallen);
}

} // namespace

void RelayPhaseChange(int nation, int phase, int turn) {
    NetGame* game = GetNetGame();
    if (IsSingleGame() || !IsSingleOrHost() || !game) return;
    // The high four bits are split off again for packing, so 0x32 goes out as nation 2 and fallen
    // 3.
    ApplyMarkedFall(nation);
    game->SendPhaseChange(PackPhase(nation & 0x0F, Fallen(nation), phase, turn), ClockSeconds());
    SendGameOverIfSet();
}

void RelayPhaseEnd(int nation, int phase) {
    NetGame* game = GetNetGame();
    const MapHeader* header = GetMapHeader();
    if (IsSingleGame() || IsSingleOrHost() || !game || !header) return;
    // Remembers the header's own phase, which may differ from the phase argument reported to the
    // host.
    RememberPhaseEnd(header->nationOnMove, header->phase, header->turn);
    SetBusyBit(kBusyPhase, 1);
    ApplyMarkedFall(nation);
    game->SendPhaseEnd(PackPhase(nation & 0x0F, Fallen(nation), phase, 0));
    if (phase == kPhaseProduction) ConsumeTurnFuel();
    SetBusyBit(kBusyPhase, 0);
}

int RelayGameOver() {
    NetGame* game = GetNetGame();
    if (IsSingleGame() || !IsSingleOrHost() || !game) return 0;
    return game->SendGameOver() == 0 ? 1 : 0;
}

void OnPhaseChange(const NetEvent& event) {
    MapHeader* header = GetMapHeader();
    const auto packed = static_cast<uint32_t>(event.value);
    const int nation = packed & 0x0F;
    const int fallen = (packed >> 4) & 0x0F;
    const int phase = (packed >> 16) & 0xFF;
    const int turn = (packed >> 24) & 0xFF;
    // Turn 0 is no playable turn, so together with the replenish phase it serves as the mark for
    // the end of the game.
    const bool gameOver = phase == kPhaseReplenish && turn == 0;
    if (!header || nation < 1 || nation > kNationCount || fallen > kNationCount || phase > kPhaseGameOver ||
        (!gameOver && (turn < 1 || turn > kMaxTurnLimit)))
        return;
    // Set only after the checks, so a rejected message leaves no busy bit behind.
    SetBusyBit(kBusyPhase, 1);
    if (fallen) ApplyNationFall(fallen);
    if (gameOver) {
        // The game ends here as on the host: the nation it names on move, in phase 7.
        header->nationOnMove = static_cast<uint16_t>(nation);
        header->phase = kPhaseGameOver;
        SetGameOver();
        SendGameOverIfSet();
        SetBusyBit(kBusyPhase, 0);
        return;
    }
    // A joiner that has already moved on to this state skips the block; otherwise its phase would
    // run and its fuel be consumed a second time.
    if (header->nationOnMove != nation || header->phase != phase || header->turn != turn) {
        if (phase == kPhaseProduction) ConsumeTurnFuel();
        // Both comparisons must come before the header is overwritten below.
        const bool nationChanged = header->nationOnMove != nation;
        const bool turnChanged = header->turn != turn;
        header->nationOnMove = static_cast<uint16_t>(nation);
        header->phase = static_cast<uint16_t>(phase);
        header->turn = static_cast<uint16_t>(turn);
        RunPhase(phase);
        BroadcastPhaseChanged(nationChanged ? 1 : 0, turnChanged ? 1 : 0);
    }
    SetBusyBit(kBusyPhase, 0);
    SendGameOverIfSet();
}

void OnPhaseEnd(const NetEvent& event) {
    MapHeader* header = GetMapHeader();
    NetGame* game = GetNetGame();
    const auto packed = static_cast<uint32_t>(event.value);
    const int nation = packed & 0x0F;
    const int fallen = (packed >> 4) & 0x0F;
    // Takes the turn byte along with the phase. RelayPhaseEnd packs turn 0, so phase 6 reads as 6,
    // while phase 6 with turn 3 would read as 0x0306 and match neither end.
    const int phase = (packed >> 16) & 0xFFFF;
    const NationRecord* record = GetNationRecord(nation);
    if (!header || !game || !record || fallen > kNationCount || nation != header->nationOnMove ||
        record->controller != kControllerNetSlot0 + event.argument)
        return;
    // The action phase ends in phase 6 (the joiner has moved on), the munition phase as phase 7.
    const bool actionEnd = phase == kPhaseProduction && header->phase == kPhaseAction;
    const bool munitionEnd = phase == kPhaseGameOver && header->phase == kPhaseMunitions;
    // A report that does not fit the host's current phase is ignored, such as a repeat arriving
    // after the flow has moved on.
    if (!actionEnd && !munitionEnd) return;
    if (fallen) {
        ApplyNationFall(fallen);
        // Tells the peers of the fall at once, with the host's turn because the report carries
        // none.
        game->SendPhaseChange(PackPhase(nation, fallen, phase, header->turn), ClockSeconds());
        SendGameOverIfSet();
    }
    // Either end, the flow runs on here: the next phase may be the host's or the computer's.
    AdvancePhaseAndResume();
}
