// The fuel idle aircraft burn at the end of their nation's turn.
#include "model/game_arenas.h"
#include "rules/move_acting.h"
#include "rules/move_range.h"
#include "rules/map_redraw.h"
#include "rules/move_state.h"
#include "rules/nation_parties.h"
#include "rules/turn_fuel.h"
#include "rules/weapon_access.h"

// Goes through the party slots of the nation on move, burns fuel for its jets that did not act,
// and removes those that run dry; the acted flags decide who burns, so they are cleared only after
// the loop.
void ConsumeTurnFuel() {
    const MapHeader* header = GetMapHeader();
    if (!header || header->nationOnMove < 1 || header->nationOnMove > kNationCount)
        return;
    const int first = (header->nationOnMove - 1) * kPartiesPerNation;
    bool lost = false;
    for (int u = first; u < first + kPartiesPerNation; ++u) {
        const uint16_t party = static_cast<uint16_t>(u);
        const PartyView view = ViewParty(party);
        if (!view || view.weapon->moveType != 0 || (view.weapon->handling & 0x10))
            continue;
        PartyRecord& record = *view.record;
        if (record.status & (kPartyActed | kPartyNotOnMap))
            continue;
        const LoadoutRecord* pack = FindLoadout(view.weapon, record.loadout);
        // Half is rounded down, so 7 movement points burn 3; without a loadout nothing burns, yet
        // a jet already at 0 still goes on to CrashParty.
        const int burn = pack ? pack->move / 2 : 0;
        record.fuel = static_cast<uint16_t>(record.fuel > burn ? record.fuel - burn : 0);
        if (record.fuel != 0)
            continue;
        // Copied first, since CrashParty may delete the record.
        const int x = record.x;
        const int y = record.y;
        if (CrashParty(party)) {
            ClearCellPartyIf(x, y, party);
            lost = true;
        }
    }
    ClearActedFlags();
    if (lost) {
        ClearReachGrid(GetReachGrid());
        RedrawViewMap();
    }
}
