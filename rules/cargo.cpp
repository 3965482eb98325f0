/*
 * Keeps both ends of a stowage link in step: the holder's list of party indices and the carried
 * party's own status and carrier words. Entering looks for a place first and writes only once one
 * is found, so a refusal changes nothing. After a carrier's list changes, its count and flag are
 * derived again from the places instead of being stepped up or down. Loading does not touch the
 * party's hex; MoveCargoAlong brings it up to date.
 */
#include "rules/cargo.h"

#include "model/game_arenas.h"
#include "rules/index_places.h"
#include "rules/weapon_access.h"

namespace {

// The used-party record `party`, or null.
PartyRecord* UsedParty(uint16_t party) {
    PartyRecord* parties = GetPartyTable();
    return parties && party < kPartyCount && parties[party].weapon != kNoIndex ? &parties[party] : nullptr;
}

// Cargo places the carrier's weapon gives it, never more than the record holds.
int CargoPlaces(const PartyRecord& carrier) {
    // A weapon that is not found gives capacity 0, so such a carrier takes nothing aboard.
    const WeaponRecord* weapon = FindWeapon(carrier.weapon);
    const int capacity = weapon ? weapon->capacity : 0;
    return capacity < kMaxCargo ? capacity : kMaxCargo;
}

// Count and flag 0x04 from the used places.
void RecountCargo(PartyRecord& carrier) {
    uint16_t count = 0;
    for (int i = 0; i < kMaxCargo; ++i)
        count = static_cast<uint16_t>(count + (carrier.cargo[i] != kNoIndex));
    carrier.cargoCount = count;
    carrier.status = static_cast<uint16_t>(count ? carrier.status | kPartyCarrying : carrier.status & ~kPartyCarrying);
}

// `levels` bounds the recursion. Starting from 2 it reaches the cargo and the cargo's own cargo
// and then stops, so records that name each other in a ring cannot recurse without end.
void MoveHoldersCargo(const PartyRecord& holder, int x, int y, int levels) {
    if (holder.cargoCount == 0)
        return;
    for (int i = 0; i < kMaxCargo; ++i) {
        PartyRecord* carried = UsedParty(holder.cargo[i]);
        if (!carried || carried == &holder)
            continue;
        carried->x = static_cast<uint16_t>(x);
        carried->y = static_cast<uint16_t>(y);
        if (levels > 1)
            MoveHoldersCargo(*carried, x, y, levels - 1);
    }
}

} // namespace

int TakeSitePlace(uint16_t party, int x, int y) {
    PartyRecord* record = UsedParty(party);
    const CellRecord* cell = GetCellPtr(x, y);
    if (!record || !cell || cell->site >= kSiteCount)
        return 0;
    SiteRecord& site = GetSiteTable()[cell->site];
    // The site's list is walked as 16 places, so a larger capacity must not open more.
    const int places = site.capacity < 16 ? site.capacity : 16;
    int free = -1;
    for (int i = 0; i < 16; ++i) {
        // The search covers all 16 places, beyond the capacity too, and a match overrides a free
        // place found earlier, so a party already listed keeps its place and is not entered twice.
        if (site.parties[i] == party) {
            free = i;
            break;
        }
        if (free < 0 && i < places && site.parties[i] == kNoIndex)
            free = i;
    }
    if (free < 0)
        return 0;
    site.parties[free] = party;
    return 1;
}

int StoreInSite(uint16_t party, int x, int y) {
    if (!TakeSitePlace(party, x, y))
        return 0;
    // TakeSitePlace has succeeded, so the party, the cell and its site index are known to be valid
    // here and are used without another test.
    PartyRecord& record = *UsedParty(party);
    record.status |= kPartyStowed;
    if (GetSiteTable()[GetCellPtr(x, y)->site].stowFlags & 2)
        record.status |= kPartyStowed2;
    return 1;
}

int LoadIntoCarrier(uint16_t party, uint16_t carrier) {
    PartyRecord* record = UsedParty(party);
    PartyRecord* holder = UsedParty(carrier);
    if (!record || !holder || party == carrier)
        return 0;
    const int places = CargoPlaces(*holder);
    int free = -1;
    for (int i = 0; i < kMaxCargo; ++i) {
        if (holder->cargo[i] == party)
            return 1;
        if (free < 0 && i < places && holder->cargo[i] == kNoIndex)
            free = i;
    }
    if (free < 0)
        return 0;
    holder->cargo[free] = party;
    record->carrier = carrier;
    record->status |= kPartyCarried;
    RecountCargo(*holder);
    return 1;
}

void MoveCargoAlong(uint16_t carrier, int x, int y) {
    if (const PartyRecord* holder = UsedParty(carrier))
        MoveHoldersCargo(*holder, x, y, 2);
}

int DropFromCarrierList(uint16_t party, int compact) {
    PartyRecord* parties = GetPartyTable();
    if (!parties || party >= kPartyCount || parties[party].carrier >= kPartyCount)
        return 0;
    // Only the indices are checked, not whether the records are in use, so the list can still lose
    // a party whose weapon word already reads kNoIndex.
    PartyRecord& holder = parties[parties[party].carrier];
    if (!RemoveIndexPlace(holder.cargo, kMaxCargo, party, compact))
        return 0;
    RecountCargo(holder);
    return 1;
}

int TakeOffCarrier(uint16_t party) {
    // The list comes first, because DropFromCarrierList finds the holder through the carrier word
    // that is cleared below. The party's own words are cleared even when the list did not hold it.
    const int found = DropFromCarrierList(party, 1);
    if (PartyRecord* record = UsedParty(party)) {
        record->status &= static_cast<uint16_t>(~kPartyCarried);
        record->carrier = kNoIndex;
    }
    return found;
}
