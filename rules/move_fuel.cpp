// Fuel: what a move costs, the charge after a command, and the loss of an aircraft out of fuel.
#include <algorithm>

#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/fall_notice.h"
#include "rules/flow_flags.h"
#include "rules/move_acting.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/party_release.h"
#include "rules/turn_stats.h"
#include "rules/weapon_access.h"

namespace {
inline constexpr uint16_t kNoTurnFuelLoss = 0x10; // weapon handling: no jet minimum, no turn loss
} // namespace

uint8_t MoveFuelCost(uint16_t weapon, uint16_t loadout, uint8_t value) {
    const WeaponRecord* w = FindWeapon(weapon);
    if (!w || w->moveType != 0 || (w->handling & kNoTurnFuelLoss))
        return value;
    const LoadoutRecord* pack = FindLoadout(w, loadout);
    const int half = pack ? pack->move / 2 : 0;
    // A cost is one byte: movement points beyond 511 count as the most a move can cost.
    return static_cast<uint8_t>(std::min(255, std::max<int>(value, half)));
}

int CrashParty(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view)
        return 0;
    PartyRecord& record = *view.record;
    const bool aircraft = view.weapon->moveType == 0 || view.weapon->moveType == 1;
    if (!aircraft || (record.status & kPartyNotOnMap)) {
        record.fuel = 0;
        return 0;
    }
    const int nation = GetPartyNation(party);
    const NationRecord* owner = GetNationRecord(nation);
    if (!owner || owner->controller != kControllerComputer)
        ShowFallDialog(party, IsAutoPlay());
    AddLostStrength(nation, record.strength, record.weapon);
    AddLostParties(nation, 1);
    DeleteParty(party, 0);
    return 1;
}

void ConsumeMoveFuel(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view)
        return;
    PartyRecord& record = *view.record;
    const uint8_t steps = static_cast<uint8_t>(GetMoveProgress().stepsWalked & 0xFF);
    const uint8_t cost = MoveFuelCost(record.weapon, record.loadout, steps);
    if (cost < record.fuel) {
        record.fuel = static_cast<uint16_t>(record.fuel - cost);
        return;
    }
    const int x = record.x;
    const int y = record.y;
    if (CrashParty(party))
        ClearCellPartyIf(x, y, party);
    else
        record.fuel = 0;
}
