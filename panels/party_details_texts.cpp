// What the party details page says, item by item, at its places.
#include <algorithm>
#include <cstdio>
#include <string>

#include "panels/details_page.h"
#include "panels/party_details.h"
#include "panels/party_view.h"
#include "rules/exp_rank.h"
#include "rules/weapon_access.h"

namespace {

// Null for a missing table, an index out of range or a free slot, so callers need to test only the
// one pointer.
const PartyRecord* FindParty(uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    return parties && party < kPartyCount && parties[party].weapon != 0xFFFF ? &parties[party] : nullptr;
}

void PartyValues(DetailsPage& page, uint16_t index, const PartyRecord& p) {
    page.Point(DetailsName(p.name), 358, 3);
    page.Box(DetailsNumber(p.strength), 358, 19, 388, 30, PartyValueColor(index, kValueStrength, kDetailsTextColor));
    page.Box(DetailsNumber(p.morale), 442, 19, 471, 30, PartyValueColor(index, kValueMorale, kDetailsTextColor));
    page.Box(DetailsNumber(p.experience), 365, 36, 397, 45);
    char level[3] = {};
    page.Box(GetPartyExpRankText(p, level), 442, 36, 471, 45);
    page.Box(DetailsNumber(p.x), 386, 52, 416, 64);
    page.Box(DetailsNumber(p.y), 442, 52, 471, 64);
}

void CarriedNames(DetailsPage& page, const PartyRecord& p, const WeaponRecord& w) {
    if (p.cargoCount == 0) return;
    int shown = 0;
    // Reads no more than kMaxCargo entries, whatever capacity the weapon record gives.
    for (int i = 0; i < std::min<int>(w.capacity, kMaxCargo); ++i) {
        const PartyRecord* cargo = FindParty(p.cargo[i]);
        if (p.cargo[i] == 0xFFFF || cargo == nullptr) continue;
        // The place follows the names shown, not the cargo index, so a skipped entry leaves no
        // gap: the second name stands at 200, 221 and the fourth starts the lower line at 60, 240.
        page.Point(DetailsName(cargo->name), 60 + 140 * (shown % 3), shown < 3 ? 221 : 240);
        ++shown;
    }
}

void PartyWeaponValues(DetailsPage& page, uint16_t index, const PartyRecord& p, const WeaponRecord& w) {
    for (int k = 0; k < 4; ++k)
        page.Box(w.armaments[k].kind == 0xFFFF ? "--" : DetailsNumber(p.ammo[k]), 306 + 42 * k, 106, 348 + 42 * k, 123);
    const LoadoutRecord* loadout = FindLoadout(&w, p.loadout);
    const int move = loadout ? loadout->move : 0;
    // Fuel limits the move: fuel 3 with a move of 6 reads 3 over 6, and an unknown loadout gives 0
    // over 0. The crossing colour is looked up by the weapon index, while the fuel colour below
    // takes the party index.
    page.Box(DetailsNumber(std::min<int>(p.fuel, move)) + "/" + DetailsNumber(move), 311, 126, 363, 140,
             PartyValueColor(p.weapon, kValueCrossing, kDetailsTextColor));
    page.Point(DetailsNumber(p.fuel, "%3d"), 415, 127, PartyValueColor(index, kValueFuel, kDetailsTextColor));
    page.Point(DetailsNumber(loadout ? loadout->fuel : 0, "/%3d"), 433, 127);
}

} // namespace

std::vector<std::string> PartyCargoLines(uint16_t party) {
    const PartyRecord* p = FindParty(party);
    return p ? CargoSentenceLines(p->weapon) : std::vector<std::string>{};
}

RECT CurrentLoadoutColumn(uint16_t loadout) {
    // Loadout 2 gives x 422, so its column runs from 422 to 442 and from 264 down to 400.
    const int x = 382 + 20 * loadout; // over the loadout's own boxes
    return {x, 264, x + 20, 264 + 136};
}

std::vector<DetailsText> BuildPartyDetailsTexts(uint16_t party) {
    const PartyRecord* p = FindParty(party);
    const WeaponRecord* w = p ? FindWeapon(p->weapon) : nullptr;
    // The helpers below take references, so both the party and its weapon must exist before the
    // page is started; a null party has already led to a null weapon.
    if (w == nullptr) return {};
    DetailsPage page;
    PartyValues(page, party, *p);
    CarriedNames(page, *p, *w);
    AddWeaponSentences(page, *w, p->weapon, 69, 106, 126);
    PartyWeaponValues(page, party, *p, *w);
    AddArmamentGrid(page, *w, 283, 3, 364);
    return page.Take();
}
