#pragma once
// Visiting the used parties of the nation on move, in slot order.
#include <cstdint>

#include "model/game_arenas.h"
#include "rules/cell_info.h"

// Calls visit(party index, its view, the nation) for each used party of the nation on move;
// nothing when the header names no nation 1 to 4.
template <typename Visit> void ForEachMoverParty(Visit visit) {
    const int nation = GetMapHeader()->nationOnMove;
    if (nation < 1 || nation > kNationCount)
        return;
    const int first = (nation - 1) * kPartiesPerNation;
    for (int u = first; u < first + kPartiesPerNation; ++u) {
        const uint16_t party = static_cast<uint16_t>(u);
        if (const PartyView view = ViewParty(party))
            visit(party, view, nation);
    }
}
